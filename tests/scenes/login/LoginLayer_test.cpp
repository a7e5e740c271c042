// The e-mail account form: the order and texts of its checks, the account requests with the password's
// digest, registration followed by the login, and the results of "i006" and "i002".
#include "scenes/login/LoginLayer.h"

#include <string>
#include <vector>

#include "Classes/Util/UtilExitTipLayer.h"
#include "app/Md5.h"
#include "data/ConfigDao.h"
#include "platform/engine/AudioEngine.h"
#include "scenes/login/ServerLoginLayer.h"
#include "tests/scenes/login/LoginFixture.h"

namespace logintest {
namespace {

constexpr const char* kEmail = "player@example.com";
constexpr const char* kPassword = "s3cret-pass";

class LoginLayerTest : public LoginSceneTest {
protected:
    // The account form after the logos, with the version and the server list in.
    void openForm() {
        // The walk's answers must already be set with answerWalk(), because the launch requests go
        // out while these frames run.
        startLoginScene();
        settle();
        ASSERT_NE(nullptr, form());
    }
    LoginLayer* form() const {
        // Searches the login node's own children by type, so it gives null both before the form is
        // up and once the server screen has replaced it; tests use that null to see that the form
        // is gone.
        if (!login()) return nullptr;
        for (engine::Node* child : login()->getChildren())
            if (auto* layer = dynamic_cast<LoginLayer*>(child)) return layer;
        return nullptr;
    }
    // Sets the whole text of both boxes directly, so a second call replaces what an earlier case
    // left in them.
    void fill(const std::string& email, const std::string& password) {
        type(form()->getEmailBox(), email);
        type(form()->getPasswordBox(), password);
    }
    // A running total over the played-effects list, which is not cleared here. Tests take the
    // count before a tap and compare the difference.
    static size_t clicks() {
        size_t n = 0;
        for (const std::string& effect : engine::AudioEngine::getInstance()->getPlayedEffects())
            n += effect == "sound/click.mp3";
        return n;
    }
    // The exact text of the request body, compared as a string, so key order and the absence of
    // spaces matter: clientID, password, uc, username. Registration differs from the login only by
    // the leading clientID. The uc value is the fixture's kDevice, which SetUp puts into
    // uniqueCode.
    std::string expectedBody(bool registration) const {
        std::string body = registration ? "{\"clientID\":1," : "{";
        return body + "\"password\":\"" + md5(kPassword) + "\",\"uc\":\"device-1\",\"username\":\"" + kEmail +
               "\"}";
    }
    // Looks among the scene's children by tag, whereas the form hangs under the login node.
    ServerLoginLayer* serverScreen() const {
        return dynamic_cast<ServerLoginLayer*>(sceneChild(Login::kServerLoginTag));
    }
};

TEST_F(LoginLayerTest, ChecksRunInOrderAndOnlyTheFirstFailureShows) {
    answerWalk();
    openForm();
    struct Case {
        const char* email;
        const char* password;
        const char* tip;  // null: the form passes
    };
    // Each row gets past the checks of the rows before it. The second has a bad address and an
    // empty password and still expects the address tip, which pins the order. The passing row has
    // to be last, since it puts up the overlay and sends a request.
    const Case cases[] = {
        {"", "", "请输入邮箱！"},
        {"not-an-address", "", "邮箱格式不正确！"},
        {"a b@example.com", "123456", "邮箱格式不正确！"},
        {kEmail, "", "请输入密码！"},
        {kEmail, "12345", "密码应为6位以上！"},
        {kEmail, "密", "密码应为6位以上！"},  // three bytes
        {kEmail, "密码", nullptr},            // six bytes pass the length check
    };
    const size_t before = requests().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        fill(c.email, c.password);
        ASSERT_TRUE(driver->tapText("登　录"));
        if (c.tip) {
            EXPECT_EQ(c.tip, onlyTip());
            // The form's tips are untagged: they do not take the one-notice slot.
            EXPECT_EQ(nullptr, sceneChild(popup::kNoticeTag));
            // onlyTip() gives the text only when exactly one tip is up; a tip left from this row
            // would turn the next result into "(2 tips)".
            closeTips();
        } else {
            EXPECT_TRUE(tipTexts().empty());
            EXPECT_TRUE(overlayUp());
        }
    }
    settle();
    EXPECT_EQ(before + 1, requests().size());  // only the passing form sent "i006"
    EXPECT_EQ("i006", requestCodes().back());
}

TEST_F(LoginLayerTest, TheLoginSendsTheDigestAndOpensTheServerScreen) {
    answerWalk();
    openForm();
    // The launch's version reply has been handled, so the login needs no second "i001"; the
    // request list below depends on this.
    ASSERT_EQ(1, versionCheck);
    fill(kEmail, kPassword);
    ASSERT_TRUE(driver->tapText("登　录"));
    settle();
    EXPECT_EQ((std::vector<std::string>{"i001", "i007", "i006"}), requestCodes());
    EXPECT_EQ(expectedBody(false), bodyOf("i006"));
    ASSERT_TRUE(runUntil([&] { return serverScreen() != nullptr; }, 2));
    EXPECT_EQ(nullptr, form());
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(ConfigDao::getBoolForKey("isLogined"));

    // The password is in no log line and in no stored value, neither as typed nor as its digest.
    for (const std::string& line : log->lines()) {
        EXPECT_EQ(std::string::npos, line.find(kPassword)) << line;
        EXPECT_EQ(std::string::npos, line.find(md5(kPassword))) << line;
    }
    for (const char* key : {"isLogined", "userId", "uuid", "password"}) {
        const std::string value = ConfigDao::getStringForKey(key);
        EXPECT_EQ(std::string::npos, value.find(kPassword)) << key;
        EXPECT_EQ(std::string::npos, value.find(md5(kPassword))) << key;
    }
}

TEST_F(LoginLayerTest, AnUnknownVersionIsAskedForFirstAndAwaited) {
    answerWalk();
    // The one-time empty reply is used up by the launch request, and the standing answer from
    // answerWalk() serves the next "i001". That leaves versionCheck at 0 when the form opens.
    server->replyOnceTo("i001", {});  // the launch's version request goes unanswered
    openForm();
    ASSERT_EQ(0, versionCheck);
    fill(kEmail, kPassword);
    ASSERT_TRUE(driver->tapText("登　录"));
    settle();
    // The second "i001" comes from the login tap, and "i006" follows it.
    EXPECT_EQ((std::vector<std::string>{"i001", "i007", "i001", "i006"}), requestCodes());
    ASSERT_TRUE(runUntil([&] { return serverScreen() != nullptr; }, 2));
    EXPECT_EQ(1, versionCheck);
}

TEST_F(LoginLayerTest, RegistrationThenTheLoginWithTheSameBoxes) {
    answerWalk();
    openForm();
    fill(kEmail, kPassword);
    const size_t clicksBefore = clicks();
    ASSERT_TRUE(driver->tapText("注　册"));
    settle();
    ASSERT_TRUE(runUntil([&] { return serverScreen() != nullptr; }, 3));
    EXPECT_EQ((std::vector<std::string>{"i001", "i007", "i002", "i006"}), requestCodes());
    EXPECT_EQ(expectedBody(true), bodyOf("i002"));
    EXPECT_EQ(expectedBody(false), bodyOf("i006"));
    EXPECT_EQ(clicksBefore + 2, clicks());  // the follow-up login sounds the click again
    EXPECT_EQ("42", ConfigDao::getStringForKey("userId"));
}

TEST_F(LoginLayerTest, ResultsOfTheAccountRequests) {
    struct Case {
        const char* code;
        const char* button;
        const char* reply;
        const char* tip;  // "" for none
    };
    const Case cases[] = {
        {"i006", "登　录", R"({"ret":1})", "邮箱或密码输入不正确！"},
        {"i006", "登　录", R"({"ret":3})", ""},
        {"i002", "注　册", R"({"ret":1})", "该邮箱已被注册！"},
        {"i002", "注　册", R"({"ret":5})", "系统异常！"},
    };
    answerWalk();
    openForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.reply);
        // The one-time reply goes ahead of the standing success answer for this tap only. After a
        // refused registration no login may follow: its "i006" would meet the standing success,
        // and the form would not stay.
        server->replyOnceTo(c.code,
                            testsupport::replies::whole(testsupport::replies::rawLine(c.code, c.reply)));
        fill(kEmail, kPassword);
        ASSERT_TRUE(driver->tapText(c.button));
        settle();
        runFor(0.5);
        EXPECT_FALSE(overlayUp());
        // Whole lists are compared, so an empty tip text demands that no tip is up, and any other
        // text demands exactly that one.
        EXPECT_EQ(c.tip[0] ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tipTexts());
        EXPECT_NE(nullptr, form());  // the form stays, boxes included
        EXPECT_EQ(kEmail, form()->getEmailBox()->getText());
        closeTips();
    }
}

