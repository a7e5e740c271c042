// The walks of host/scripts end to end: brevinor-host plays the game library against the stand-in
// game server brevinor-server on a free loopback port, in its default server-paced time, as ./run.sh
// does. The newcomer registers, chooses the server, creates a club, claims the sign-in, closes the
// notices and reaches the next scene; the returning player, on the same device and server, starts
// from the game-server screen and reaches it without registering; the team walk, after the
// newcomer's, saves a one-key line-up, trains three players and sells a substitute; the system tab's
// walk, after the newcomer's, goes through the statistics, the friends, the gift codes, the sound
// settings, the credits and the guide; the club tab's walk follows a newcomer on a server that gives
// new clubs 2000 coupons; the league match, after the newcomer's, plays the club's first fixture to
// the final whistle; the season's end, on a stand-in whose new clubs have won their first seventeen
// fixtures, plays the last one, the season summary and the next season's first match. The tutorial
// chapters' walks each register on a fresh device against a stand-in whose new clubs start that
// chapter, and play it over the hub to its end (chapter one through the club's first league match).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace {

using testsupport::readFile;

std::string quote(const std::string& text) { return testsupport::shellQuote(text); }

// The stand-in server as a child process, stopped with SIGTERM when the object goes.
class StandInServer {
public:
    // `extra`: options of the server beyond its port (for example --coupons N).
    explicit StandInServer(const std::string& dir, const std::vector<std::string>& extra = {}) : dir_(dir) {
        const std::string program = testsupport::binaryDir() + "/tools/brevinor-server";
        const std::string portFile = dir + "port";
        const std::string logFile = dir + "server.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args = {program, "--port", "0", "--port-file", portFile};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            port_ = readFile(portFile);
            if (!port_.empty() && port_.back() == '\n') port_.pop_back();
            if (!port_.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the child starting up
        }
    }
    ~StandInServer() { stop(); }

    // SIGTERM and the exit status (0 for a clean stop).
    int stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    const std::string& port() const { return port_; }
    std::string log() const { return readFile(dir_ + "server.log"); }

private:
    std::string dir_;
    pid_t pid_ = -1;
    std::string port_;
    int status_ = -1;
};

testsupport::ProgramRun runWalk(const std::string& device, const std::string& port,
                                const std::string& script) {
    return testsupport::runCommand(quote(testsupport::binaryDir() + "/host/brevinor-host") + " --data " +
                                   quote(device) + " --server 127.0.0.1:" + port + " --script " +
                                   quote(testsupport::sourceDir() + "/host/scripts/" + script) + " 2>&1");
}

// The transcript lines of one kind ("send", "recv", "activity", "scene", ...), without the stamp.
std::vector<std::string> linesOf(const std::string& out, const std::string& kind) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    const std::string tag = " " + kind;
    while (std::getline(in, line)) {
        if (line.size() > 19 && line.compare(9, tag.size(), tag) == 0 && line[9 + tag.size()] == ' ')
            lines.push_back(line.substr(19));
    }
    return lines;
}

// The codes sent, in order.
std::vector<std::string> sent(const std::string& out) {
    std::vector<std::string> codes;
    for (const std::string& line : linesOf(out, "send")) codes.push_back(line.substr(0, 4));
    return codes;
}

// True when `wanted` occurs in `codes` in this order (other codes may come between).
bool inOrder(const std::vector<std::string>& codes, const std::vector<std::string>& wanted) {
    size_t next = 0;
    for (const std::string& code : codes)
        if (next < wanted.size() && code == wanted[next]) ++next;
    return next == wanted.size();
}

