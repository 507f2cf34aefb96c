/*
 * Tests Landlock confinement of the calling thread. LandlockRights::forAbi picks the rights masks
 * for a kernel ABI, and confineCallingThread turns a read list and a write list of paths into one
 * rule per existing path, then restricts the thread. FakeLandlock overrides the kernel calls so
 * that the rules and the restrictSelf call can be observed. The last test forks a child that
 * confines itself through the real kernel and reports, through a pipe, which file operations still
 * work.
 */
#include "Platform/Security/ProcessConfinement.h"

#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

// A kernel that answers with a chosen ABI and refuses a chosen call, and records the rules.
class FakeLandlock : public Landlock
{
public:
    // Setting -1, as the first test does, makes confineCallingThread report unavailable.
    int abi = 3;
    bool refuseRules = false;
    // Mutable because the overridden methods are const; each addPathRule appends its rights in
    // call order.
    mutable std::vector<std::uint64_t> ruleRights;
    mutable bool restricted = false;

    int abiVersion() const override { return abi; }
    // Returns a real descriptor opened on /dev/null as the ruleset; the handled rights passed in
    // are ignored.
    int createRuleset(std::uint64_t) const override { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }
    int addPathRule(int, int, std::uint64_t rights) const override
    {
        ruleRights.push_back(rights);
        return refuseRules ? -1 : 0;
    }
    int restrictSelf(int) const override
    {
        restricted = true;
        return 0;
    }
};

// The only rights a rule on a single file may hold: execute, write, read, and bit 14, which the
// truncate column below ties to truncation.
constexpr std::uint64_t fileOnlyRights =
    LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE | (1ULL << 14);

struct AbiRow
{
    const char* name;
    int abi;
    bool refer;    // linking across folders can be allowed
    bool truncate; // truncating is handled
};

class LandlockRightsTest : public ::testing::TestWithParam<AbiRow>
{};

// The kernel refuses a ruleset with rights it does not know, and a file rule with folder rights.
TEST_P(LandlockRightsTest, AreWhatTheKernelAcceptsAndNeverExecute)
{
    const LandlockRights rights = LandlockRights::forAbi(GetParam().abi);
    // Rights the kernel knows: from ABI 3, (1 << 15) - 1 sets bits 0 to 14; before it, bits 0 to
    // 13.
    const std::uint64_t known = GetParam().abi >= 3 ? (1ULL << 15) - 1 : (1ULL << 14) - 1;
    EXPECT_EQ(rights.handled & ~known, 0u);
    for (const std::uint64_t allowed :
         {rights.readFolder, rights.readFile, rights.writeFolder, rights.writeFile}) {
        // Every allowed set must lie within handled, and none of them may include execute.
        EXPECT_EQ(allowed & ~rights.handled, 0u);
        EXPECT_EQ(allowed & LANDLOCK_ACCESS_FS_EXECUTE, 0u);
    }
    EXPECT_EQ(rights.readFile & ~fileOnlyRights, 0u);
    EXPECT_EQ(rights.writeFile & ~fileOnlyRights, 0u);
    // A read-only folder must not allow writing files.
    EXPECT_EQ(rights.readFolder & LANDLOCK_ACCESS_FS_WRITE_FILE, 0u);
    // Per the rows, refer is allowed for writable folders from ABI 2 on, and truncation is handled
    // from ABI 3 on.
    EXPECT_EQ((rights.writeFolder & LANDLOCK_ACCESS_FS_REFER) != 0, GetParam().refer);
    EXPECT_EQ((rights.handled & (1ULL << 14)) != 0, GetParam().truncate);
}

// abi7 checks that an ABI newer than 3 still yields rights within the 15 known bits.
INSTANTIATE_TEST_SUITE_P(Abis, LandlockRightsTest,
                         ::testing::Values(AbiRow{"abi1", 1, false, false}, AbiRow{"abi2", 2, true, false},
                                           AbiRow{"abi3", 3, true, true}, AbiRow{"abi7", 7, true, true}),
                         Testing::RowName());

TEST(ProcessConfinementTest, WithoutLandlockNothingChanges)
{
    FakeLandlock kernel;
    kernel.abi = -1;
    // The rules are a read list and a write list; here only /usr is read and nothing is written.
    EXPECT_EQ(confineCallingThread({{QStringLiteral("/usr")}, {}}, kernel), ConfinementResult::unavailable);
    EXPECT_TRUE(kernel.ruleRights.empty());
    EXPECT_FALSE(kernel.restricted);
}

TEST(ProcessConfinementTest, ARefusedRuleLeavesTheThreadUnconfined)
{
    FakeLandlock kernel;
    kernel.refuseRules = true;
    // A refused rule makes the call fail before restrictSelf, so the thread is never restricted
    // with only some of its rules.
    EXPECT_EQ(confineCallingThread({{QStringLiteral("/usr")}, {}}, kernel), ConfinementResult::failed);
    EXPECT_FALSE(kernel.restricted);
}

