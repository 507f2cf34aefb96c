/*
 * Points translation lookup at the installed translations directory, then runs the browser host on
 * standard input and output.
 */
#include "BrenvoShare/BrowserHost/BrowserHostProgram.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

#include <cstdio>

int main(int argc, char** argv)
{
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
    return BrenvoShare::runBrowserHost(argc, argv, stdin, stdout);
}