bool has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST(Walks, TheNewcomerThenTheReturningPlayer) {
    const std::string dir = testsupport::makeTempDir("brevinor-walk");
    StandInServer server(dir);
    ASSERT_FALSE(server.port().empty()) << server.log();

    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;
    EXPECT_TRUE(has(newcomer.out, "script ended")) << newcomer.out;
    const std::vector<std::string> codes = sent(newcomer.out);
    EXPECT_TRUE(
        inOrder(codes, {"i001", "i007", "i002", "i006", "i999", "i007", "i004", "i005", "i003", "s001",
                        "x001", "t001", "t005", "t007", "a001", "g002", "g006", "a015", "x005",
                        // the club tab on the hub: the scout timer and the week's report
                        "s016", "a014"}))
        << newcomer.out;
    // The week's report opens over the club tab and the player closes it before the other tabs.
    EXPECT_TRUE(has(newcomer.out, "dialog   shown: PVE周报")) << newcomer.out;
    EXPECT_TRUE(has(newcomer.out, "dialog   closed")) << newcomer.out;
    // The hub's five tabs, each in front once, then home again.
    EXPECT_EQ(linesOf(newcomer.out, "page"),
              (std::vector<std::string>{"100", "200", "300", "400", "500", "100"}))
        << newcomer.out;
    for (const char* reply : {"recv     i002 {\"ret\":0", "recv     i006 {", "recv     i004 {\"ret\":0",
                              "recv     i005 {\"ret\":0", "recv     s001 {", "recv     a015 {"})
        EXPECT_TRUE(has(newcomer.out, reply)) << reply;
    const std::vector<std::string> activity = linesOf(newcomer.out, "activity");
    EXPECT_TRUE(inOrder(activity, {"displayNotificationWebView(30, 100, 660, 1000)"})) << newcomer.out;
    EXPECT_TRUE(has(newcomer.out, "activity showNotification()")) << newcomer.out;
    // The first scene, then the one the chain switches to after the notices are closed.
    const std::vector<std::string> scenes = linesOf(newcomer.out, "scene");
    ASSERT_EQ(2u, scenes.size()) << newcomer.out;
    EXPECT_TRUE(has(scenes[0], "LayerColor#3000"));
    EXPECT_LT(newcomer.out.find("NotificationDone"), newcomer.out.rfind("scene    "));
    // The password is neither in the transcript nor in the server's log.
    EXPECT_FALSE(has(newcomer.out, "walk-password"));
    EXPECT_FALSE(has(server.log(), "walk-password"));

    const testsupport::ProgramRun returning = runWalk(dir + "device/", server.port(), "returning.txt");
    ASSERT_EQ(0, returning.status) << returning.out;
    const std::vector<std::string> again = sent(returning.out);
    EXPECT_TRUE(inOrder(again, {"i001", "i007", "i005", "i003", "s001", "a015"})) << returning.out;
    for (const char* code : {"i002", "i006", "i004", "x005"})
        EXPECT_FALSE(inOrder(again, {code})) << code << "\n" << returning.out;
    const std::vector<std::string> returningScenes = linesOf(returning.out, "scene");
    ASSERT_EQ(2u, returningScenes.size()) << returning.out;

    EXPECT_EQ(0, server.stop()) << server.log();
    EXPECT_TRUE(has(server.log(), "stopped")) << server.log();
}

