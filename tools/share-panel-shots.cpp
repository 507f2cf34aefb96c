// Renders the share panel in each of its states, in the light and the dark appearance, to PNG
// files for looking at: share-panel-shots OUTPUT-FOLDER. The states whose text matters are drawn
// again in Arabic ("-ar" in the name), right to left. Runs on Qt's offscreen platform (an
// 800 x 600 screen, so 60 PDFs scroll) unless QT_QPA_PLATFORM says otherwise.
// share-panel-shots --show STATE opens one state in a window instead and stays until it is
// closed, to be walked with the keyboard and a screen reader (loading states cannot be held still
// in the real program).

#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Localization/Localizer.h"
#include "tests/Support/DarkPalette.h"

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

// Builds a document from a display name and a byte count; the URL is a /tmp path made from the
// name, and the last field is null.
ShareDraftDocument document(const QString& name, qint64 byteCount)
{
    return ShareDraftDocument{QUrl::fromLocalFile(QStringLiteral("/tmp/") + name), name, byteCount, nullptr};
}

// One panel state: the file-name stem, what to do to a fresh view, and whether the state is also
// drawn in Arabic.
struct State
{
    const char* name;
    std::function<void(ShareComposeView&)> apply;
    bool inArabic = false;
};

// Shorthand for a draft that carries only documents.
ShareDraft documentsDraft(QList<ShareDraftDocument> documents)
{
    ShareDraft draft;
    draft.documents = std::move(documents);
    return draft;
}

// Looks the key up through the translations, so the Arabic pass shows the translated text.
QString localized(const char16_t* key)
{
    return Platform::localizedString(QString::fromUtf16(key));
}

} // namespace

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The argument list includes the program name, so --show STATE gives three entries and an
    // output folder gives two.
    const bool showOne = arguments.size() == 3 && arguments.at(1) == u"--show";
    if (arguments.size() != 2 && !showOne) {
        std::fputs("usage: share-panel-shots OUTPUT-FOLDER | --show STATE\n", stderr);
        return 2;
    }

    // Only loading, oversized and error carry true, so the Arabic pass draws just those three.
    const State states[] = {
        {"loading", [](ShareComposeView&) {}, true},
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
        {"short-names",
         [](ShareComposeView& view) {
             view.applyDraft(documentsDraft({document(QStringLiteral("krebs-cycle"), 48'213),
                                             document(QStringLiteral("Report"), 1'200'000),
                                             document(QStringLiteral("ch1"), 7'000),
                                             document(QStringLiteral("ill"), 512)}));
         }},
        {"many-documents",
         [](ShareComposeView& view) {
             QList<ShareDraftDocument> documents;
             // Sixty documents of 100,000 to 6,000,000 bytes, more than the 600-pixel-high
             // offscreen screen can show at once.
             for (int i = 1; i <= 60; ++i) {
                 documents.append(document(QStringLiteral("Chapter %1").arg(i), 100'000 * i));
             }
             view.applyDraft(documentsDraft(documents));
         }},
        {"oversized",
         [](ShareComposeView& view) {
             view.applyDraft(
                 documentsDraft({document(QStringLiteral("Anatomy atlas, full scans"), 61'234'567),
                                 document(QStringLiteral("Summary"), 240'000)}));
         },
         true},
        {"notice",
         [](ShareComposeView& view) {
             // An empty draft, with the notice shown through the error message.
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
         },
         true},
        {"special-text",
         [](ShareComposeView& view) {
             ShareDraft draft;
             // A no-break space, Unicode line and paragraph separators, a CR LF pair and a lone
             // CR, each set between single letters so the effect of each is visible.
             draft.providerText = QString::fromUtf16(u"a\u00a0b\u2028c\u2029d\r\ne\rf");
             view.applyDraft(draft);
         }},
    };

    // With --show, the first state whose name matches opens in a window and the event loop runs
    // until the window closes; an unknown name gives exit status 2.
    if (showOne) {
        for (const State& state : states) {
            if (arguments.at(2) == QLatin1String(state.name)) {
                ShareComposeView view;
                state.apply(view);
                view.resize(view.fittingSize());
                view.show();
                return QApplication::exec();
            }
        }
        std::fputs("share-panel-shots: no such state\n", stderr);
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);

    // The style's standard palette serves as the light appearance.
    const QPalette light = app.style()->standardPalette();
    // The caller's LC_ALL is kept for the non-Arabic pass; when it is unset, it reads as empty and
    // is later set to an empty value.
    const QByteArray userLocale = qgetenv("LC_ALL");
    // The empty string is the default-language pass and "ar" is the Arabic one.
    for (const char* language : {"", "ar"}) {
        const bool arabic = *language != '\0';
        // The panel reads the user's locale when it is made.
        qputenv("LC_ALL", arabic ? QByteArray("ar_EG.UTF-8") : userLocale);
        for (const auto& [appearance, palette] :
             {std::pair{"light", light}, std::pair{"dark", Testing::darkPalette()}}) {
            // The palette is set before the views are made, so each view is created under it.
            QApplication::setPalette(palette);
            for (const State& state : states) {
                if (arabic && !state.inArabic) {
                    continue;
                }
                // A new view for each state, so nothing carries over between shots and each view
                // is made under the current locale and palette.
                ShareComposeView view;
                state.apply(view);
                view.resize(view.fittingSize());
                view.show();
                // Lets the shown view lay out and paint before grab() captures it.
                QApplication::processEvents();
                // For example, error-dark-ar.png for the error state in the dark appearance in
                // Arabic.
                const QString path = folder + u'/' + QString::fromLatin1(state.name) + u'-' +
                                     QString::fromLatin1(appearance) +
                                     (arabic ? QStringLiteral("-ar") : QString()) + QStringLiteral(".png");
                // The first file that cannot be saved stops the run with status 1; files already
                // written stay.
                if (!view.grab().save(path)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                    return 1;
                }
                // Each written path is printed on its own line to standard output.
                QTextStream(stdout) << path << '\n';
            }
        }
    }
    return 0;
}
