#pragma once

#include <QString>
#include <QtGlobal>

namespace BrenvoShare {

// The fixed names and limits of the share inbox, shared with the Brenvo application.
inline constexpr QLatin1String appGroupIdentifier{"group.com.orvantel.app"};
inline constexpr QLatin1String applicationGroupsEntitlement{"com.apple.security.application-groups"};
inline constexpr QLatin1String pendingListKey{"share.pending"};
inline constexpr QLatin1String pendingListFileName{"share-pending.json"};
// Held with flock(2) by every read-modify-write of the pending file, the application's included.
inline constexpr QLatin1String pendingListLockFileName{"share-pending.json.lock"};
inline constexpr QLatin1String fallbackFolderName{"Brenvo"};
inline constexpr QLatin1String sharedDocumentsFolderName{"SharedDocuments"};

inline constexpr qint64 smallestDocumentSize = 1;
inline constexpr qint64 largestDocumentSize = 50 * 1024 * 1024;
inline constexpr QLatin1String defaultDocumentName{"Document"};
inline constexpr qsizetype longestDocumentName = 100;

} // namespace BrenvoShare