// The team tab after the newcomer's walk, on the same device and server: the starting eleven filled
// with one key and saved, three players trained, a substitute sold from the player list.
TEST(Walks, TheTeamTabAfterTheNewcomer) {
    const std::string dir = testsupport::makeTempDir("brevinor-team-walk");
    StandInServer server(dir);
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;

    const testsupport::ProgramRun team = runWalk(dir + "device/", server.port(), "team.txt");
    ASSERT_EQ(0, team.status) << team.out;
    EXPECT_TRUE(has(team.out, "script ended")) << team.out;
    EXPECT_TRUE(inOrder(sent(team.out), {"i005", "t002", "t004", "t006", "s111", "s020"})) << team.out;
    // Replies and tips in the order the pages meet them.
    const std::vector<std::string> order = {
        "recv     t002 {\"ret\":0", "send     t004", "recv     t004 {", "send     s111", "send     s020",
        "recv     s020 {"};
    size_t at = team.out.find("send     t002");
    ASSERT_NE(std::string::npos, at) << team.out;
    for (const std::string& next : order) {
        const size_t found = team.out.find(next, at);
        ASSERT_NE(std::string::npos, found) << next << "\n" << team.out;
        at = found;
    }
    EXPECT_TRUE(has(team.out, "tip      shown: 提示 | 阵容设置成功！ | 确定")) << team.out;
    EXPECT_TRUE(has(team.out, "tip      shown: 提示 | 售出球员成功，获得")) << team.out;
    EXPECT_LT(team.out.find("阵容设置成功！"), team.out.find("售出球员成功，获得"));
    EXPECT_TRUE(has(team.out, "recv     t004 {\"ap\":29,\"ret\":0,\"xpList\":[")) << team.out;
    EXPECT_FALSE(has(team.out, "服务器连接超时")) << team.out;
    EXPECT_FALSE(has(team.out, "系统异常")) << team.out;
    // The team page was in front, and is again at the end.
    const std::vector<std::string> pages = linesOf(team.out, "page");
    ASSERT_FALSE(pages.empty()) << team.out;
    EXPECT_EQ("300", pages.back()) << team.out;

    EXPECT_EQ(0, server.stop()) << server.log();
}

// The system tab after the newcomer's walk, on the same device and server.
TEST(Walks, TheSystemTabAfterTheNewcomer) {
    const std::string dir = testsupport::makeTempDir("brevinor-system-walk");
    StandInServer server(dir);
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;

    const testsupport::ProgramRun walk = runWalk(dir + "device/", server.port(), "system.txt");
    ASSERT_EQ(0, walk.status) << walk.out;
    EXPECT_TRUE(has(walk.out, "script ended")) << walk.out;
    // The statistics (with the friend list not loaded), the friends page's two lists, accept, delete,
    // search, request, and the gift code with its three refreshes.
    EXPECT_TRUE(inOrder(sent(walk.out), {"x003", "a007", "a007", "a010", "a008", "a009", "a005", "a006",
                                         "v001", "s013", "t007", "s012"}))
        << walk.out;
    bool statistics = false;
    for (const std::string& line : linesOf(walk.out, "pop-up"))
        statistics = statistics || (has(line, "基本信息") && has(line, "比赛胜率：不可用"));
    EXPECT_TRUE(statistics) << walk.out;
    const std::vector<std::string> tips = linesOf(walk.out, "tip");
    for (const char* text : {"您已通过该好友的添加好友请求。", "删除好友成功。", "发送添加好友信息成功！",
                             "您输入的卡密无效！", "恭喜您获得骨龄卡1张、顿悟卡1张！"}) {
        bool shown = false;
        for (const std::string& line : tips) shown = shown || has(line, std::string("shown: 提示 | ") + text);
        EXPECT_TRUE(shown) << text << "\n" << walk.out;
    }
    // The first press of the effect switch turns it off: its "off" picture shows.
    const size_t press = walk.out.find("tap text 游戏音效");
    ASSERT_NE(std::string::npos, press) << walk.out;
    EXPECT_LT(press, walk.out.find("tag 1000/503/110/1101 is shown")) << walk.out;
    EXPECT_FALSE(has(walk.out, "服务器连接超时")) << walk.out;
    EXPECT_FALSE(has(walk.out, "系统异常")) << walk.out;
    EXPECT_TRUE(inOrder(linesOf(walk.out, "activity"),
                        {"displayWebView(30, 280, 660, 760, 0, \"file:///android_asset/userguide.html\")",
                         "removeWebView()"}))
        << walk.out;
    EXPECT_EQ(0, server.stop()) << server.log();
}

