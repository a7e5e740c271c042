/*
 * Serves two upgrades with one dialog: the facility given at construction picks a row of texts,
 * keys, request code and price function, and everything after that is shared. The page
 * registrations turn a page name into create(), OK checks the gold and sends the request, and the
 * reply's code decides which notice appears. Level and gold are read from the global clubInfo at
 * each use and never kept in the dialog, so a press works with the values of that moment.
 */
#include "club/ClubUpgradeDialog.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "club/ClubMainLayer.h"
#include "club/UpdateGroundLayer.h"
#include "club/UpdateTrainLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

const hub::PageRegistration kGround(pages::kUpdateGroundLayer, [](int arg) -> engine::Node* {
    return ClubUpgradeDialog::create(ClubUpgradeDialog::Facility::Arena, arg == 1);
});
const hub::PageRegistration kTrain(pages::kUpdateTrainLayer, [](int arg) -> engine::Node* {
    return ClubUpgradeDialog::create(ClubUpgradeDialog::Facility::Training, arg == 1);
});

// The club page of the hub, or null.
ClubMainLayer* clubPage() {
    // No hub, no child with the club page's tag and a child of another type all end as null,
    // because dynamic_cast passes a null pointer through. Callers need one test only.
    engine::Node* layer = ManageBaseLayer::hubLayer();
    return layer ? dynamic_cast<ClubMainLayer*>(layer->getChildByTag(hub::kClubPage)) : nullptr;
}

// A value of the wrong type is logged and counts as 0, so a malformed level is priced as level 0
// and malformed money as an empty purse.
int intOrZero(const Json::Value& object, const char* key) {
    try {
        return json::getInt(object, key);
    } catch (const json::TypeError&) {
        engine::logf(engine::LogLevel::Warn, "upgrade: clubInfo \"%s\" is not a number", key);
        return 0;
    }
}

}  // namespace

// What differs between the facilities, apart from the body widget and the club page's setter. The
// tables in rules() are filled by position, so a field added or moved here must be added or moved
// in both.
struct ClubUpgradeDialog::Rules {
    const char* title;
    const char* code;
    const char* levelKey;
    const char* changeFlag;
    // Takes the current level, not the one being bought. It is a plain function pointer, so the
    // lambdas assigned to it cannot capture anything.
    int (*price)(int level);
    const char* shortText;
    const char* topText;
    const char* raisedText;  // one %d: the new level
};

// Both tables are function statics, built on first use and alive until the program ends, so the
// returned reference may be held across calls.
const ClubUpgradeDialog::Rules& ClubUpgradeDialog::rules() const {
    static const Rules arena = {"扩建球场",
                                "s003",
                                "arenaLevel",
                                "arenLevelStatus",
                                [](int level) { return ruleAt(groundCost, level); },
                                "您的金币不足，球场升级失败！",
                                "您的球场已经是最高等级了！",
                                "您的球场成功升级到%d级！"};
    static const Rules training = {"扩建设施",
                                   "s002",
                                   "trainLevel",
                                   "trainLevelStatus",
                                   [](int level) { return ruleAt(trainCost, level); },
                                   "您的金币不足，训练设施升级失败！",
                                   "您的训练设施已经是最高等级了！",
                                   "您的训练设施成功升级到%d级！"};
    return facility_ == Facility::Arena ? arena : training;
}

// A dialog that initialises goes to the autorelease pool, so the caller must add it to a parent or
// retain it. One that fails never entered the pool and is deleted directly.
ClubUpgradeDialog* ClubUpgradeDialog::create(Facility facility, bool topLevel) {
    ClubUpgradeDialog* dialog = new ClubUpgradeDialog(facility);
    if (dialog->initWithLevel(topLevel)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ClubUpgradeDialog::initWithLevel(bool topLevel) {
    if (!UtilDialog::init()) return false;
    engine::Node* body = facility_ == Facility::Arena
                             ? static_cast<engine::Node*>(UpdateGroundLayer::create())
                             : static_cast<engine::Node*>(UpdateTrainLayer::create());
    if (!body) return false;
    setContentLayer(body);
    setTitle(rules().title);
    if (facility_ == Facility::Arena) {
        setLeftButton("确定", [this] { updateGround(); });
    } else {
        setLeftButton("确定", [this] { updateTrain(); });
    }
    if (topLevel) setHiddenButton(true);
    return true;
}

void ClubUpgradeDialog::updateGround() { requestUpgrade(); }

void ClubUpgradeDialog::updateTrain() { requestUpgrade(); }

// The gold check here only spares a pointless request; the reply can still report a shortage with
// code 1, which shows the same text.
void ClubUpgradeDialog::requestUpgrade() {
    const Rules& r = rules();
    const int money = intOrZero(clubInfo, "money");
    const int price = r.price(intOrZero(clubInfo, r.levelKey));
    if (money < price) {
        UtilTips::showTip(r.shortText);
        return;
    }
    ReplyWait::send(
        this, {{r.code, ""}}, [this](const ReplyWait::Result& result) { receiveUpgrade(result); },
        ReplyWait::halfSecond());
}

void ClubUpgradeDialog::receiveUpgrade(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    const Rules& r = rules();
    const int code = result.code(r.code);
    if (code == 1) {
        UtilTips::showTip(r.shortText);
        return;
    }
    if (code == 3) {
        UtilTips::showTip(r.topText);
        return;
    }
    if (code != 0) {
        UtilTips::showTip(ReplyWait::kExceptionText);
        return;
    }
    status[r.changeFlag] = true;
    // Read again instead of adding 1 to an earlier value, because clubInfo already holds the
    // raised level at this point.
    const int level = intOrZero(clubInfo, r.levelKey);
    // The club page's own copy follows at once, so a dialog opened again right away knows the level.
    if (ClubMainLayer* page = clubPage()) {
        if (facility_ == Facility::Arena) {
            page->setArenaLevel(level);
        } else {
            page->setTrainLevel(level);
        }
    }
    if (UtilTips* tip = tip_.put(tabpage::format(r.raisedText, level))) {
        tip->setHiddenButton(false);
        tip->setLeftButton("确定", [this] { closeDialog(); });
    }
}

// Runs from the tip's own button. The tip goes first and the dialog after it, and removal may drop
// the last outside reference to this object, so `keep` holds it until the method returns.
void ClubUpgradeDialog::closeDialog() {
    engine::RefPtr<ClubUpgradeDialog> keep(this);
    tip_.remove();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (engine::Node* dialog = scene ? scene->getChildByTag(hub::kDialogTag) : nullptr)
        dialog->removeFromParent();
}
