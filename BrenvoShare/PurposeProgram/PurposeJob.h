#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace BrenvoShare {

// What KDE's share menu (Purpose) hands an Export job: its input object holds "urls" (the shared
// files and links, as URLs) and "mimeType" (their common type).
namespace PurposeJob {

// The input object of a job: after a first line with its size in bytes comes a CBOR map. None
// while the bytes do not yet hold it whole; an empty object when they hold something else.
std::optional<QJsonObject> input(const QByteArray& received);

// The ITEMs brenvo-share is given for the input's urls: local files as their paths, anything
// else (a web link) as the URL's text. Entries that are not strings are left out.
QStringList shareItems(const QJsonObject& input);

// The line that reports the job's end to Purpose for brenvo-share's exit status: added (0) is
// success, cancelled (1) the user's cancellation (which applications show as a problem, so it
// says that nothing was added), anything else an error with failureText.
QByteArray endReport(int shareExitStatus, const QString& failureText);

} // namespace PurposeJob

} // namespace BrenvoShare