// The club tab after the newcomer's walk on the same device, against a server whose new clubs hold
// 2000 stored coupons: both upgrades, a sponsor claim, the transfer list with a sign and an offer
// given up, and the three scouts with their result overlays.
TEST(Walks, TheClubTabAfterTheNewcomer) {
    const std::string dir = testsupport::makeTempDir("brevinor-club-walk");
    StandInServer server(dir, {"--coupons", "2000"});
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;

    const testsupport::ProgramRun club = runWalk(dir + "device/", server.port(), "club.txt");
    ASSERT_EQ(0, club.status) << club.out;
    EXPECT_TRUE(has(club.out, "script ended")) << club.out;
    const std::vector<std::string> codes = sent(club.out);
    EXPECT_TRUE(inOrder(codes, {"s003", "s002", "x002", "x001", "s012", "s007", "s018", "s004", "s016",
                                "s004", "s007", "s004", "s007"}))
        << club.out;
    const std::vector<std::string> dialogs = linesOf(club.out, "dialog");
    bool arenaDialog = false;
    for (const std::string& line : dialogs)
        arenaDialog = arenaDialog || (has(line, "扩建球场") && has(line, "升级需花费256金币"));
    EXPECT_TRUE(arenaDialog) << club.out;
    std::vector<std::string> tipTexts;
    for (const std::string& line : linesOf(club.out, "tip")) tipTexts.push_back(line);
    for (const char* text :
         {"您的球场成功升级到2级！", "您的训练设施成功升级到2级！", "获取赞助成功，本次获得1000点金币。",
          "已成功签约成为俱乐部的一员！", "已成功从转会名单中移除！", "已加入到转会名单中！",
          "本地球探正在回程路上", "球探带回的球员已成功全部加入转会名单！"}) {
        bool found = false;
        for (const std::string& line : tipTexts) found = found || has(line, text);
        EXPECT_TRUE(found) << text << "\n" << club.out;
    }
    const std::vector<std::string> pages = linesOf(club.out, "page");
    const auto scoutPage = std::find(pages.begin(), pages.end(), "405");
    ASSERT_NE(scoutPage, pages.end()) << club.out;
    EXPECT_NE(std::find(scoutPage, pages.end(), "200"), pages.end()) << club.out;
    EXPECT_TRUE(has(club.out, "tag 206 is shown")) << club.out;
    EXPECT_TRUE(has(club.out, "tag 208 is shown")) << club.out;

    EXPECT_EQ(0, server.stop()) << server.log();
    const std::string log = server.log();
    for (const char* request :
         {"<- s004 {level=1}", "<- s004 {level=2}", "<- s004 {level=3}", "<- x002 {sps=101}"})
        EXPECT_TRUE(has(log, request)) << request << "\n" << log;
}

// The shop tab after the newcomer's walk, on the same device, against a stand-in whose new clubs
// also have veterans: an item ordered and paid, the coupon shop, an inheritance, a trip abroad and a
// replacement with its new player.
TEST(Walks, TheShopTabAfterTheNewcomer) {
    const std::string dir = testsupport::makeTempDir("brevinor-shop-walk");
    StandInServer server(dir, {"--veterans"});
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;

    const testsupport::ProgramRun shop = runWalk(dir + "device/", server.port(), "shop.txt");
    ASSERT_EQ(0, shop.status) << shop.out;
    EXPECT_TRUE(has(shop.out, "script ended")) << shop.out;
    EXPECT_TRUE(inOrder(sent(shop.out), {"i005", "p001", "s099", "t006", "s009", "p002"})) << shop.out;
    // The pop-ups and texts in the order the pages meet them.
    const std::vector<std::string> order = {
        "dialog   shown: 确定 | 取消 | 商品名称： | 10万金币 | 商品价格： | 6元",
        "order    handed over #1: productId 201, 10万金币, 6.00",
        "tip      shown: 提示 | 支付完成！",
        "dialog   shown: 球员传承",
        "tip      shown: 提示 | 传承会增加学生球员的经验值，传承后老师球员将从球队退役，确定传承？",
        "dialog   shown: 球员留学",
        "text 留学归来，球员属性得到提升。 is shown",
        "dialog   shown: 球员置换",
        "text 恭喜你，置换球员成功！ is shown"};
    size_t at = 0;
    for (const std::string& next : order) {
        const size_t found = shop.out.find(next, at);
        ASSERT_NE(std::string::npos, found) << next << "\n" << shop.out;
        at = found;
    }
    EXPECT_FALSE(has(shop.out, "服务器连接超时")) << shop.out;
    EXPECT_FALSE(has(shop.out, "系统异常")) << shop.out;
    // The order serial appears neither in the transcript nor in the server's log.
    EXPECT_TRUE(has(shop.out, "recv     p001 {\"ret\":0,\"s\":\"***\"}")) << shop.out;
    EXPECT_FALSE(has(shop.out, "BRV0")) << shop.out;
    EXPECT_FALSE(has(server.log(), "BRV0")) << server.log();
    // The server saw a catalogue's TAG, the teachers as one text, three blue players for one.
    const std::string log = server.log();
    EXPECT_TRUE(has(log, "p001 {i=201}")) << log;
    EXPECT_TRUE(has(log, "s099 {s=\"p")) << log;
    EXPECT_TRUE(has(log, "t=\"['p")) << log;
    EXPECT_TRUE(has(log, "t=1}")) << log;
    // The walk ends on the shop page.
    const std::vector<std::string> pages = linesOf(shop.out, "page");
    ASSERT_FALSE(pages.empty()) << shop.out;
    EXPECT_EQ("400", pages.back()) << shop.out;

    EXPECT_EQ(0, server.stop()) << server.log();
}

