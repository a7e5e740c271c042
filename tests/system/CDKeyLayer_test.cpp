// The gift-code dialog: the lengths that are sent ("v001" {"sn": code}) and those refused here, the
// field emptied after every OK, the tip of every answer code, the three refresh flags of a success's
// "msg" with the text after them, short or ill-typed messages and limits, the silent time-out, the
// dialog staying open for the next code, Cancel, and a dialog whose pictures are missing.
#include "system/CDKeyLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PopupParts.h"
#include "net/VoucherCommand.h"
#include "platform/engine/SpriteFrame.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// Puts the dialog on the running scene above the hub and drives it by taps. The scene's tree holds
// the dialog, so the pointer is good only until the dialog is closed.
class CDKeyLayerTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        // Must come before create(), which returns null when the frame or title picture is not in
        // the cache.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title_reflection.plist");
        dialog = CDKeyLayer::create();
        ASSERT_NE(dialog, nullptr);
        driver.scene()->addChild(dialog, 9000, popup::kDialogTag);
        pass(0.1);
    }
    // Types the code and presses OK.
    void enter(const std::string& code) {
        dialog->getCodeInput()->setText(code);
        ASSERT_TRUE(driver.tapText("确定"));
    }
    // Closes the tip that is up (its OK).
    void closeTip() {
        UtilTips* tip = lastTip();
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->getOkButton(), nullptr);
        ASSERT_TRUE(driver.tap(tip->getOkButton()));
    }
    // The first four bytes of every request line since the server double started, in order of
    // arrival. The list keeps growing, so a caller comparing one round has to drop the earlier
    // entries.
    std::vector<std::string> codesSent() const {
        std::vector<std::string> codes;
        for (const std::string& line : server->requests()) codes.push_back(line.substr(0, 4));
        return codes;
    }
    void answerSuccess(const Json::Value& msg) {
        Json::Value reply(Json::objectValue);
        reply["ret"] = 0;
        reply["msg"] = msg;
        answer("v001", reply);
    }

    CDKeyLayer* dialog = nullptr;
};

TEST_F(CDKeyLayerTest, OnlyCodesOfFiveSixOrSeventeenBytesAreSent) {
    answerRet("v001", 4);
    struct Case {
        std::string code;
        bool sent;
    };
    // Lengths on both sides of each limit: 4 and 7 enclose the accepted 5 and 6, and 16 lies just
    // below the accepted 17.
    const Case cases[] = {{"1234", false},
                          {"12345", true},
                          {"123456", true},
                          {"1234567", false},
                          {std::string(16, '7'), false},
                          {std::string(17, '7'), true},
                          {"", false}};
    // Requests expected so far. The double's count is cumulative, so a refused code must leave it
    // where the last accepted one put it.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.size());
        enter(c.code);
        // Checked before another frame is run: the tap itself empties the field, whether the code
        // is sent or refused.
        EXPECT_EQ(dialog->getCodeInput()->getText(), "");
        if (c.sent) {
            EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
            // 33 frames, enough for the reply to arrive and for the wait's first one-second check
            // to see it.
            pass(1.1);
            ++sent;
            ASSERT_EQ(requestsOf("v001"), sent);
            EXPECT_EQ(server->requests().back(), "v001{\"sn\":\"" + c.code + "\"}");
            EXPECT_EQ(tipText(), "您输入的卡密不存在或已被使用！");
        } else {
            EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
            EXPECT_EQ(tipText(), "您输入的卡密无效！");
            ASSERT_NE(lastTip(), nullptr);
            EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
            // The same time as a sent code gets, so that a request going out late would be counted
            // too.
            pass(1.1);
            EXPECT_EQ(requestsOf("v001"), sent);
        }
        closeTip();
        EXPECT_TRUE(tips().empty());
    }
    // The dialog is still there for the next code.
    EXPECT_EQ(driver.find({popup::kDialogTag}), dialog);
}

TEST_F(CDKeyLayerTest, EachAnswerCodeShowsItsTip) {
    struct Case {
        int code;
        Json::Value limit;
        const char* tip;  // nullptr: no tip
    };
    // The limit is read leniently: "4" counts as 4 and 2.7 is cut to 2, while text without a
    // number, a boolean and an array all give 0. Codes 1, 6 and 9 end the wait without a tip.
    const Case cases[] = {
        {2, Json::Value(), "系统异常！"},
        {3, Json::Value(), "活动过期"},
        {4, Json::Value(), "您输入的卡密不存在或已被使用！"},
        {5, Json::Value(3), "此类卡密只可使用3张！"},
        {5, Json::Value("4"), "此类卡密只可使用4张！"},
        {5, Json::Value(2.7), "此类卡密只可使用2张！"},
        {5, Json::Value("两张"), "此类卡密只可使用0张！"},
        {5, Json::Value(true), "此类卡密只可使用0张！"},
        {5, Json::Value(Json::arrayValue), "此类卡密只可使用0张！"},
        {7, Json::Value(), "您输入的卡密无效！"},
        {8, Json::Value(), "已经参加过邀请"},
        {1, Json::Value(), nullptr},
        {6, Json::Value(), nullptr},
        {9, Json::Value(), nullptr},
    };
    // A "ret" of 2 never reaches the handler: an installed handler stores every code as it comes.
    const ReplyHandler previous = VoucherCommand::registeredHandler(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Stands in for the real handler and stores the limit and code of the case directly. The
        // case is captured by value, so the handler does not depend on the loop variable.
        VoucherCommand::registerHandler(1, [c](const ReplyBody&) {
            status["limit"] = c.limit;
            RET["v001"] = c.code;
        });
        // This 0 only makes the reply arrive and run the handler above; the code the dialog sees
        // is the one the handler stores.
        answerRet("v001", 0);
        enter("12345");
        pass(1.1);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        if (c.tip) {
            EXPECT_EQ(tipText(), c.tip);
            closeTip();
        } else {
            EXPECT_TRUE(tips().empty());
        }
    }
    // Registration is static and not tied to the fixture's objects, so the handler taken before
    // the loop is put back by hand.
    VoucherCommand::registerHandler(1, previous);
    EXPECT_EQ(driver.find({popup::kDialogTag}), dialog);
}

