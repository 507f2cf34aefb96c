#include "Platform/Base/Uuid.h"

#include <QUuid>

namespace Platform {

QString randomUuidString()
{
    // QUuid::createUuid draws from the system's cryptographic random source.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace Platform
