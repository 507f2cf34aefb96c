#pragma once

#include <QWidget>

namespace BrenvoShare {

// One line of text that, when it is given less room than it needs, shows the text shortened in
// the middle ("Annual re…port 2024") instead of cutting it off. Its minimum width is that of the
// ellipsis alone, so in a row it gives way before neighbours that keep their natural width.
class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }

    // The text as drawn at the current width.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace BrenvoShare
