/*
 * The descriptor is closed when the object is destroyed or overwritten, and release() hands it
 * over without closing.
 */
#include "Platform/Files/FileDescriptor.h"

#include <QFileInfo>
#include <unistd.h>

namespace Platform {

FileDescriptor::~FileDescriptor()
{
    close();
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this guard, a self-move would close the descriptor and then release -1, leaving the
    // object empty.
    if (this != &other) {
        close();
        m_descriptor = other.release();
    }
    return *this;
}

QString FileDescriptor::path() const
{
    if (m_descriptor < 0) {
        return {};
    }
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(m_descriptor)).symLinkTarget();
}

int FileDescriptor::release()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

int FileDescriptor::close()
{
    // An empty object reports success, so calling close() again returns 0.
    if (m_descriptor < 0) {
        return 0;
    }
    // The object is emptied before close(2), so it is empty even when close fails.
    return ::close(release());
}

} // namespace Platform