TEST_F(LoginLayerTest, AServerExceptionEndsTheWaitByItsTimeOut) {
    answerWalk();
    openForm();
    // This result neither shows a tip nor takes the overlay down, so only the time-out can end the
    // wait.
    server->replyOnceTo("i006",
                        testsupport::replies::whole(testsupport::replies::rawLine("i006", R"({"ret":2})")));
    fill(kEmail, kPassword);
    ASSERT_TRUE(driver->tapText("登　录"));
    // At 30 frames a second this is 171 frames, past the check at 5.5 s and short of the one at 6
    // s (frame 180). The 15 frames run next reach 186, so the two calls bracket the time-out.
    runFor(5.7);
    EXPECT_TRUE(overlayUp());
    EXPECT_TRUE(tipTexts().empty());
    runFor(0.5);  // the twelfth check, 6 s after the click
    EXPECT_EQ("服务器连接超时！！！", onlyTip());
    EXPECT_FALSE(overlayUp());
}

TEST_F(LoginLayerTest, AClientTooOldGetsTheUpgradePopUpInsteadOfTheServerScreen) {
    answerWalk();
    openForm();
    // Set after openForm(), because the launch's version reply would overwrite it. Being non-zero,
    // it causes no new "i001"; the login request still goes out, and the version decides what
    // opens after its reply.
    versionCheck = 2;
    fill(kEmail, kPassword);
    ASSERT_TRUE(driver->tapText("登　录"));
    settle();
    EXPECT_EQ((std::vector<std::string>{"i001", "i007", "i006"}), requestCodes());
    ASSERT_TRUE(runUntil([&] { return sceneChild(popup::kNoticeTag) != nullptr; }, 2));
    EXPECT_NE(nullptr, dynamic_cast<UtilExitTipLayer*>(sceneChild(popup::kNoticeTag)));
    EXPECT_EQ(nullptr, serverScreen());
}

