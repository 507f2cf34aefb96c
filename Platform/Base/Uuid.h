#pragma once

#include <QString>

namespace Platform {

// A new random (version 4) UUID in its 36-character text form: upper-case hexadecimal digits in
// groups of 8, 4, 4, 4 and 12 joined by hyphens, no braces.
QString randomUuidString();

// Whether text is a UUID in that 36-character form (in either case).
bool isUuidString(QStringView text);

} // namespace Platform
