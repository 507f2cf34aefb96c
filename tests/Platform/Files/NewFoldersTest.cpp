#include "Platform/Files/NewFolders.h"

#include "Platform/Base/SystemError.h"
#include "tests/Support/FaultyFileOperations.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

// The folders above new ones are synced through the operations given to makeDurable, after those
// that made them are gone (freed on the heap, so AddressSanitizer reports any later use); one that
// fails to sync stays noted with those not reached yet. A folder that is there notes nothing.
TEST(NewFolders, SyncsTheFoldersAboveNewOnesThroughTheOperationsGivenLater)
{
    NewFolders::makeDurable();
    const QString base = Testing::sandboxDirectory() + u"/base"_s;
    {
        const auto making = std::make_unique<Testing::FaultyFileOperations>();
        NewFolders::create(base + u"/made/inner"_s, 0700, *making);
        EXPECT_TRUE(QDir(base + u"/made/inner"_s).exists());
    }

    Testing::FaultyFileOperations syncing;
    syncing.reset(2);
    try {
        NewFolders::makeDurable(syncing);
        ADD_FAILURE() << "the second sync did not fail";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.path(), base);
    }
    EXPECT_EQ(syncing.log(), (QStringList{u"sync"_s, u"sync!"_s}));

    syncing.reset(0);
    NewFolders::makeDurable(syncing);
    EXPECT_EQ(syncing.log(), (QStringList{u"sync"_s, u"sync"_s}));
    syncing.reset(0);
    NewFolders::create(base + u"/made/inner"_s, 0700, syncing);
    NewFolders::makeDurable(syncing);
    EXPECT_EQ(syncing.log(), (QStringList{u"attributes"_s, u"createDirectory"_s}));
}

} // namespace