// Tutorial chapters two to four, each on a fresh device against a stand-in started with
// "--chapter N": the registration the newcomer's walk shares, then the chapter over the hub, played
// through (two, four) or skipped (three), to its end: "a011" sent and answered with N x 1000 + 1, the
// closing tip.
struct ChapterWalk {
    const char* script;
    const char* chapter;
    const char* done;  // the progress value the stand-in answers "a011" with
    std::vector<const char*> shown;
    const char* question = nullptr;  // the skip's question tip, when the walk skips
};

void PrintTo(const ChapterWalk& walk, std::ostream* out) { *out << walk.script; }

class ChapterWalks : public ::testing::TestWithParam<ChapterWalk> {};

TEST_P(ChapterWalks, PlaysTheChapterOverTheHubToItsEnd) {
    const ChapterWalk& walk = GetParam();
    const std::string dir = testsupport::makeTempDir("brevinor-chapter-walk");
    StandInServer server(dir, {"--chapter", walk.chapter});
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun run = runWalk(dir + "device/", server.port(), walk.script);
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(has(run.out, "script ended")) << run.out;
    EXPECT_TRUE(has(run.out, std::string("tag 1000/60") + walk.chapter + " is shown")) << run.out;
    for (const char* text : walk.shown)
        EXPECT_TRUE(has(run.out, std::string("text ") + text + " is shown")) << text;
    EXPECT_TRUE(has(
        run.out, "tip      shown: 提示 | 使用俱乐部中的转会名单功能查看哪些球员可以转入我们俱乐部。 | 确定"))
        << run.out;
    if (walk.question) {
        EXPECT_TRUE(has(run.out, std::string("tip      shown: 提示 | ") + walk.question + " | 确定 | 取消"))
            << run.out;
    }
    // "a011" once, without a wait, answered with the chapter done.
    const std::vector<std::string> codes = sent(run.out);
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), "a011")) << run.out;
    const size_t send = run.out.find("send     a011");
    const size_t recv = run.out.find(std::string("recv     a011 {\"ret\":0,\"s\":") + walk.done + "}");
    ASSERT_NE(std::string::npos, send) << run.out;
    ASSERT_NE(std::string::npos, recv) << run.out;
    EXPECT_LT(send, recv);
    EXPECT_FALSE(has(run.out, "服务器连接超时")) << run.out;
    EXPECT_FALSE(has(run.out, "系统异常")) << run.out;
    EXPECT_EQ(0, server.stop()) << server.log();
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, ChapterWalks,
    ::testing::Values(
        ChapterWalk{"chapter-two.txt",
                    "2",
                    "2001",
                    {"以大多数人的努力程度来说", "这叫哪门子好消息啊？！", "这不明显是好消息么？！",
                     "咳，要想成为Brevinor，先得捂着鼻子把天屎淘成天使啊。"}},
        ChapterWalk{
            "chapter-three.txt", "3", "3001", {"人生是没有次回预告的", "跳过"}, "确认跳过第三章教程？"},
        ChapterWalk{"chapter-four.txt",
                    "4",
                    "4001",
                    {"拉链要慢慢往上拉", "想在更高级联赛拿个好名次，怎么也得再有三五个这样的球员才行。"}}),
    [](const ::testing::TestParamInfo<ChapterWalk>& info) {
        const std::string name = info.param.script;
        return name == "chapter-two.txt"     ? std::string("ChapterTwo")
               : name == "chapter-three.txt" ? std::string("ChapterThree")
                                             : std::string("ChapterFour");
    });