TEST_F(CDKeyLayerTest, TheFlagsOfTheMessageAskForTheirRefreshesInOrder) {
    struct Case {
        const char* name;
        Json::Value msg;
        std::vector<std::string> followUps;
        const char* tip;
    };
    // The first three bytes ask for s013, t007 and s012 in that order, and the tip is what follows
    // them. "011获得顿悟卡2张" therefore sends t007, then s012, and shows the text from byte 3 on. With
    // fewer than three bytes no flag counts: "11" sends nothing and still brings up an empty tip,
    // as does a value that is not a string.
    const Case cases[] = {
        {"100", Json::Value("100获得骨龄卡1张"), {"s013"}, "获得骨龄卡1张"},
        {"011", Json::Value("011获得顿悟卡2张"), {"t007", "s012"}, "获得顿悟卡2张"},
        {"111", Json::Value("111全部刷新"), {"s013", "t007", "s012"}, "全部刷新"},
        {"000", Json::Value("000只有文字"), {}, "只有文字"},
        {"flags only", Json::Value("010"), {"t007"}, ""},
        {"one character", Json::Value("1"), {}, ""},
        {"two characters", Json::Value("11"), {}, ""},
        {"empty", Json::Value(""), {}, ""},
        {"a number", Json::Value(111), {}, ""},
        {"missing", Json::Value(), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks where this round starts in the double's growing list; that many codes are erased
        // below, which leaves v001 and its follow-ups.
        const size_t before = server->requests().size();
        answerSuccess(c.msg);
        enter("123456");
        pass(1.1);
        pass(0.3);  // the follow-ups reach the server
        std::vector<std::string> codes = codesSent();
        codes.erase(codes.begin(), codes.begin() + static_cast<long>(before));
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front(), "v001");
        codes.erase(codes.begin());
        EXPECT_EQ(codes, c.followUps);
        // Counted separately because tipText() gives "" both for an empty tip and for none.
        ASSERT_EQ(tips().size(), 1u);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(dialog->getCodeInput()->getText(), "");
        closeTip();
    }
    // Follow-ups are sent and not waited for: no overlay is up.
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
}

TEST_F(CDKeyLayerTest, FlagsAreSetByBytesAboveZero) {
    // A byte below "0" (a space, a slash) is no flag; any byte above it is one.
    const CDKeyLayer::Exchange a = CDKeyLayer::readMessage(Json::Value(" /a好"));
    EXPECT_FALSE(a.refreshS013);
    EXPECT_FALSE(a.refreshT007);
    EXPECT_TRUE(a.refreshS012);
    EXPECT_EQ(a.message, "好");
    // The last two bytes are the start of an unfinished UTF-8 character. They still count as
    // flags, so bytes from 0x80 up must compare as large values and not as negative ones. Nothing
    // is left for the text.
    const CDKeyLayer::Exchange b = CDKeyLayer::readMessage(Json::Value("9\xE5\x85"));
    EXPECT_TRUE(b.refreshS013);
    EXPECT_TRUE(b.refreshT007);
    EXPECT_TRUE(b.refreshS012);
    EXPECT_EQ(b.message, "");
}

TEST_F(CDKeyLayerTest, NoAnswerEndsSilentlyAtTheSeventhCheck) {
    enter("12345");
    // 207 frames leave the wait just short of its seventh one-second check; the 9 frames after
    // that carry it past, to 7.2 s.
    pass(6.9);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.3);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(driver.find({popup::kDialogTag}), dialog);
    // A reply that comes late changes nothing on the dialog.
    ASSERT_TRUE(server->push(testsupport::replies::retLine("v001", 4)));
    pass(1.1);
    EXPECT_TRUE(tips().empty());
}

TEST_F(CDKeyLayerTest, CancelClosesTheDialog) {
    ASSERT_TRUE(driver.tapText("取消"));
    // No frame runs between the tap and this check, so the dialog has to leave the tree within the
    // tap itself.
    EXPECT_EQ(driver.find({popup::kDialogTag}), nullptr);
}

TEST_F(CDKeyLayerTest, MissingPicturesFailTheDialog) {
    // Drops the frames SetUp loaded. The dialog already on the scene stays; only the second
    // create() meets the empty cache.
    engine::SpriteFrameCache::getInstance()->resetForTests();
    testsupport::LogCapture log;
    EXPECT_EQ(CDKeyLayer::create(), nullptr);
    EXPECT_TRUE(log.contains("gift code: the frame or the title picture is missing"));
}

TEST_F(CDKeyLayerTest, TheFieldTakesDecimalsUpToTwentyCharacters) {
    ui::EditBox* box = dialog->getCodeInput();
    EXPECT_EQ(box->getInputMode(), ui::EditBoxInputMode::Decimal);
    EXPECT_EQ(box->getReturnType(), ui::KeyboardReturnType::Done);
    EXPECT_EQ(box->getPlaceHolder(), "请输入兑换码");
    EXPECT_FLOAT_EQ(box->getFontSize(), 40);
    box->setText(std::string(25, '1'));
    // Longer text is cut to its first 20 characters and not refused, which still leaves room for
    // the longest accepted code of 17.
    EXPECT_EQ(box->getText(), std::string(20, '1'));
}

}  // namespace