// Folders get folder rights, files only file rights, and what does not exist no rule at all.
TEST(ProcessConfinementTest, EachExistingPathGetsTheRightsOfItsKind)
{
    const QString missing = Testing::sandboxDirectory() + QStringLiteral("/missing");
    FakeLandlock kernel;
    EXPECT_EQ(confineCallingThread({{QStringLiteral("/usr"), missing, QStringLiteral("/etc/passwd")},
                                    {Testing::sandboxDirectory(), QStringLiteral("/dev/null")}},
                                   kernel),
              ConfinementResult::confined);
    const LandlockRights rights = LandlockRights::forAbi(kernel.abi);
    // The missing path adds no rule, so four rules come in list order: /usr, /etc/passwd, the
    // sandbox folder, /dev/null.
    EXPECT_EQ(kernel.ruleRights,
              (std::vector{rights.readFolder, rights.readFile, rights.writeFolder, rights.writeFile}));
    EXPECT_TRUE(kernel.restricted);
}

// What a confined child can still do: one letter per attempt, 'y' when it worked.
std::string attemptsInConfinedChild(const ConfinementRules& rules,
                                    const std::vector<std::function<bool()>>& attempts)
{
    // Close-on-exec pipe: the child writes its letters and exits, and the parent reads until end
    // of file.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    // Only the child confines itself, so the test process keeps its own access.
    if (child == 0) {
        ::close(pipe[0]);
        std::string answers =
            confineCallingThread(rules) == ConfinementResult::confined ? "" : "not confined";
        for (const auto& attempt : attempts) {
            answers += attempt() ? 'y' : 'n';
        }
        // All letters go out in one write; the child then leaves through _exit without running the
        // parent's copied exit handlers, and a short write gives status 1.
        const ssize_t written = ::write(pipe[1], answers.data(), answers.size());
        ::_exit(written == ssize_t(answers.size()) ? 0 : 1);
    }
    ::close(pipe[1]);
    // The parent has closed its own write end, so read gets end of file once the child exits;
    // without that close this loop would never end.
    std::string answers;
    char buffer[256];
    ssize_t count = 0;
    while ((count = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
        answers.append(buffer, size_t(count));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answers;
}

bool opens(const QString& path, int flags)
{
    // The mode 0600 only takes effect when O_CREAT is among the flags.
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}

bool links(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

TEST(ProcessConfinementTest, AConfinedThreadReachesOnlyItsPaths)
{
    // Landlock() is the real kernel interface; below ABI 1 nothing can be confined.
    if (Landlock().abiVersion() < 1) {
        GTEST_SKIP() << "this kernel offers no Landlock";
    }
    QTemporaryDir root(Testing::sandboxDirectory() + QStringLiteral("/confined-XXXXXX"));
    const QString readable = root.path() + QStringLiteral("/readable");
    const QString writable = root.path() + QStringLiteral("/writable");
    const QString outside = root.path() + QStringLiteral("/outside");
    // Creates readable/, writable/sub/ and outside/, then one empty file each in readable,
    // writable and outside.
    for (const QString& folder : {readable, writable + QStringLiteral("/sub"), outside}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    for (const QString& file :
         {readable + QStringLiteral("/r"), writable + QStringLiteral("/w"), outside + QStringLiteral("/o")}) {
        QFile created(file);
        ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    }

    // Attempts in order: read r, write r, create in readable, truncate w, create in sub, link w
    // into sub, read outside, open the root folder, link an outside file into writable.
    const std::string answers = attemptsInConfinedChild(
        {{readable}, {writable}},
        {
            [&] { return opens(readable + QStringLiteral("/r"), O_RDONLY); },
            [&] { return opens(readable + QStringLiteral("/r"), O_WRONLY); },
            [&] { return opens(readable + QStringLiteral("/new"), O_WRONLY | O_CREAT); },
            [&] { return opens(writable + QStringLiteral("/w"), O_RDWR | O_TRUNC); },
            [&] { return opens(writable + QStringLiteral("/sub/new"), O_WRONLY | O_CREAT); },
            [&] { return links(writable + QStringLiteral("/w"), writable + QStringLiteral("/sub/linked")); },
            [&] { return opens(outside + QStringLiteral("/o"), O_RDONLY); },
            [&] { return opens(root.path(), O_RDONLY | O_DIRECTORY); },
            [&] { return links(outside + QStringLiteral("/o"), writable + QStringLiteral("/stolen")); },
        });
    // Linking across folders needs ABI 2; before it the kernel always refuses.
    const char crossLink = Landlock().abiVersion() >= 2 ? 'y' : 'n';
    // The last three fail because neither outside nor the root is in any rule.
    EXPECT_EQ(answers, std::string("ynnyy") + crossLink + "nnn");
    // Also checks the file system, so a refused link has left no file behind.
    EXPECT_FALSE(QFile::exists(writable + QStringLiteral("/stolen")));
}

} // namespace
