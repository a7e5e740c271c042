// brevinor-host run as a program: what it puts in its writable directory, its transcript and its exit
// status, alone, against a game-server double and with scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "host/Transcript.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/TestPaths.h"

namespace {

using HostRun = testsupport::ProgramRun;

std::string quote(const std::string& text) { return testsupport::shellQuote(text); }

// Runs the host with the arguments (already quoted where needed); stderr joins stdout.
HostRun runHost(const std::string& arguments) {
    return testsupport::runCommand(quote(testsupport::binaryDir() + "/host/brevinor-host") + " " + arguments +
                                   " 2>&1");
}

// The same, run in `dir` (for the files a script writes under relative names).
HostRun runHostIn(const std::string& dir, const std::string& arguments) {
    return testsupport::runCommand("cd " + quote(dir) + " && " +
                                   quote(testsupport::binaryDir() + "/host/brevinor-host") + " " + arguments +
                                   " 2>&1");
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string writeScript(const std::string& dir, const std::string& text) {
    const std::string path = dir + "walk.script";
    std::ofstream(path) << text;
    return path;
}

bool has(const std::string& out, const std::string& fragment) {
    return out.find(fragment) != std::string::npos;
}

// Every fragment appears in the transcript.
void expectAll(const std::string& out, std::initializer_list<std::string> fragments) {
    for (const std::string& fragment : fragments) EXPECT_TRUE(has(out, fragment)) << fragment << "\n" << out;
}

TEST(HostTest, ThreeSecondsInAFreshDirectory) {
    const std::string dir = testsupport::makeTempDir("brevinor-host") + "data/";
    HostRun run = runHost("--seconds 3 --data " + quote(dir));
    ASSERT_EQ(run.status, 0) << run.out;

    expectAll(run.out,
              {"host     frame 720x1200, data " + dir, "installed the preset database", "activity getUC()",
               " scene    Scene", "end: time is up after 3.000 s of game time, 90 frames"});
    // Info and above only.
    EXPECT_FALSE(has(run.out, "log      debug")) << run.out;

    // The directory was created and holds what the activity and the launch put there.
    for (const char* file : {"preset.sqlite", "db.sqlite", "UserDefault.xml", "host-device.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;
    }
    const std::string defaults = readFile(dir + "UserDefault.xml");
    EXPECT_TRUE(has(defaults, "bg_music")) << defaults;
    EXPECT_TRUE(has(defaults, "readWeeklyReports")) << defaults;

    // A second run is the same device and finds the preset in place.
    const std::string device = readFile(dir + "host-device.txt");
    HostRun again = runHost("--seconds 1 --data " + quote(dir));
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(has(again.out, "installed the preset database")) << again.out;
    EXPECT_EQ(readFile(dir + "host-device.txt"), device);
    EXPECT_TRUE(has(again.out, "end: time is up after 1.000 s of game time, 30 frames")) << again.out;
}

TEST(HostTest, ConnectsToTheGivenServerAndMasksCredentialsInReplies) {
    testsupport::GameServerDouble server;
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    const std::string address = std::string(server.ip()) + ":" + std::to_string(server.port());
    auto host = std::async(std::launch::async, [&] {
        return runHost("--realtime --seconds 2 --data " + quote(dir) + " --server " + address);
    });
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(
        server.push("i006{\"ret\":0,\"userid\":\"U-SECRET\",\"uuid\":\"R-SECRET\",\"email\":\"a@b.c\"}\n"));
    HostRun run = host.get();
    ASSERT_EQ(run.status, 0) << run.out;
    expectAll(run.out, {"game server " + address, "onConnected", "recv     i006 ", "\"uuid\":\"***\""});
    EXPECT_FALSE(has(run.out, "SECRET")) << run.out;
}

TEST(HostTest, RepliesFromTheServerCannotBreakTheTranscriptsLines) {
    testsupport::GameServerDouble server;
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    const std::string address = std::string(server.ip()) + ":" + std::to_string(server.port());
    auto host = std::async(std::launch::async, [&] {
        return runHost("--seconds 2 --data " + quote(dir) + " --server " + address);
    });
    ASSERT_TRUE(server.waitForConnections(1));
    static const char kHostile[] =
        "s\0"  // a NUL in the code
        "01{\"ret\":0}\n"
        "\x1B[2J{\"ret\":0}\n"                        // a terminal escape as the code
        "s001{\"clubName\":\"\xFF\xFE\\u0000\r\"}\n"  // bytes that are not UTF-8 in a text
        "x003{\"end\":1}\n";
    ASSERT_TRUE(server.push(std::string(kHostile, sizeof kHostile - 1)));
    HostRun run = host.get();
    ASSERT_EQ(run.status, 0) << run.out;
    expectAll(run.out, {"recv     s\\x0001 {\"ret\":0}", "recv     \\x1B[2J {\"ret\":0}", "recv     x003 "});
    // Every line is already in its one-line form, and each starts with its stamp.
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_EQ(host::Transcript::escaped(line), line);
        EXPECT_TRUE(line.size() > 10 && line[9] == ' ' && line[5] == '.') << line;
    }
}

TEST(HostTest, ScriptActionsAppearInTheTranscript) {
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    const std::string script = writeScript(dir,
                                           "# a short session\n"
                                           "wait 1.5\n"
                                           "back\n"
                                           "picture \"screen one.png\"\n"
                                           "close notices\n"
                                           "close webview\n"
                                           "wait 0.1\n"
                                           "quit\n"
                                           "wait 100\n");
    HostRun run = runHostIn(dir, "--data " + quote(dir) + " --script " + quote(script));
    ASSERT_EQ(run.status, 0) << run.out;
    expectAll(run.out, {"script   line 2: wait 1.5 s", "script   line 3: back key",
                        "line 4: picture screen one.png: saved " + dir + "screen one.png",
                        "the notice panel was closed", "NotificationDone from jni", "WebViewRemove from jni",
                        "end: the script quit after 1.6"});
    EXPECT_TRUE(std::filesystem::exists(dir + "screen one.png"));
}

TEST(HostTest, AScriptThatCannotGoOnFailsTheRun) {
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    struct Case {
        const char* script;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"tap text 没有这个按钮\n", 1, "nothing to tap at text 没有这个按钮"},
        {"waitfor tag 3000/3100 0.5\n", 1, "gave up waiting for tag 3000/3100"},
        {"wait 1\nfly away\n", 2, "walk.script:2: unknown command fly"},
        {"wait\n", 2, "walk.script:1: wait takes one number of seconds"},
        {"tap text \"unclosed\n", 2, "walk.script:1: unclosed quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        HostRun run = runHost("--data " + quote(dir) + " --script " + quote(writeScript(dir, c.script)));
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_TRUE(has(run.out, c.says)) << run.out;
    }
}

TEST(HostTest, BadOptionsAreRefusedWithTheUsage) {
    for (const char* arguments : {"--frame 720", "--frame 0x10", "--server localhost", "--server h:70000",
                                  "--seconds -1", "--seconds", "--bogus"}) {
        SCOPED_TRACE(arguments);
        HostRun run = runHost(arguments);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_TRUE(has(run.out, "usage: brevinor-host")) << run.out;
    }
    HostRun help = runHost("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(has(help.out, "--script FILE"));
}

}  // namespace