TEST_F(LoginLayerTest, SilentBeforeTheSceneAllowsItAndWithoutADeviceCode) {
    answerWalk();
    openForm();
    fill(kEmail, kPassword);
    // Closes the gate once the form is up. The taps still land on the buttons, but the handlers
    // stop before the click sound, the checks and the overlay.
    RET["notificationDone"] = 0;
    const size_t clicksBefore = clicks();
    ASSERT_TRUE(driver->tapText("登　录"));
    ASSERT_TRUE(driver->tapText("注　册"));
    EXPECT_EQ(clicksBefore, clicks());
    EXPECT_TRUE(tipTexts().empty());
    EXPECT_FALSE(overlayUp());

    // The gate is opened again so that the login reaches the device check; the filled boxes are
    // valid, so no form tip can get in first.
    RET["notificationDone"] = 1;
    uniqueCode.clear();
    ASSERT_TRUE(driver->tapText("登　录"));
    EXPECT_EQ("未取到设备信息！", onlyTip());
    EXPECT_NE(nullptr, sceneChild(popup::kNoticeTag));  // the one-button notice
    settle();
    // Just the two launch requests: neither the gated taps nor the login without a device code
    // sent anything.
    EXPECT_EQ((std::vector<std::string>{"i001", "i007"}), requestCodes());
}

}  // namespace
}  // namespace logintest
