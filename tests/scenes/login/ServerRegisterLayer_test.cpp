// The club-creation screen: the name rules, the flag picker, the "i004" body and results, and the
// game-server login that follows a created club.
#include "scenes/login/ServerRegisterLayer.h"

#include <string>
#include <vector>

#include "Classes/Util/UtilInfo.h"
#include "app/AppMain.h"
#include "data/ConfigDao.h"
#include "data/GameServer.h"
#include "data/GameServerDao.h"
#include "scenes/login/ServerLoginLayer.h"
#include "tests/scenes/login/LoginFixture.h"

namespace logintest {
namespace {

// Drives the club-creation form as a player would, on a login scene with scripted server replies.
// Most tests start from openForm, which walks to the form; fill types the two names, and submit
// sends them and runs the frames in which the reply is read. What is then checked is the tip, the
// overlay and the requests the server recorded. The replies and stored settings have to be in
// place before the scene starts or the button is tapped, since both send requests.
class ServerRegisterLayerTest : public LoginSceneTest {
protected:
    // The screen on the login scene of a device whose account has no club on 2001 yet.
    void openForm() {
        answerWalk();
        ConfigDao::setBool("isLogined", true);
        ConfigDao::setString("userId", "42");
        startLoginScene();
        settle();
        ASSERT_TRUE(driver->tapText("开始游戏"));
        runFor(0.1);
        ASSERT_NE(nullptr, form());
    }
    // Looks the form up afresh at each call, so the result is null once the form has left the
    // scene or when another type of node holds the tag.
    ServerRegisterLayer* form() const {
        return dynamic_cast<ServerRegisterLayer*>(sceneChild(Login::kServerRegisterTag));
    }
    // "开始游戏" and the reply check of "i004" with what it sends.
    void submit() {
        // The first settle lets the "i004" reply arrive, the half second lets the scene's periodic
        // check pick it up, and the second settle delivers the requests that follow from it.
        ASSERT_TRUE(driver->tapText("开始游戏"));
        settle();
        runFor(0.5);
        settle();
    }
    // Typing replaces what a box held. The rule table relies on this: its row with an empty
    // nickname comes after rows that had typed one.
    void fill(const std::string& club, const std::string& nick) {
        type(form()->getClubNameBox(), club);
        type(form()->getNickNameBox(), nick);
    }
};

// The club name is judged before the nickname: the first row leaves both empty and expects the
// club's tip alone.
TEST_F(ServerRegisterLayerTest, NameRulesInOrder) {
    openForm();
    struct Case {
        const char* club;
        const char* nick;
        const char* tip;  // null: the form passes
    };
    // The rule looks at the kind of character as well as the length: "FC国安" is four long and "国安1"
    // three, yet both fail. One and seven ideographs fail, two and six pass. The passing row
    // stands last because it sends a request and leaves the overlay up.
    const Case cases[] = {
        {"", "", "请输入俱乐部名称！"},
        {"国", "老王", "俱乐部名称应为2-6个汉字！"},
        {"北京国安足球俱", "老王", "俱乐部名称应为2-6个汉字！"},  // seven
        {"FC国安", "老王", "俱乐部名称应为2-6个汉字！"},
        {"国 安", "老王", "俱乐部名称应为2-6个汉字！"},
        {"国安1", "老王", "俱乐部名称应为2-6个汉字！"},
        {"国安", "", "请输入玩家昵称！"},
        {"国安", "王", "玩家昵称应为2-6个汉字！"},
        {"国安", "Wang", "玩家昵称应为2-6个汉字！"},
        {"国安", "老王老王老王老", "玩家昵称应为2-6个汉字！"},
        {"北京国安足球", "老王", nullptr},  // six ideographs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.club) + " / " + c.nick);
        fill(c.club, c.nick);
        ASSERT_TRUE(driver->tapText("开始游戏"));
        if (c.tip) {
            EXPECT_EQ(c.tip, onlyTip());
            // onlyTip expects a single tip, so the one just read must go before the next row
            // raises its own.
            closeTips();
        } else {
            EXPECT_TRUE(tipTexts().empty());
            EXPECT_TRUE(overlayUp());
        }
    }
    settle();
    // Eleven rows were submitted and one request went out, so the ten refused rows never reached
    // the server.
    EXPECT_EQ(1u, countOf("i004"));
    // The boxes take 20 characters; longer typing is cut.
    EXPECT_EQ(20, form()->getClubNameBox()->getMaxLength());
    EXPECT_EQ(20, form()->getNickNameBox()->getMaxLength());
}

TEST_F(ServerRegisterLayerTest, TheChosenFlagGoesWithTheRequest) {
    openForm();
    ui::Button* flag = form()->getFlagButton();
    // The starting flag is pinned to a range and not to a number, so the later checks compare with
    // this saved tag. Tag and picture go together: tag 7 would mean "flag/7.png".
    const int initial = flag->getTag();
    EXPECT_GE(initial, 1);
    EXPECT_LE(initial, 30);
    EXPECT_EQ("flag/" + std::to_string(initial) + ".png", flag->getNormalTexture());

    // The picker's "确定" without a choice keeps the flag.
    ASSERT_TRUE(driver->tap(flag));
    ASSERT_NE(nullptr, form()->getFlagPicker());
    EXPECT_EQ(2, form()->getFlagPicker()->getZOrder());
    ASSERT_TRUE(driver->tapText("确定"));
    EXPECT_EQ(nullptr, form()->getFlagPicker());
    EXPECT_EQ(initial, flag->getTag());

    // A visible cell chosen by a tap.
    ASSERT_TRUE(driver->tap(flag));
    engine::Node* second = nullptr;
    testsupport::ScreenDriver::visit(form()->getFlagPicker(), [&](engine::Node* node, int) {
        if (dynamic_cast<ui::Button*>(node) && node->getTag() == 2) second = node;
    });
    ASSERT_TRUE(driver->tap(second));
    EXPECT_EQ(nullptr, form()->getFlagPicker());
    EXPECT_EQ(2, flag->getTag());
    EXPECT_EQ("flag/2.png", flag->getNormalTexture());

    // Cell 17 (index 16) of the picker's data source.
    ASSERT_TRUE(driver->tap(flag));
    // Indices count from 0 and flags from 1, so index 16 holds flag 17. Asking the data source
    // directly works without scrolling the cell into view.
    engine::Node* cell = form()->gridviewDataSource(nullptr, 16);
    ASSERT_EQ(1u, cell->getChildrenCount());
    engine::Node* seventeen = cell->getChildren()[0];
    EXPECT_EQ(17, seventeen->getTag());
    EXPECT_EQ("flag/17.png", seventeen->getPictureName());
    // Does by a direct call what a tap on the cell does: the flag's number is taken over and the
    // picker closes.
    form()->setFlag(seventeen);
    EXPECT_EQ(nullptr, form()->getFlagPicker());
    EXPECT_EQ(17, flag->getTag());
    EXPECT_EQ("flag/17.png", flag->getNormalTexture());

    fill("国安", "老王");
    server->replyOnceTo("i004",
                        testsupport::replies::whole(testsupport::replies::rawLine("i004", R"({"ret":1})")));
    ASSERT_TRUE(driver->tapText("开始游戏"));
    settle();
    // The whole body is compared as text, so key order and value types count too: the userId
    // stored as the string "42" goes out as the number 42, while dpi stays a string.
    EXPECT_EQ(
        "{\"channelID\":200,\"clubName\":\"国安\",\"device\":\"host-phone\",\"dpi\":\"320\",\"flagid\":17,"
        "\"nickName\":\"老王\",\"os\":\"4.4.2\",\"uniqueCode\":\"device-1\",\"userid\":42}",
        bodyOf("i004"));
}

TEST_F(ServerRegisterLayerTest, RefusedNamesAndOtherResults) {
    openForm();
    struct Case {
        int ret;
        const char* tip;
    };
    const Case cases[] = {
        {1, "该俱乐部名称已被注册，请更换！"},
        {91, "俱乐部名称中包含敏感字符，请更换！"},
        {92, "昵称中包含敏感字符，请更换！"},
        {3, "系统异常！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // The scripted reply serves one request, so each row sets its own before it taps.
        server->replyOnceTo("i004", testsupport::replies::whole(standInLine("i004", retBody(c.ret))));
        fill("国安", "老王");
        ASSERT_TRUE(driver->tapText("开始游戏"));
        settle();
        runFor(0.5);
        EXPECT_EQ(c.tip, onlyTip());
        // The overlay has to be down again, or the next row could not use the form.
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ("国安", form()->getClubNameBox()->getText());  // the form keeps what was typed
        closeTips();
    }
    EXPECT_EQ(0u, countOf("i005"));
}

TEST_F(ServerRegisterLayerTest, ACreatedClubLogsInAndTheLoginLayerRunsTheChain) {
    openForm();
    fill("国安", "老王");
    submit();
    const std::vector<std::string> after = codesAfter("i004");
    // Guards the begin() + 2 below, which would run past the end of a shorter list.
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{"i005", "i003"}),
              std::vector<std::string>(after.begin(), after.begin() + 2));
    EXPECT_EQ("{\"groupid\":200,\"uniqueCode\":\"device-1\",\"uuid\":\"uuid-new\"}", bodyOf("i005"));
    EXPECT_EQ("uuid-new", json::getString(status, "uuid"));
    EXPECT_EQ("uuid-new", ConfigDao::getStringForKey("uuid"));
    // A first sign-in: the panel hides the form, then the chain goes on to the hub.
    ASSERT_TRUE(runUntil([&] { return sceneChild(Login::kSignLayoutTag) != nullptr; }, 3));
    // The form is hidden, not removed: it must still be found here and show again once the panel
    // is confirmed.
    EXPECT_FALSE(form()->isVisible());
    ASSERT_TRUE(driver->tapText("确认领取"));
    EXPECT_TRUE(form()->isVisible());
    runFor(1.5);
    appmain::notificationDone();  // the player closes the notices
    ASSERT_TRUE(runUntil([&] { return switches == 1; }, 5));
}

TEST_F(ServerRegisterLayerTest, AnUnknownVersionIsAskedForWithTheClubLogin) {
    answerWalk();
    // Comes after answerWalk and before the scene starts, so that it covers the launch's "i001"
    // alone; the second one, sent after the club login, gets the usual answer.
    server->replyOnceTo("i001", {});  // the launch's version request goes unanswered
    ConfigDao::setBool("isLogined", true);
    startLoginScene();
    settle();
    ASSERT_EQ(0, versionCheck);
    ASSERT_TRUE(driver->tapText("开始游戏"));
    runFor(0.1);
    ASSERT_NE(nullptr, form());
    fill("国安", "老王");
    submit();
    std::vector<std::string> codes = requestCodes();
    ASSERT_GE(codes.size(), 6u);
    // With the version still unknown, "i001" slips in between "i005" and "i003"; in the test above
    // "i003" follows "i005" directly.
    EXPECT_EQ((std::vector<std::string>{"i001", "i007", "i004", "i005", "i001", "i003"}),
              std::vector<std::string>(codes.begin(), codes.begin() + 6));
    ASSERT_TRUE(runUntil([&] { return sceneChild(Login::kSignLayoutTag) != nullptr; }, 3));
    EXPECT_EQ(1, versionCheck);
    EXPECT_EQ(nullptr, sceneChild(popup::kNoticeTag));  // never a false "too old"
}

TEST_F(ServerRegisterLayerTest, BackReturnsToTheServerScreen) {
    openForm();
    ASSERT_TRUE(driver->tapText("返回"));
    runFor(0.1);
    EXPECT_EQ(nullptr, form());
    EXPECT_NE(nullptr, dynamic_cast<ServerLoginLayer*>(sceneChild(Login::kServerLoginTag)));

    ASSERT_TRUE(driver->tapText("开始游戏"));
    runFor(0.1);
    ASSERT_NE(nullptr, form());
    // Cleared after the form is open, with two valid names typed, so the missing device code is
    // the one thing left to stop the request.
    uniqueCode.clear();
    fill("国安", "老王");
    ASSERT_TRUE(driver->tapText("开始游戏"));
    EXPECT_EQ("未取到设备信息！", onlyTip());
    EXPECT_EQ(0u, countOf("i004"));
}

}  // namespace
}  // namespace logintest