// A league match after the newcomer's walk, on the same device and server: the league button, the
// pre-match dialog's start, a refused skip, the whole match in server-paced game time, the result
// and the hub again.
TEST(Walks, ALeagueMatchAfterTheNewcomer) {
    const std::string dir = testsupport::makeTempDir("brevinor-league-walk");
    StandInServer server(dir);
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;

    const testsupport::ProgramRun league = runWalk(dir + "device/", server.port(), "league-match.txt");
    ASSERT_EQ(0, league.status) << league.out;
    EXPECT_TRUE(has(league.out, "script ended")) << league.out;
    // In order: the request, its reply with the score, the player refresh, the match scene, the
    // whistle and the result, the hub.
    const std::vector<std::string> order = {"send     g001",
                                            "recv     g001 {",
                                            "send     t010",
                                            "scene    Scene [Matchup#1000]",
                                            "text 比赛结束 is shown",
                                            "text 比赛结果 is shown",
                                            "scene    Scene [Manage#1000]",
                                            "page     100"};
    size_t at = league.out.find("tap picture button_pve.png");
    ASSERT_NE(std::string::npos, at) << league.out;
    for (const std::string& next : order) {
        const size_t found = league.out.find(next, at);
        ASSERT_NE(std::string::npos, found) << next << "\n" << league.out;
        at = found;
    }
    const size_t reply = league.out.find("recv     g001 {");
    ASSERT_NE(std::string::npos, reply);
    const std::string replyLine = league.out.substr(reply, league.out.find('\n', reply) - reply);
    EXPECT_TRUE(has(replyLine, "\"hs\":")) << replyLine;
    EXPECT_FALSE(has(replyLine, "\"ret\"")) << replyLine;
    EXPECT_LT(league.out.find("send     t010"), league.out.find("recv     t010 ["));
    EXPECT_TRUE(has(league.out,
                    "仅VIP玩家可以使用此功能！地区联赛及以上队伍可在比赛进行20分钟后使用此功能！ is shown"))
        << league.out;
    EXPECT_FALSE(has(league.out, "服务器连接超时")) << league.out;
    EXPECT_FALSE(has(league.out, "系统异常")) << league.out;
    // One match scene, and the hub before and after it.
    const std::vector<std::string> scenes = linesOf(league.out, "scene");
    ASSERT_EQ(4u, scenes.size()) << league.out;
    EXPECT_TRUE(has(scenes[1], "Manage#1000"));
    EXPECT_TRUE(has(scenes[2], "Matchup#1000"));
    EXPECT_TRUE(has(scenes[3], "Manage#1000"));

    EXPECT_EQ(0, server.stop()) << server.log();
}

