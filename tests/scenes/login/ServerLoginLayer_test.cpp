// The game-server screen: the server view and list with their status texts and colours, the switch to
// another server and its timeline, the start with and without a game account, and the account logout.
#include "scenes/login/ServerLoginLayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Util/UtilExitTipLayer.h"
#include "data/ConfigDao.h"
#include "data/GameAccount.h"
#include "data/GameAccountDao.h"
#include "data/GameServer.h"
#include "data/GameServerDao.h"
#include "platform/engine/Menu.h"
#include "scenes/login/LoginLayer.h"
#include "scenes/login/ServerRegisterLayer.h"
#include "tests/scenes/login/LoginFixture.h"

namespace logintest {
namespace {

// Fixture that fills the server and account tables through the DAOs and puts the screen on a bare
// scene, so each test picks the state the screen reads when it is built. Tests that need the full
// login chain call startLoginScene() instead of showScreen(). The helpers look things up again on
// each call, because taps and rebuilds replace the screen and its rows.
class ServerLoginLayerTest : public LoginSceneTest {
protected:
    // The parameter hides the global serverStatus: here it is the stored status of the row, while
    // the global says whether the link is up. As the tests show, 0 reads 推荐, 1 正常, 2 繁忙, 4 离线, and
    // 3 refuses new registrations. The default port matters only where a test makes the link
    // follow this table.
    static void addServer(int id, const std::string& name, int serverStatus, int port = 9999) {
        GameServer server;
        server.serverId = id;
        server.name = name;
        server.ip = "127.0.0.1";
        server.port = port;
        server.status = serverStatus;
        GameServerDao::saveGameServer(&server);
    }
    // An account row for the current server decides the start: with one the screen logs in,
    // without one it leads to registration.
    static void addAccount(int serverId, const std::string& uuid) {
        GameAccount account;
        account.uuid = uuid;
        account.serverId = serverId;
        GameAccountDao::saveGameAccount(&account);
    }
    // The screen alone on a scene (no login layer: for the views and the switch).
    ServerLoginLayer* showScreen() {
        engine::Scene* scene = engine::Scene::create();
        driver->run(scene);
        // With 0 here the account switch ignores its tap, as the logout test checks.
        RET["notificationDone"] = 1;  // as the login layer leaves it
        ServerLoginLayer* screen = ServerLoginLayer::create();
        // The tag has to equal Login::kServerLoginTag, or screen() returns null and rows() comes
        // back empty.
        scene->addChild(screen, 0, 3200);
        return screen;
    }
    ServerLoginLayer* screen() const {
        return dynamic_cast<ServerLoginLayer*>(sceneChild(Login::kServerLoginTag));
    }
    // The list rows' menu items, in order.
    std::vector<engine::MenuItemLabel*> rows() const {
        // Empty while the list is closed, so tests open it and check the size before indexing. The
        // pointers belong to the list view; fetch them again after a tap or a rebuild.
        std::vector<engine::MenuItemLabel*> items;
        if (!screen() || !screen()->getServerListView()) return items;
        testsupport::ScreenDriver::visit(screen()->getServerListView(), [&](engine::Node* node, int) {
            if (auto* item = dynamic_cast<engine::MenuItemLabel*>(node)) items.push_back(item);
        });
        return items;
    }
    static std::string textOf(engine::MenuItemLabel* item) { return item->getLabel()->getDescriptionText(); }
    static engine::Color3B colourOf(engine::MenuItemLabel* item) { return item->getLabel()->getColor(); }
};

// With no rows the screen falls back to server 2001. Tapping that entry gives a tip and leaves the
// server view in place instead of opening an empty list, yet the start button stays enabled as
// long as the link is up.
TEST_F(ServerLoginLayerTest, AnEmptyServerTableShowsTheDefaultServerOffline) {
    ServerLoginLayer* view = showScreen();
    EXPECT_EQ(2001, view->getCurrentServerId());
    EXPECT_NE(nullptr, driver->findByText("公测1服 电信  离线"));
    EXPECT_TRUE(view->getStartButton()->isEnabled());
    ASSERT_TRUE(driver->tapText("公测1服 电信  离线"));
    EXPECT_EQ("此服务器已离线，请稍后重试。", onlyTip());
    EXPECT_NE(nullptr, view->getServerView());
    EXPECT_EQ(nullptr, view->getServerListView());

    // With the link down the status is unknown and the start button is off.
    driver->scene()->removeAllChildren();
    // The flag is changed before the screen is built again, since the text and the button state
    // checked below are those of a new screen.
    serverStatus = false;
    view = showScreen();
    EXPECT_NE(nullptr, driver->findByText("公测1服 电信  未知"));
    EXPECT_FALSE(view->getStartButton()->isEnabled());
}

// The same stored status can read differently in the two places: server 2002 with status 4 is 未知
// in the view but 离线 in the list.
TEST_F(ServerLoginLayerTest, StatusTextsAndColoursOfTheViewAndTheList) {
    addServer(2001, "一服", 0);
    addServer(2002, "二服", 4);
    addServer(2003, "三服", 2);
    GameServerDao::updateCurrentServer(2002);
    showScreen();
    EXPECT_NE(nullptr, driver->findByText("二服  未知"));  // an offline current server reads unknown
    ASSERT_TRUE(driver->tapText("二服  未知"));
    std::vector<engine::MenuItemLabel*> list = rows();
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("一服  推荐", textOf(list[0]));
    EXPECT_EQ("二服  离线", textOf(list[1]));
    EXPECT_EQ("三服  繁忙", textOf(list[2]));
    EXPECT_EQ(engine::Color3B(0, 255, 0), colourOf(list[0]));
    EXPECT_EQ(engine::Color3B(180, 180, 180), colourOf(list[1]));
    EXPECT_EQ(engine::Color3B(255, 255, 255), colourOf(list[2]));
    // The tag is the server id, not the row's position.
    EXPECT_EQ(2001, list[0]->getTag());
    // The view and the list replace each other; only one exists at a time.
    EXPECT_EQ(nullptr, screen()->getServerView());

    // Link down: every row unknown, none coloured.
    driver->scene()->removeAllChildren();
    serverStatus = false;
    showScreen();
    // 2002 is still the current server, because the choice lives in the table and outlasts the
    // removed screen.
    ASSERT_TRUE(driver->tapText("二服  未知"));
    list = rows();
    ASSERT_EQ(3u, list.size());
    for (engine::MenuItemLabel* row : list) {
        EXPECT_NE(std::string::npos, textOf(row).find("  未知")) << textOf(row);
        EXPECT_EQ(engine::Color3B(255, 255, 255), colourOf(row));
    }
}

// Follows the switch in time: at the tap the old server is left and the new choice stored; one
// second later the overlay goes, the view returns and the list is requested.
TEST_F(ServerLoginLayerTest, SwitchingLeavesTheServerThenAsksForTheListOneSecondLater) {
    answerWalk();
    addServer(2001, "一服", 0);
    addServer(2002, "二服", 1);
    // A login line kept from the previous account. If the switch left it in place, the new
    // connection could log in with the old uuid.
    status["i005"] = "{\"groupid\":200,\"uniqueCode\":\"device-1\",\"uuid\":\"old\"}\n";
    ServerLoginLayer* view = showScreen();
    ASSERT_TRUE(driver->tapText("一服  推荐"));
    ASSERT_EQ(2u, rows().size());
    ASSERT_TRUE(driver->tap(rows()[1]));
    ASSERT_TRUE(server->waitForRequests(1));
    // The goodbye still reaches the old server although the socket is closed by the time the next
    // lines look.
    EXPECT_EQ((std::vector<std::string>{"i999"}), requestCodes());
    EXPECT_FALSE(SocketManager::getInstance()->isConnected());
    EXPECT_FALSE(serverStatus);
    EXPECT_EQ("", json::getString(status, "i005"));  // no re-login as the previous account
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(2002, view->getCurrentServerId());
    std::optional<GameServer> current = GameServerDao::getCurrentServer();
    ASSERT_TRUE(current);
    EXPECT_EQ(2002, current->serverId);

    // 0.9 s stays short of the one-second delay, and the 0.2 s further down crosses it at 1.1 s.
    runFor(0.9);
    EXPECT_EQ(1u, requests().size());
    EXPECT_TRUE(overlayUp());
    runFor(0.2);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(nullptr, view->getServerListView());
    ASSERT_NE(nullptr, view->getStartButton());
    EXPECT_TRUE(view->getStartButton()->isEnabled());
    EXPECT_NE(nullptr, driver->findByText("二服  正常"));
    settle();
    // The version was not known: it is asked for with the list, on a new connection.
    EXPECT_EQ((std::vector<std::string>{"i999", "i001", "i007"}), requestCodes());
    EXPECT_EQ(0, RET["i007"]);  // the new list is in
    // The first connection is the fixture's own, the second the one opened after the switch.
    EXPECT_EQ(2u, server->connectionCount());
    // Checked again because the reconnect must not bring the old login line back.
    EXPECT_EQ("", json::getString(status, "i005"));
}

// Requests still queued for the old server have to be dropped at the switch, otherwise the next
// connection would deliver them to the new one.
TEST_F(ServerLoginLayerTest, ALineLeftWaitingByADroppedLinkNeverReachesTheChosenServer) {
    answerWalk();
    addServer(2001, "一服", 0);
    addServer(2002, "二服", 1);
    showScreen();
    // The server drops the link while a request still waits to be written.
    SocketManager* link = SocketManager::getInstance();
    // Queued and then cut off without running a frame in between, so the line is still unsent; the
    // queue size of 1 below confirms it.
    link->sendMessage("", "a001");
    ASSERT_TRUE(server->closeConnection());
    ASSERT_TRUE(runUntil([link] { return !link->isConnected(); }, 1));
    ASSERT_EQ(1u, link->sendListSize());

    ASSERT_TRUE(driver->tapText("一服  推荐"));
    ASSERT_TRUE(driver->tap(rows()[1]));
    runFor(1.1);
    settle();
    // Neither a001 nor i999 appears: the queued line was discarded, and with the link already down
    // no goodbye could be delivered.
    EXPECT_EQ((std::vector<std::string>{"i001", "i007"}), requestCodes());
    EXPECT_EQ(2u, server->connectionCount());
    EXPECT_EQ(0, RET["i007"]);
}

// The first server accepts no connection, so the switch happens while a connect is pending. That
// attempt must end at the tap, or the link would stay tied to the server just left.
TEST_F(ServerLoginLayerTest, AConnectUnderWayToTheServerLeftIsGivenUpForTheChosenOne) {
    answerWalk();
    testsupport::GameServerDouble unanswering(testsupport::GameServerDouble::Mode::NeverAnswer);
    addServer(2001, "一服", 0, unanswering.port());
    addServer(2002, "二服", 1, server->port());
    SocketManager* link = SocketManager::getInstance();
    // The link goes to the current server of the table, as the game sets it up.
    link->setCurrentServerProvider([]() -> std::optional<ServerAddress> {
        std::optional<GameServer> current = GameServerDao::getCurrentServer();
        if (!current) return std::nullopt;
        return ServerAddress{current->ip, current->port};
    });
    // Drops the fixture's connection so that the next message has to connect through the provider
    // just set.
    link->closeSocket();
    ServerLoginLayer* view = showScreen();
    link->sendMessage("", "i001");  // a connect to the first server that does not end
    ASSERT_TRUE(link->isConnecting());

    ASSERT_TRUE(driver->tapText("一服  推荐"));
    ASSERT_TRUE(driver->tap(rows()[1]));
    // No frame has run since the tap, so the attempt is given up within the tap itself and not
    // after the one-second delay.
    EXPECT_FALSE(link->isConnecting());
    runFor(1.1);
    settle();
    EXPECT_EQ(2002, view->getCurrentServerId());
    EXPECT_TRUE(link->isConnected());
    // The i001 queued for the first server is not sent in addition: the chosen server sees it
    // once.
    EXPECT_EQ((std::vector<std::string>{"i001", "i007"}), requestCodes());
    EXPECT_EQ(2u, server->connectionCount());
    EXPECT_EQ(0, RET["i007"]);
    // The first server starts accepting only now. A connect attempt still alive in the background
    // would show up as a connection within the next half second.
    ASSERT_TRUE(unanswering.startAnswering());
    runFor(0.5);
    EXPECT_EQ(0u, unanswering.connectionCount());
}

// Three outcomes without an account: registration closed, link down, and the change to the
// register screen.
TEST_F(ServerLoginLayerTest, StartingWithoutAGameAccount) {
    addServer(2001, "一服", 3);
    addServer(2002, "二服", 0);
    // A known, accepted version, so the start goes straight to the server checks.
    versionCheck = 1;
    showScreen();
    ASSERT_TRUE(driver->tapText("开始游戏"));
    EXPECT_EQ("此服务器已关闭注册，请更换服务器。", onlyTip());
    closeTips();

    // The screen is not rebuilt here, so the start reads the flag at the tap. Status 3 still
    // holds, which shows that the offline tip comes before the closed-registration one.
    serverStatus = false;
    ASSERT_TRUE(driver->tapText("开始游戏"));
    EXPECT_EQ("此服务器已离线，请更换服务器。", onlyTip());
    closeTips();
    EXPECT_NE(nullptr, screen());

    serverStatus = true;
    GameServerDao::updateCurrentServer(2002);
    // A new screen is needed to pick up the current server just changed in the table.
    driver->scene()->removeAllChildren();
    showScreen();
    ASSERT_TRUE(driver->tapText("开始游戏"));
    runFor(0.1);
    EXPECT_EQ(nullptr, screen());
    EXPECT_NE(nullptr, dynamic_cast<ServerRegisterLayer*>(sceneChild(Login::kServerRegisterTag)));
    EXPECT_TRUE(tipTexts().empty());
}

TEST_F(ServerLoginLayerTest, AClientTooOldCannotStart) {
    addServer(2001, "一服", 0);
    // With an account the start would send a login, so the empty request list below proves that
    // the version check comes first.
    addAccount(2001, kAccountUuid);
    versionCheck = 2;
    showScreen();
    ASSERT_TRUE(driver->tapText("开始游戏"));
    EXPECT_NE(nullptr, dynamic_cast<UtilExitTipLayer*>(sceneChild(popup::kNoticeTag)));
    settle();
    EXPECT_TRUE(requests().empty());
}

TEST_F(ServerLoginLayerTest, AnUnknownVersionIsAskedForAndAwaitedAtTheStart) {
    answerWalk();
    // Only the first i001 is swallowed; the second, sent at the start, gets the normal reply.
    server->replyOnceTo("i001", {});  // the launch's version request goes unanswered
    ConfigDao::setBool("isLogined", true);
    addAccount(2001, kAccountUuid);
    // Marks the sign-in as already shown, so no panel waits for a button and the chain can reach
    // the hub by itself.
    ConfigDao::setInt(std::string("signInTime_") + kAccountUuid, 1);
    startLoginScene();
    settle();
    ASSERT_EQ(0, versionCheck);
    ASSERT_TRUE(driver->tapText("开始游戏"));
    settle();
    std::vector<std::string> codes = requestCodes();
    ASSERT_GE(codes.size(), 5u);
    // The first two codes belong to the launch. The start then sends i005 and asks for the version
    // again, and i003 follows those two.
    EXPECT_EQ((std::vector<std::string>{"i001", "i007", "i005", "i001", "i003"}),
              std::vector<std::string>(codes.begin(), codes.begin() + 5));
    // The login is not taken for "too old": the chain goes on to the start-up data and the hub.
    ASSERT_TRUE(runUntil([&] { return switches == 1; }, 5));
    EXPECT_EQ(1, versionCheck);
    EXPECT_EQ(nullptr, sceneChild(popup::kNoticeTag));
}

TEST_F(ServerLoginLayerTest, LoggingOutForgetsTheAccountAndShowsTheForm) {
    addServer(2001, "一服", 0);
    addAccount(2001, kAccountUuid);
    ConfigDao::setBool("isLogined", true);
    ConfigDao::setString("userId", "42");
    status["i005"] = "{\"uuid\":\"x\"}\n";
    showScreen();

    // While the notices are not done the tap does nothing, not even a question.
    RET["notificationDone"] = 0;
    ASSERT_TRUE(driver->tapText("切换账号"));
    EXPECT_TRUE(tipTexts().empty());
    RET["notificationDone"] = 1;

    ASSERT_TRUE(driver->tapText("切换账号"));
    EXPECT_EQ("是否注销本账号？", onlyTip());
    ASSERT_TRUE(driver->tapText("取消"));
    EXPECT_TRUE(tipTexts().empty());
    // Cancelling leaves the login as it was; the tap below asks again and confirms.
    EXPECT_TRUE(ConfigDao::getBoolForKey("isLogined"));

    ASSERT_TRUE(driver->tapText("切换账号"));
    ASSERT_TRUE(driver->tapText("确定"));
    runFor(0.1);
    EXPECT_TRUE(tipTexts().empty());
    EXPECT_EQ(nullptr, screen());
    LoginLayer* form = nullptr;
    // Searched by type among the scene's children, since without a login layer the form is placed
    // directly on the scene.
    for (engine::Node* child : driver->scene()->getChildren())
        if (auto* layer = dynamic_cast<LoginLayer*>(child)) form = layer;
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(10, form->getZOrder());
    EXPECT_FALSE(ConfigDao::getBoolForKey("isLogined"));
    EXPECT_EQ("", ConfigDao::getStringForKey("userId"));
    EXPECT_FALSE(GameAccountDao::getGameAccountByServerId(2001));
    // The kept login line goes together with the account row, so a later reconnect has nothing to
    // log the old account in with.
    EXPECT_EQ("", json::getString(status, "i005"));
}

}  // namespace
}  // namespace logintest
