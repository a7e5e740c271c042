// The newcomer's walk end to end on the game-server double: the logos, registration of an e-mail
// account, the server screen, club creation, the game-server login, the start-up data, the daily
// sign-in and the notices, and then the hub's home tab with the club's counters on the top bar.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Util/PageKit/HubTags.h"
#include "app/AppMain.h"
#include "scenes/hub/Manage.h"
#include "scenes/hub/ManageMainLayer.h"
#include "scenes/login/Login.h"
#include "scenes/login/ServerLoginLayer.h"
#include "scenes/login/ServerRegisterLayer.h"
#include "tests/scenes/login/LoginFixture.h"
#include "tests/support/ScenePicture.h"

namespace {

std::vector<ui::EditBox*> editBoxes(engine::Node* root) {
    std::vector<ui::EditBox*> boxes;
    testsupport::ScreenDriver::visit(root, [&](engine::Node* node, int) {
        if (auto* box = dynamic_cast<ui::EditBox*>(node)) boxes.push_back(box);
    });
    return boxes;
}

}  // namespace

class NewcomerWalkTest : public logintest::LoginSceneTest {
protected:
    void SetUp() override {
        LoginSceneTest::SetUp();
        // The real hub after the login, not the fixture's counting stand-in.
        Login::setNextSceneFactory(nullptr);
    }
    Manage* hubLayer() const { return dynamic_cast<Manage*>(sceneChild(hub::kHubLayerTag)); }
};

TEST_F(NewcomerWalkTest, EndsOnTheHomeTabWithTheClubsCounters) {
    answerWalk(0, 7);
    // A new account has no club on any server yet.
    answer("i006", standin::accountLoginReply(0, 42, {}));
    // The markers are answered once; the markers the client sends back get a plain result (a
    // milestone reply to every "a015" would make the client answer it again without end).
    server->replyTo("a015", testsupport::replies::whole(standin::retLine("a015", 0)));
    server->replyOnceTo("a015",
                        testsupport::replies::whole(standInLine("a015", standin::milestoneReply(0, ""))));
    startLoginScene();
    settle();

    std::vector<ui::EditBox*> boxes = editBoxes(driver->scene());
    ASSERT_EQ(boxes.size(), 2u);
    type(boxes[0], "newcomer@example.com");
    type(boxes[1], "secret77");
    ASSERT_TRUE(driver->tapText("注　册"));
    ASSERT_TRUE(runUntil([&] { return sceneChild(Login::kServerLoginTag) != nullptr; }, 8));
    settle();

    auto* servers = dynamic_cast<ServerLoginLayer*>(sceneChild(Login::kServerLoginTag));
    ASSERT_NE(servers, nullptr);
    ASSERT_TRUE(driver->tap(servers->getStartButton()));
    ASSERT_TRUE(runUntil([&] { return sceneChild(Login::kServerRegisterTag) != nullptr; }, 8));
    auto* creation = dynamic_cast<ServerRegisterLayer*>(sceneChild(Login::kServerRegisterTag));
    ASSERT_NE(creation, nullptr);
    type(creation->getClubNameBox(), "远航之星");
    type(creation->getNickNameBox(), "新经理");
    ASSERT_TRUE(driver->tap(driver->findByText("开始游戏", creation)));

    // The daily sign-in, then the notices; the hub comes once the player closes them.
    ASSERT_TRUE(runUntil([&] { return driver->findByText("确认领取") != nullptr; }, 15));
    ASSERT_TRUE(driver->tapText("确认领取"));
    runFor(1.5);
    appmain::notificationDone();
    ASSERT_TRUE(runUntil([&] { return hubLayer() != nullptr; }, 5));
    runFor(2.0);

    Manage* layer = hubLayer();
    ASSERT_NE(layer, nullptr);
    auto* home = dynamic_cast<ManageMainLayer*>(layer->getChildByTag(hub::kHomePage));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(nowLayer, hub::kHomePage);
    EXPECT_EQ(layer->getMoneyLabel()->getString(), std::to_string(club.money));
    EXPECT_EQ(layer->getCashLabel()->getString(), std::to_string(club.cash * 10));
    EXPECT_EQ(layer->getApLabel()->getString(),
              std::to_string(club.actionPoint) + "/" + std::to_string(club.actionPointMax));
    EXPECT_NE(driver->findByText(club.clubName), nullptr);
    // The tab bar and the top-bar area take touches.
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(layer->getChildByTag(hub::kMenuBarTag))->isTouchEnabled());
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(layer->getChildByTag(hub::kTopBarAreaTag))->isTouchEnabled());

    const std::string path = dir + "newcomer-hub.png";
    ASSERT_TRUE(testsupport::savePicture(path));
    const render::Image saved = testsupport::readPicture(path);
    ASSERT_EQ(saved.width, 720);
    ASSERT_EQ(saved.height, 1200);
    testsupport::expectPictured(layer->getMoneyLabel(), saved);
    testsupport::expectPictured(driver->findByText(club.clubName), saved);
    // The tab bar's highlight is drawn from the sheets loaded at launch.
    testsupport::expectPictured(driver->find({hub::kHubLayerTag, hub::kMenuBarTag, hub::kHighlightTag}),
                                saved, 0.3, 0);
}
