// Renders the share panel in each of its states, in the light and the dark appearance, to PNG
// files for looking at: share-panel-shots OUTPUT-FOLDER [--scale N] [--locale NAME].
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Foundation/Localization.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

using BrenvoShare::ShareComposeView;
using BrenvoShare::ShareDraft;
using BrenvoShare::ShareDraftDocument;

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    palette.setColor(QPalette::WindowText, QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    palette.setColor(QPalette::ButtonText, QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x44, 0x44, 0x44));
    palette.setColor(QPalette::Mid, QColor(0x5A, 0x5A, 0x5A));
    palette.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x8A, 0x8A));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return palette;
}

ShareDraftDocument document(const QString& name, qint64 byteCount)
{
    return ShareDraftDocument{QUrl::fromLocalFile(QStringLiteral("/tmp/") + name), name, byteCount};
}

struct State
{
    const char* name;
    std::function<void(ShareComposeView&)> apply;
};

QString localized(const char16_t* key)
{
    return Platform::localizedString(QString::fromUtf16(key));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: share-panel-shots OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);

    const State states[] = {
        {"loading", [](ShareComposeView&) {}},
        {"text",
         [](ShareComposeView& view) {
             ShareDraft draft;
             draft.providerText = QStringLiteral("The mitochondrion is the powerhouse of the cell.\n\n"
                                                 "https://example.com/biology/cells");
             view.applyDraft(draft);
         }},
        {"documents",
         [](ShareComposeView& view) {
             ShareDraft draft;
             draft.documents = {
                 document(QStringLiteral("Photosynthesis"), 1'234'567),
                 document(QStringLiteral("Lecture notes on cellular respiration and the electron "
                                         "transport chain, week 7"),
                          52'428'800),
                 document(QStringLiteral("Tiny"), 999)};
             view.applyDraft(draft);
         }},
        {"notice",
         [](ShareComposeView& view) {
             view.applyDraft(ShareDraft{});
             view.showErrorMessage(localized(BrenvoShare::nothingSharedNotice));
         }},
        {"error",
         [](ShareComposeView& view) {
             ShareDraft draft;
             draft.providerText = QStringLiteral("Krebs cycle summary");
             draft.documents = {document(QStringLiteral("Krebs cycle"), 345'678)};
             view.applyDraft(draft);
             view.showErrorMessage(localized(
                 u"The PDF could not be saved. Choose an unlocked PDF smaller than 50 MB and try again."));
         }},
    };

    const QPalette light = app.style()->standardPalette();
    for (const auto& [appearance, palette] : {std::pair{"light", light}, std::pair{"dark", darkPalette()}}) {
        QApplication::setPalette(palette);
        for (const State& state : states) {
            ShareComposeView view;
            state.apply(view);
            view.resize(view.fittingSize());
            view.show();
            QApplication::processEvents();
            const QString path = folder + u'/' + QString::fromLatin1(state.name) + u'-' +
                                 QString::fromLatin1(appearance) + QStringLiteral(".png");
            if (!view.grab().save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            QTextStream(stdout) << path << '\n';
        }
    }
    return 0;
}
