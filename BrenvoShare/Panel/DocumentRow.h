#pragma once

#include <QWidget>

class QLabel;

namespace BrenvoShare {

class ElidedLabel;
class IconView;
struct PanelColors;

// One shared PDF in the compose panel: its icon, its name (shortened in the middle only when the
// row is too narrow for it), a warning when there is one, and its size. To assistive technology
// the row is one element whose name is "<name>, <size>" (", <warning>" after it when there is
// one); its parts are not offered separately.
class DocumentRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowWidth = 368;
    static constexpr int spacing = 6;
    static constexpr int iconSide = 16;

    // `warning` empty: none is shown.
    DocumentRow(const QString& name, const QString& sizeText, const QString& warning = QString(),
                QWidget* parent = nullptr);

    void applyColors(const PanelColors& colors);

private:
    IconView* m_icon;
    ElidedLabel* m_nameLabel;
    QLabel* m_sizeLabel;
    QLabel* m_warningLabel;
};

} // namespace BrenvoShare
