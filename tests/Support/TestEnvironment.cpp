#include "tests/Support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <cstdlib>
#include <string>

namespace Testing {

namespace {

QString& sandbox()
{
    static QString path;
    return path;
}

void setVariable(const char* name, const QString& value)
{
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

} // namespace

void pinEnvironment()
{
    std::string pattern = QDir::tempPath().toStdString() + "/brenvo-test-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) {
        std::abort();
    }
    sandbox() = QString::fromLocal8Bit(made);
    const QString root = sandbox();
    for (const char* sub : {"data", "runtime", "tmp", "config"}) {
        QDir(root).mkpath(QString::fromLatin1(sub));
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setVariable("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setVariable("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    setVariable("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setVariable("TMPDIR", root + QStringLiteral("/tmp"));
    setVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    setVariable("TZ", QStringLiteral("UTC"));
    setVariable("LANG", QStringLiteral("en_US.UTF-8"));
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
}

void removeSandbox()
{
    QDir(sandbox()).removeRecursively();
}

QString sandboxDirectory()
{
    return sandbox();
}

QString fixturePath(const QString& relativePath)
{
    return QStringLiteral(BRENVO_FIXTURES_DIR "/") + relativePath;
}

QString builtProgram(const QString& name)
{
    return QStringLiteral(BRENVO_BINARY_DIR "/bin/") + name;
}

} // namespace Testing
