// The arena and training-facility upgrade dialogs: their bodies at the low, high and top levels (and
// at levels the tables do not hold), the gold check before the request, every reply code of "s003"
// and "s002", the time-out, and the club page's level right after a raise.
#include "club/ClubUpgradeDialog.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/PageFactory.h"
#include "club/UpdateGroundLayer.h"
#include "club/UpdateTrainLayer.h"
#include "tests/club/ClubFixture.h"

namespace {

using clubtest::ClubPageTest;

// Drives the two upgrade dialogs by taps and scripted replies, then compares the texts on screen,
// the requests sent and the numbers left in clubInfo. A case first writes the level and gold into
// clubInfo and only then opens the dialog, because its body is read as soon as it is up. The early
// tests build the dialog straight from the factory; the raise tests go through the club page,
// whose own copy of the level must follow. Time moves only where pass() is called, so a check
// placed before it proves that something happened within the tap.
class UpgradeDialogTest : public ClubPageTest {
protected:
    // The dialog as the club page opens it.
    ClubUpgradeDialog* openDialog(const char* name, bool top = false) {
        // The argument decides whether an OK button can be there, not what the body says: the
        // level 20 case below opens with 0 and still gets the top-level text.
        engine::Node* node = hub::PageFactory::make(hub::PageName(name), top ? 1 : 0);
        auto* dialog = dynamic_cast<ClubUpgradeDialog*>(node);
        // The tag is how dialogUp() and driver.find() reach the dialog. If the factory made
        // something else, nothing is added and the null result is left to the caller's assertion.
        if (dialog) driver.scene()->addChild(dialog, 9000, popup::kDialogTag);
        return dialog;
    }
    // Null when no node has the tag and also when the node is of another class, so comparing the
    // result with an earlier pointer proves that the same dialog is still open.
    ClubUpgradeDialog* dialogUp() const {
        return dynamic_cast<ClubUpgradeDialog*>(driver.find({popup::kDialogTag}));
    }
    // Collects from the content panel alone, which keeps the title and the button captions out of
    // the expected lists.
    static std::vector<std::string> bodyTexts(ClubUpgradeDialog* dialog, testsupport::ScreenDriver& driver) {
        return driver.texts(dialog->getContentPanel());
    }
};

TEST_F(UpgradeDialogTest, BodiesShowLevelsBonusesAndPrices) {
    struct Case {
        const char* name;
        const char* key;
        // A Json::Value lets one table hold numbers, a string and null, where null stands for a
        // key that is absent.
        Json::Value level;
        // In the order the panel gives them: level and maximum, attack and defence bonus after the
        // raise, the same two bonuses now, then the price. Level 1 shows 0.5% and 0.5% as its
        // first pair, and level 2 shows that pair again as its second.
        std::vector<std::string> texts;
    };
    // The number before the slash is the level as stored, even when the table entry read is
    // another one: 27 gives "27/20" with the top-level text, and -3 gives "-3/15" with price 0. A
    // missing level and a text both count as 0.
    const Case cases[] = {
        {"UpdateGroundLayer",
         "arenaLevel",
         1,
         {"1/20", "主场攻击属性加成0.5%", "主场防御属性加成0.5%", "主场攻击属性加成0.5%",
          "主场防御属性加成0.0%", "升级需花费256金币"}},
        // A level where the attack bonus rises with the raise and the defence bonus does not.
        {"UpdateGroundLayer",
         "arenaLevel",
         2,
         {"2/20", "主场攻击属性加成1.0%", "主场防御属性加成0.5%", "主场攻击属性加成0.5%",
          "主场防御属性加成0.5%", "升级需花费1500金币"}},
        {"UpdateGroundLayer",
         "arenaLevel",
         19,
         {"19/20", "主场攻击属性加成5.0%", "主场防御属性加成5.0%", "主场攻击属性加成5.0%",
          "主场防御属性加成4.5%", "升级需花费400000金币"}},
        {"UpdateGroundLayer", "arenaLevel", 20, {"20/20", "您的球场已经是最高等级了！"}},
        {"UpdateTrainLayer",
         "trainLevel",
         14,
         {"14/15", "训练设施升级后将大量提升\n球员训练后获取的经验值！", "升级需花费45000金币"}},
        {"UpdateTrainLayer", "trainLevel", 15, {"15/15", "您的训练设施已经是最高等级了！"}},
        // Levels the tables do not hold read their nearest entry, never outside the tables.
        {"UpdateGroundLayer",
         "arenaLevel",
         0,
         {"0/20", "主场攻击属性加成0.5%", "主场防御属性加成0.0%", "主场攻击属性加成0.5%",
          "主场防御属性加成0.0%", "升级需花费0金币"}},
        {"UpdateGroundLayer", "arenaLevel", 27, {"27/20", "您的球场已经是最高等级了！"}},
        {"UpdateGroundLayer",
         "arenaLevel",
         Json::Value(),
         {"0/20", "主场攻击属性加成0.5%", "主场防御属性加成0.0%", "主场攻击属性加成0.5%",
          "主场防御属性加成0.0%", "升级需花费0金币"}},
        {"UpdateTrainLayer",
         "trainLevel",
         -3,
         {"-3/15", "训练设施升级后将大量提升\n球员训练后获取的经验值！", "升级需花费0金币"}},
        {"UpdateTrainLayer",
         "trainLevel",
         "七",
         {"0/15", "训练设施升级后将大量提升\n球员训练后获取的经验值！", "升级需花费0金币"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + json::writeCompact(c.level));
        // Starts from an empty object so that a level left by the previous case cannot stand in
        // for the one a null case leaves out.
        clubInfo = Json::Value(Json::objectValue);
        if (!c.level.isNull()) clubInfo[c.key] = c.level;
        ClubUpgradeDialog* dialog = openDialog(c.name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(bodyTexts(dialog, driver), c.texts);
        // The next case opens its dialog under the same tag.
        dialog->removeFromParent();
    }
}

TEST_F(UpgradeDialogTest, TitlesAndTheTopLevelsMissingOk) {
    ClubUpgradeDialog* arena = openDialog("UpdateGroundLayer");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->getTitleLabel()->getString(), "扩建球场");
    ASSERT_NE(arena->getOkButton(), nullptr);
    EXPECT_EQ(arena->getOkButton()->getTitleText(), "确定");
    ASSERT_NE(arena->getCancelButton(), nullptr);
    // Taken away before the second dialog opens; otherwise the search after the cancel tap would
    // still find this one.
    arena->removeFromParent();

    ClubUpgradeDialog* top = openDialog("UpdateTrainLayer", true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getTitleLabel()->getString(), "扩建设施");
    EXPECT_EQ(top->getOkButton(), nullptr);
    ASSERT_NE(top->getCancelButton(), nullptr);
    ASSERT_TRUE(driver.tap(top->getCancelButton()));
    EXPECT_EQ(driver.find({popup::kDialogTag}), nullptr);
}

// Each dialog is tried with exactly the price and with one gold less: 256 and 255 for the arena at
// level 1, 45000 and 44999 for the facility at level 14. Exactly the price is enough.
TEST_F(UpgradeDialogTest, GoldIsCheckedBeforeTheRequest) {
    struct Case {
        const char* name;
        const char* key;
        int level;
        int money;
        const char* code;
        bool sent;
        const char* tip;
    };
    const Case cases[] = {
        {"UpdateGroundLayer", "arenaLevel", 1, 256, "s003", true, ""},
        {"UpdateGroundLayer", "arenaLevel", 1, 255, "s003", false, "您的金币不足，球场升级失败！"},
        {"UpdateTrainLayer", "trainLevel", 14, 45000, "s002", true, ""},
        {"UpdateTrainLayer", "trainLevel", 14, 44999, "s002", false, "您的金币不足，训练设施升级失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.money));
        // Both cases of a dialog use the same code, and the second expects no request at all, so
        // the count must not carry over from the first.
        restart();
        clubInfo[c.key] = c.level;
        clubInfo["money"] = c.money;
        ClubUpgradeDialog* dialog = openDialog(c.name);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(driver.tap(dialog->getOkButton()));
        // Checked before any time passes: the overlay or the refusal has to appear within the tap
        // itself.
        EXPECT_EQ(driver.find({popup::kLoadingTag}) != nullptr, c.sent);
        EXPECT_EQ(tipText(), c.tip);
        pass(0.3);
        EXPECT_EQ(requestsOf(c.code), c.sent ? 1u : 0u);
        EXPECT_EQ(dialogUp(), dialog);  // open either way
    }
}

// Codes 1 and 3 have a text for each dialog, and other codes such as 7 and -5 share the general
// one. A refusal takes the overlay down but leaves the dialog open and both levels as they were.
TEST_F(UpgradeDialogTest, ReplyCodes) {
    struct Case {
        const char* name;
        const char* code;
        int ret;
        const char* tip;
    };
    const Case cases[] = {
        {"UpdateGroundLayer", "s003", 1, "您的金币不足，球场升级失败！"},
        {"UpdateGroundLayer", "s003", 3, "您的球场已经是最高等级了！"},
        {"UpdateGroundLayer", "s003", 7, "系统异常！"},
        {"UpdateTrainLayer", "s002", 1, "您的金币不足，训练设施升级失败！"},
        {"UpdateTrainLayer", "s002", 3, "您的训练设施已经是最高等级了！"},
        {"UpdateTrainLayer", "s002", -5, "系统异常！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.ret));
        restart();
        clubInfo["arenaLevel"] = 3;
        clubInfo["trainLevel"] = 3;
        // Enough to pass the local gold check. With too little, the tip expected for code 1 would
        // appear without a request, since both refusals use the same words.
        clubInfo["money"] = 100000;
        answerRet(c.code, c.ret);
        ClubUpgradeDialog* dialog = openDialog(c.name);
        ASSERT_TRUE(driver.tap(dialog->getOkButton()));
        pass(0.6);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(dialogUp(), dialog);
        EXPECT_EQ(json::getInt(clubInfo, "arenaLevel"), 3);
        EXPECT_EQ(json::getInt(clubInfo, "trainLevel"), 3);
    }
}

TEST_F(UpgradeDialogTest, ARaiseNamesTheNewLevelAndTheClubPageHasItAtOnce) {
    struct Case {
        int button;
        const char* code;
        const char* key;
        int level;
        const char* tip;
        const char* label;
    };
    const Case cases[] = {
        {ClubMainLayer::kArenaButton, "s003", "arenaLevel", 19, "您的球场成功升级到20级！", "20/20"},
        {ClubMainLayer::kFacilityButton, "s002", "trainLevel", 1, "您的训练设施成功升级到2级！", "2/15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        restart();
        clubInfo["arenaLevel"] = 1;
        clubInfo["trainLevel"] = 1;
        // Overwrites one of the two levels set just above, so the other building stays at 1 in
        // each case.
        clubInfo[c.key] = c.level;
        clubInfo["money"] = 500000;
        answerRet(c.code, 0);
        ClubMainLayer* page = openClubPage();
        ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kClubPage, c.button})));
        ClubUpgradeDialog* dialog = dialogUp();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(driver.tap(dialog->getOkButton()));
        // Long enough for the first look at the reply, which comes about half a second after the
        // tap.
        pass(0.55);
        // The reply handler took the gold and raised the level; the page's copy follows at once.
        EXPECT_EQ(json::getInt(clubInfo, c.key), c.level + 1);
        EXPECT_EQ(c.button == ClubMainLayer::kArenaButton ? page->getArenaLevel() : page->getTrainLevel(),
                  c.level + 1);
        // The success tip is reached through the dialog that holds it, and its OK button closes
        // both: afterwards neither the dialog tag nor a tip is found.
        UtilTips* tip = dialog->getSuccessTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getTipLabel()->getString(), c.tip);
        EXPECT_EQ(tip->getCancelButton(), nullptr);
        ASSERT_NE(tip->getOkButton(), nullptr);
        EXPECT_EQ(tip->getOkButton()->getTitleText(), "确定");
        ASSERT_TRUE(driver.tap(tip->getOkButton()));
        EXPECT_EQ(driver.find({popup::kDialogTag}), nullptr);
        EXPECT_TRUE(tips().empty());
        // The page's level getters already hold the new level, but its label is redrawn only by
        // the page's next periodic check, so the label is read after this wait.
        pass(0.6);
        ui::Label* label =
            c.button == ClubMainLayer::kArenaButton ? page->getArenaLevelLabel() : page->getTrainLevelLabel();
        EXPECT_EQ(label->getString(), c.label);
    }
}

