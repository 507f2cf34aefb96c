/*
 * Keeps one temporary folder per process in a function-local static. pinEnvironment() creates it
 * and sets the XDG, temporary, Qt platform, time zone and locale variables to fixed values inside
 * or around it. sandboxDirectory() reads its path, and removeSandbox() destroys it, which deletes
 * the folder.
 */
#include "tests/Support/TestEnvironment.h"

#include "Platform/Files/StandardPaths.h"
#include "Platform/Localization/Localizer.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace Testing {

namespace {

std::unique_ptr<QTemporaryDir>& sandbox()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

void setVariable(const char* name, const QString& value)
{
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

} // namespace

void pinEnvironment()
{
    // QTemporaryDir replaces the trailing XXXXXX with a unique suffix, so test binaries running
    // side by side get separate folders.
    sandbox() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brenvo-test-XXXXXX"));
    if (!sandbox()->isValid()) {
        // This runs before the test framework is set up, so a missing folder ends the process
        // rather than being reported as a test failure.
        std::abort();
    }
    const QString root = sandbox()->path();
    for (const char* sub : {"data", "runtime", "tmp", "config"}) {
        QDir(root).mkpath(QString::fromLatin1(sub));
    }
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setVariable("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setVariable("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    setVariable("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setVariable("TMPDIR", root + QStringLiteral("/tmp"));
    setVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    setVariable("TZ", QStringLiteral("UTC"));
    // LC_ALL, LC_MESSAGES and LANGUAGE are cleared next because each of them would take precedence
    // over LANG.
    setVariable("LANG", QStringLiteral("en_US.UTF-8"));
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    Platform::setTranslationsDirectory(
        Platform::StandardPaths::installedDataDirectory(QStringLiteral("brenvo/translations")));
}

void removeSandbox()
{
    sandbox().reset();
}

QString sandboxDirectory()
{
    // Dereferences the static pointer, so it may only be called between pinEnvironment() and
    // removeSandbox().
    return sandbox()->path();
}

QString fixturePath(const QString& relativePath)
{
    // BRENVO_FIXTURES_DIR is a string literal pasted in at compile time; the relative path is
    // appended as given.
    return QStringLiteral(BRENVO_FIXTURES_DIR "/") + relativePath;
}

QString builtProgram(const QString& name)
{
    return QStringLiteral(BRENVO_BINARY_DIR "/bin/") + name;
}

} // namespace Testing
