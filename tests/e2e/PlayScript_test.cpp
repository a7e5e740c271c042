// host/play.sh end to end: one script of one's own, kept outside host/scripts/, played against a
// stand-in game server of its own with one command, as a newcomer to the project would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

namespace {

std::string quote(const std::string& text) { return testsupport::shellQuote(text); }

using testsupport::readFile;

bool has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// Runs host/play.sh in `dir` with the arguments (already quoted), on the programs of this build;
// stderr joins stdout. Fresh data directories go under `dir` too.
testsupport::ProgramRun play(const std::string& dir, const std::string& arguments) {
    return testsupport::runCommand("cd " + quote(dir) + " && BREVINOR_BUILD_DIR=" + quote(testsupport::binaryDir()) +
                                   " TMPDIR=" + quote(dir) + " " + quote(testsupport::sourceDir() + "/host/play.sh") +
                                   " " + arguments + " 2>&1");
}

TEST(PlayScript, AScriptOfOnesOwnRegistersAndTakesAPictureIntoANewFolder) {
    const std::string dir = testsupport::makeTempDir("brevinor-play");
    std::filesystem::create_directories(dir + "mine");
    std::ofstream(dir + "mine/walk.txt") << "include registration.txt\n"
                                            "waitfor picture icon_manage.png 10\n"
                                            "picture \"shots/new folder/hub.png\"\n";
    const testsupport::ProgramRun run =
        play(dir, "--data device --host '--frame 360x600' mine/walk.txt --coupons 2000");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(has(run.out, "host     frame 360x600, data " + dir + "device/")) << run.out;
    EXPECT_TRUE(has(run.out, "script   registration.txt line 4: wait for text 登　录")) << run.out;
    EXPECT_TRUE(has(run.out, "picture icon_manage.png is shown")) << run.out;
    EXPECT_TRUE(has(run.out, "saved " + dir + "shots/new folder/hub.png")) << run.out;
    EXPECT_TRUE(has(run.out, "end: the script ended")) << run.out;
    EXPECT_TRUE(has(run.out, "play.sh: data directory " + dir + "device, stand-in log " + dir +
                                 "device-stand-in.log, status 0"))
        << run.out;
    const std::string picture = readFile(dir + "shots/new folder/hub.png");
    EXPECT_EQ(picture.substr(0, 4), "\x89PNG");
    // The stand-in's log is in its file, not in the transcript, and the stand-in was stopped.
    EXPECT_FALSE(has(run.out, "[brevinor-server]")) << run.out;
    const std::string log = readFile(dir + "device-stand-in.log");
    EXPECT_TRUE(has(log, "listening on 127.0.0.1:")) << log;
    EXPECT_TRUE(has(log, "<- i004")) << log;
    EXPECT_TRUE(has(log, "stopped")) << log;

    // The same data directory again is the same device: the preset is in place.
    std::ofstream(dir + "mine/again.txt") << "wait 1\n";
    const testsupport::ProgramRun again = play(dir, "--data device mine/again.txt");
    ASSERT_EQ(0, again.status) << again.out;
    EXPECT_FALSE(has(again.out, "installed the preset database")) << again.out;
}

TEST(PlayScript, TheHostsStatusAndTheStandInsRefusalComeBack) {
    const std::string dir = testsupport::makeTempDir("brevinor-play");
    std::ofstream(dir + "lost.txt") << "waitfor text 没有这个字 1\n";
    // A fresh data directory of its own, beside its log; the failed step's status.
    const testsupport::ProgramRun failed = play(dir, "lost.txt");
    EXPECT_EQ(1, failed.status) << failed.out;
    EXPECT_TRUE(has(failed.out, "gave up waiting for text 没有这个字")) << failed.out;
    // What the login screen showed instead, the way a script names it.
    EXPECT_TRUE(has(failed.out, "script   line 1: shown texts: ")) << failed.out;
    EXPECT_TRUE(has(failed.out, "script   line 1: shown pictures: ")) << failed.out;
    EXPECT_TRUE(has(failed.out, "script   line 1: touchable: ")) << failed.out;
    EXPECT_TRUE(has(failed.out, "play.sh: data directory " + dir + "brevinor-play-")) << failed.out;
    EXPECT_TRUE(has(failed.out, "/stand-in.log, status 1")) << failed.out;

    // The options after the script are the stand-in's: one it refuses stops the run before the host.
    const testsupport::ProgramRun refused = play(dir, "lost.txt --chapter 9");
    EXPECT_EQ(2, refused.status) << refused.out;
    EXPECT_TRUE(has(refused.out, "the stand-in game server did not start")) << refused.out;
    EXPECT_TRUE(has(refused.out, "usage: brevinor-server")) << refused.out;
    EXPECT_FALSE(has(refused.out, "host     frame")) << refused.out;

    for (const char* bad : {"", "--data", "--bogus lost.txt", "missing.txt"}) {
        SCOPED_TRACE(bad);
        const testsupport::ProgramRun run = play(dir, bad);
        EXPECT_EQ(2, run.status) << run.out;
    }
}

}  // namespace
