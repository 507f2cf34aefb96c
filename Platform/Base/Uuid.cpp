#include "Platform/Base/Uuid.h"

#include <QUuid>

namespace Platform {

QString randomUuidString()
{
    // QUuid::createUuid draws from the system's cryptographic random source.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool isUuidString(QStringView text)
{
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

} // namespace Platform