TEST_F(UpgradeDialogTest, AnArenaRaisedToTheTopOffersNoOkRightAway) {
    clubInfo["arenaLevel"] = 19;
    // Exactly the price at level 19, which is why the raise leaves 0 gold.
    clubInfo["money"] = 400000;
    answerRet("s003", 0);
    openClubPage();
    ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kClubPage, ClubMainLayer::kArenaButton})));
    ASSERT_NE(dialogUp(), nullptr);
    ASSERT_TRUE(driver.tap(dialogUp()->getOkButton()));
    pass(0.55);
    EXPECT_EQ(json::getInt(clubInfo, "money"), 0);
    ASSERT_NE(dialogUp()->getSuccessTip(), nullptr);
    ASSERT_TRUE(driver.tap(dialogUp()->getSuccessTip()->getOkButton()));
    // Before the page's next check: its copy of the level already says top.
    ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kClubPage, ClubMainLayer::kArenaButton})));
    // No time has passed since the tip was closed, so the missing OK button shows that the page
    // chose the top-level dialog from its updated copy of the level.
    ClubUpgradeDialog* next = dialogUp();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getOkButton(), nullptr);
    EXPECT_EQ(driver.texts(next->getContentPanel()),
              (std::vector<std::string>{"20/20", "您的球场已经是最高等级了！"}));
}

TEST_F(UpgradeDialogTest, NoReplyGivesUpAtTheTwelfthCheck) {
    clubInfo["arenaLevel"] = 2;
    clubInfo["money"] = 5000;
    ClubUpgradeDialog* dialog = openDialog("UpdateGroundLayer");
    ASSERT_TRUE(driver.tap(dialog->getOkButton()));
    // Checks run about every half second, so the twelfth falls near 6 s: the overlay is still up
    // at 5.8 s and gone at 6.2 s.
    pass(5.8);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_EQ(dialogUp(), dialog);
    EXPECT_EQ(json::getInt(clubInfo, "arenaLevel"), 2);
}

}  // namespace