// The end of a league season on a fresh device, against a stand-in whose new clubs have won their
// first seventeen fixtures: the last match closed with "下一步", the season summary with the
// promotion's emblem and its finger, the new hub, and the next season's first match one league up.
TEST(Walks, TheSeasonsEndAndTheNextSeasonsFirstMatch) {
    const std::string dir = testsupport::makeTempDir("brevinor-season-walk");
    StandInServer server(dir, {"--won-fixtures", "17"});
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun run = runWalk(dir + "device/", server.port(), "season-end.txt");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(has(run.out, "script ended")) << run.out;
    const std::vector<std::string> order = {"send     g001",
                                            "recv     g001 {",
                                            "scene    Scene [Matchup#1000]",
                                            "text 下一步 is shown",
                                            "tap text 下一步",
                                            "send     s001",
                                            "picture club_level_up.png is shown",
                                            "tap picture finger.png",
                                            "tap text 关闭",
                                            "scene    Scene [Manage#1000]",
                                            "send     g001",
                                            "recv     g001 {",
                                            "scene    Scene [Matchup#1000]",
                                            "text 比赛结果 is shown",
                                            "scene    Scene [Manage#1000]"};
    size_t at = run.out.find("tap picture button_pve.png");
    ASSERT_NE(std::string::npos, at) << run.out;
    for (const std::string& next : order) {
        const size_t found = run.out.find(next, at);
        ASSERT_NE(std::string::npos, found) << next << "\n" << run.out;
        at = found;
    }
    // The first match ends the season in the top two with its prizes; the second ends none.
    const std::vector<std::string> replies = linesOf(run.out, "recv");
    std::vector<std::string> matches;
    for (const std::string& line : replies)
        if (line.compare(0, 4, "g001") == 0) matches.push_back(line);
    ASSERT_EQ(2u, matches.size()) << run.out;
    EXPECT_TRUE(has(matches[0], "\"l\":1,") || has(matches[0], "\"l\":2,")) << matches[0];
    EXPECT_FALSE(has(matches[0], "\"sbc\":0,")) << matches[0];
    EXPECT_TRUE(has(matches[1], "\"sbc\":0,")) << matches[1];
    // The club record after the summary names the new league.
    bool promoted = false;
    for (const std::string& line : replies)
        promoted = promoted || (line.compare(0, 4, "s001") == 0 && has(line, "\"gameLevel\":2,"));
    EXPECT_TRUE(promoted) << run.out;
    EXPECT_FALSE(has(run.out, "服务器连接超时")) << run.out;
    EXPECT_FALSE(has(run.out, "系统异常")) << run.out;
    EXPECT_EQ(0, server.stop()) << server.log();
    EXPECT_TRUE(has(server.log(), "season 0 ended in place")) << server.log();
}

// Tutorial chapter one on a fresh device against a stand-in started with "--tutorial": the chapter
// over the new club's hub, its highlight into the pre-match dialog, the first league match to its
// close, and the chapter again on the new hub after the match, to its end.
TEST(Walks, TutorialChapterOneThroughItsFirstLeagueMatch) {
    const std::string dir = testsupport::makeTempDir("brevinor-chapter-one-walk");
    StandInServer server(dir, {"--tutorial"});
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun run = runWalk(dir + "device/", server.port(), "chapter-one.txt");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(has(run.out, "script ended")) << run.out;
    // In this order: the chapter, its interlude, the match request, the match scene, the new hub with
    // the chapter again, its close-up after the match, the end.
    const std::vector<std::string> order = {"tag 1000/601 is shown",
                                            "text 三个月后… is shown",
                                            "text 电话铃声响起… is shown",
                                            "tag 103/19999 is shown",
                                            "send     g001",
                                            "recv     g001 {",
                                            "scene    Scene [Matchup#1000]",
                                            "scene    Scene [Manage#1000]",
                                            "tag 1000/601 is shown",
                                            "text （沉声）始终有个问题，为什么，是我？ is shown",
                                            "send     a011",
                                            "recv     a011 {\"ret\":0,\"s\":1001}"};
    size_t at = run.out.find("scene    Scene [Manage#1000]");
    ASSERT_NE(std::string::npos, at) << run.out;
    for (const std::string& next : order) {
        const size_t found = run.out.find(next, at);
        ASSERT_NE(std::string::npos, found) << next << "\n" << run.out;
        at = found;
    }
    const std::vector<std::string> codes = sent(run.out);
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), "a011")) << run.out;
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), "g001")) << run.out;
    EXPECT_FALSE(has(run.out, "服务器连接超时")) << run.out;
    EXPECT_FALSE(has(run.out, "系统异常")) << run.out;
    EXPECT_EQ(0, server.stop()) << server.log();
}

