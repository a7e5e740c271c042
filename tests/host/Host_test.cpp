// brevinor-host run as a program: what it puts in its writable directory, its transcript and its exit
// status, alone, against a game-server double and with scripts.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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

using testsupport::readFile;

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
    EXPECT_FALSE(has(run.out, "no game server answers")) << run.out;
}

// A port on loopback that nothing listens on (bound for a moment, then closed).
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) close(fd);
        return 0;
    }
    close(fd);
    return ntohs(address.sin_port);
}

// With nothing at the address the game tries, the transcript says so once and how to start the
// stand-in game server, instead of showing the login screen waiting.
TEST(HostTest, NoGameServerAtTheAddressSaysHowToStartOne) {
    const int port = closedPort();
    ASSERT_GT(port, 0);
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    HostRun run = runHost("--seconds 3 --data " + quote(dir) + " --server 127.0.0.1:" + std::to_string(port));
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string note = "host     no game server answers at 127.0.0.1:" + std::to_string(port) +
                             "; host/play.sh SCRIPT starts the stand-in game server";
    EXPECT_TRUE(has(run.out, note)) << run.out;
    EXPECT_EQ(run.out.find(note), run.out.rfind(note)) << run.out;
    EXPECT_TRUE(has(run.out, "--server HOST:PORT")) << run.out;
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
                                           "picture \"new folder/day 1/screen two.png\"\n"
                                           "close notices\n"
                                           "close webview\n"
                                           "wait 0.1\n"
                                           "quit\n"
                                           "wait 100\n");
    HostRun run = runHostIn(dir, "--data " + quote(dir) + " --script " + quote(script));
    ASSERT_EQ(run.status, 0) << run.out;
    expectAll(run.out, {"script   line 2: wait 1.5 s", "script   line 3: back key",
                        "line 4: picture screen one.png: saved " + dir + "screen one.png",
                        "line 5: picture new folder/day 1/screen two.png: saved " + dir +
                            "new folder/day 1/screen two.png",
                        "the notice panel was closed", "NotificationDone from jni", "WebViewRemove from jni",
                        "end: the script quit after 1.6"});
    EXPECT_TRUE(std::filesystem::exists(dir + "screen one.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "new folder/day 1/screen two.png"));
}

// With --pictures the program keeps a contact sheet of its run: the exit pop-up the back key opens
// is pictured just before the tap that closes it, the index lists every picture it saved, and a
// second run into the same folder starts the sheet again.
TEST(HostTest, PicturesKeepAContactSheetOfTheRun) {
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    const std::string script =
        writeScript(dir, "wait 1.5\nback\nwaitfor text 取消 2\nwait 0.2\ntap text 取消\nwait 1.5\n");
    const std::string sheet = dir + "sheet";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        HostRun host = runHost("--data " + quote(dir + "data") + " --script " + quote(script) + " --pictures " +
                               quote(sheet));
        ASSERT_EQ(host.status, 0) << host.out;
        const std::string index = readFile(sheet + "/index.html");
        EXPECT_TRUE(has(index, "<title>walk.script</title>")) << index;
        EXPECT_TRUE(has(index, "taken before <code>line 5: tap text 取消</code>")) << index;
        EXPECT_TRUE(has(index, "是否退出Brevinor？")) << index;
        EXPECT_TRUE(has(host.out, "host     contact sheet 001.png: scene ")) << host.out;
        // Each picture the index shows was saved, and no other.
        size_t pictures = 0;
        for (const auto& entry : std::filesystem::directory_iterator(sheet)) {
            const std::string name = entry.path().filename().string();
            if (name == "index.html") continue;
            ++pictures;
            EXPECT_TRUE(has(index, "<img src=\"" + name + "\"")) << name;
        }
        EXPECT_GE(pictures, 2u);
        EXPECT_TRUE(has(index, std::to_string(pictures) + " screens in the order")) << index;
    }
    std::ofstream(dir + "in-the-way") << "x";
    HostRun refused = runHost("--data " + quote(dir + "data") + " --script " + quote(script) + " --pictures " +
                              quote(dir + "in-the-way/sheet"));
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_TRUE(has(refused.out, "cannot make the pictures directory")) << refused.out;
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

// The back key on the login screen opens the exit pop-up, and its OK ends the game: a script that
// goes on after that was cut short and fails the run, naming the first line not played; one that
// means the game to end says `quit` (waits may come before it).
TEST(HostTest, AGameEndedBeforeTheScriptsEndFailsTheRun) {
    const std::string dir = testsupport::makeTempDir("brevinor-host");
    const std::string exit = "wait 1\nback\nwaitfor text 确定 2\ntap text 确定\n";
    struct Case {
        std::string script;
        std::string options;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {exit + "wait 1\ntap text \"登　录\"\nwait 1\n", "", 1,
         "host     the script did not reach its end: the director ended before line 6 (tap text 登　录), 2 "
         "commands not played"},
        {exit + "waitfor text \"登　录\" 5\n", "", 1,
         "the director ended during line 5 (waitfor text 登　录 5), 1 command not played"},
        {exit + "wait 0.5\nwait 1\nquit\n", "", 0, "script   line 7: quit"},
        {exit + "quit\n", "", 0, "script   line 5: quit"},
        {exit + "wait 2\n", "", 0, "end: the director ended"},
        {"wait 2\nback\n", "--seconds 1 ", 1, "time is up before line 2 (back), 1 command not played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        HostRun run = runHost(c.options + "--data " + quote(dir) + " --script " + quote(writeScript(dir, c.script)));
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_TRUE(has(run.out, c.says)) << run.out;
        EXPECT_EQ(has(run.out, "did not reach its end"), c.status == 1) << run.out;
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
