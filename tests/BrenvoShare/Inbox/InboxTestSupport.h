#pragma once

#include "BrenvoShare/Inbox/InboxStorageMode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace BrenvoShare {

// Removes both possible inbox folders (the fallback folder and the group container) of this test
// process, so every test starts with nothing stored.
void removeInboxFolders();

// "app-group" or "fallback"; usable as a test-name part.
std::string modeName(InboxStorageMode mode);

// Names the cases of a suite parameterised by a storage mode, or by a mode and a row with a
// `name`: "fallback", "appGroup_emptyFile".
struct ModeTestName
{
    std::string operator()(const testing::TestParamInfo<InboxStorageMode>& info) const
    {
        return modeName(info.param);
    }

    template <typename Row>
    std::string operator()(const testing::TestParamInfo<std::tuple<InboxStorageMode, Row>>& info) const
    {
        return modeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    }
};

// Every entry of the folder, hidden ones included, sorted; empty when it does not exist.
QStringList folderEntries(const QString& folder);

// The permission bits of what is at path (links not followed), or ~0u when nothing is there.
unsigned fileMode(const QString& path);

QByteArray readFile(const QString& path);

// "ok" when the operation returns; else what it threw: "cocoa 263" for a Cocoa error, the errno
// name ("EACCES") for the platform's error, "other: <what>" for anything else.
std::string outcomeOf(const std::function<void()>& operation);

} // namespace BrenvoShare