// The road campaign after the newcomer's walk, on the same device, against a stand-in whose clock
// stands on a Friday morning (a group round runs): the first stage, its first step won, the match to
// the whistle, the step page again on the new hub; then the home tab's group-league page of a club not
// signed up and its start refused below the third league.
TEST(Walks, TheRoadCampaignAfterTheNewcomer) {
    const std::string dir = testsupport::makeTempDir("brevinor-road-walk");
    StandInServer server(dir, {"--time", "1800000000"});  // 2027-01-15 08:00 UTC, a Friday
    ASSERT_FALSE(server.port().empty()) << server.log();
    const testsupport::ProgramRun newcomer = runWalk(dir + "device/", server.port(), "newcomer.txt");
    ASSERT_EQ(0, newcomer.status) << newcomer.out;

    const testsupport::ProgramRun road = runWalk(dir + "device/", server.port(), "road.txt");
    ASSERT_EQ(0, road.status) << road.out;
    EXPECT_TRUE(has(road.out, "script ended")) << road.out;
    // In order: the stage page, the step page, the request and its reply, the progress the win asks
    // for, the match scene, the new hub with the step page in front.
    const std::vector<std::string> order = {"page     108",
                                            "page     109",
                                            "send     g001",
                                            "recv     g001 {",
                                            "send     g006",
                                            "scene    Scene [Matchup#1000]",
                                            "scene    Scene [Manage#1000]",
                                            "page     109"};
    size_t at = road.out.find("tap picture button_road.png");
    ASSERT_NE(std::string::npos, at) << road.out;
    for (const std::string& next : order) {
        const size_t found = road.out.find(next, at);
        ASSERT_NE(std::string::npos, found) << next << "\n" << road.out;
        at = found;
    }
    // The match was the road's and won; the progress the handler asks for after it names the step.
    const size_t reply = road.out.find("recv     g001 {");
    ASSERT_NE(std::string::npos, reply);
    const size_t request = road.out.find("send     g006", reply);
    ASSERT_NE(std::string::npos, request);
    EXPECT_NE(std::string::npos, road.out.find("recv     g006 {", request)) << road.out;
    const std::string replyLine = road.out.substr(reply, road.out.find('\n', reply) - reply);
    EXPECT_FALSE(has(replyLine, "\"ret\"")) << replyLine;
    EXPECT_TRUE(has(replyLine, "\"gtn\":\"钢铁竞技\"")) << replyLine;
    const size_t progress = road.out.find("recv     g006 {", request);
    const std::string progressLine = road.out.substr(progress, road.out.find('\n', progress) - progress);
    EXPECT_TRUE(has(progressLine, "\"step\":1")) << progressLine;
    EXPECT_TRUE(has(progressLine, "\"hstage\":8")) << progressLine;
    // Then the stage page and the home page again, the group page's requests and its two texts.
    EXPECT_TRUE(inOrder(sent(road.out.substr(progress)), {"g004", "p003"})) << road.out;
    EXPECT_TRUE(has(road.out, "text 分组赛状态: 报名中 is shown")) << road.out;
    EXPECT_TRUE(has(road.out, "tip      shown: 提示 | 仅地区联赛及以上联赛俱乐部可参加分组赛！")) << road.out;
    const std::vector<std::string> pages = linesOf(road.out, "page");
    ASSERT_FALSE(pages.empty()) << road.out;
    EXPECT_EQ("100", pages.back()) << road.out;
    EXPECT_FALSE(has(road.out, "服务器连接超时")) << road.out;
    EXPECT_FALSE(has(road.out, "系统异常")) << road.out;

    EXPECT_EQ(0, server.stop()) << server.log();
    EXPECT_TRUE(has(server.log(), "<- g001 {")) << server.log();
}

}  // namespace
