// The pre-match dialog's start, its wait for the "g001" reply and its close.
#include <optional>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "data/MatchType.h"
#include "match/MatchRules.h"
#include "match/Matchup.h"
#include "match/MatchupChallengeLayer.h"
#include "match/MatchupParts.h"
#include "match/MatchupStartLayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "scenes/hub/ChapterOneHook.h"

namespace {

// Written into RET under "g001" when the wait is given up, so it replaces whatever code stood
// there before.
constexpr int kTimedOut = 999;
// Compared with bonus_, not challengeLevel_: for a challenge bonus_ carries the level, and it also
// goes out as "gameBonus".
constexpr int kHigh = 1;
constexpr int kFirstRoadStage = 1;
constexpr int kLastRoadStage = 16;

constexpr const char* kRankedLevelText = "仅地区联赛及以上联赛俱乐部可参加排位赛！";
constexpr const char* kRankedClosedText = "每周四0：00至4：00是休赛期，排位赛将于04：00后开始，敬请期待！";
constexpr const char* kChallengeClosedText =
    "今日的挑战赛已于23：00结束，新的挑战赛将于明日01：00开始，敬请期待！";
constexpr const char* kNoCouponsText = "点券不足！";


}  // namespace

// ---- start ---------------------------------------------------------------------------------------

void MatchupStartLayer::startMatcup() {
    if (!startButton_) return;
    // Disabled before any check so that a second tap cannot send "g001" twice. A refused check
    // gives it back through refuse(); after a sent request it stays disabled until
    // receiveMatchupData runs.
    startButton_->setEnabled(false);
    const bool checked = engine::guardedCall("match start", [this] {
        int cost = 0;
        // A false result has already shown its tip and called refuse(), so nothing more is done
        // here. Only an exception leads to the system error below.
        if (!checkRules(cost)) return;
        // Asked after the type's own rules, so a closed or used-up match type is reported before a
        // lack of action points.
        if (matchrules::shortOfActionPoints(clubInfo, cost)) {
            showShortTip();
            return;
        }
        sendRequest();
    });
    // Data the checks cannot read ends the start as a refusal: the dialog stays usable.
    if (!checked) {
        UtilTips::showTip(kSystemErrorText);
        refuse();
    }
}

// Undoes what the start took: the button first, then the tutorial's touches and highlight. Used
// where no request is waiting; receiveMatchupData takes the same two steps itself.
void MatchupStartLayer::refuse() {
    startButton_->setEnabled(true);
    resumeTutorial();
}

bool MatchupStartLayer::checkRules(int& cost) {
    // Copied out of the returned pointer, so the checks below work on one fixed moment.
    const struct tm now = *Global::getTime();
    const Json::Value& info = json::getObject(status, "challenge_info");
    switch (matchType_) {
        case MatchType::League:
            cost = matchrules::leagueCost(json::getInt(clubInfo, "gameLevel"));
            return true;
        case MatchType::Ranked:
            // Levels 1 and 2 are refused, 3 is the first that passes. This comes before the
            // closing hours, so a level 2 club gets the level text even while ranked play is
            // closed.
            if (json::getInt(clubInfo, "gameLevel") <= 2) {
                keepTip(kRankedLevelText, false);
                refuse();
                return false;
            }
            if (matchrules::rankedClosed(now)) {
                UtilTips::showTip(kRankedClosedText);
                refuse();
                return false;
            }
            cost = apUsePvp;
            return true;
        case MatchType::Challenge: {
            if (matchrules::challengeClosed(now)) {
                UtilTips::showTip(kChallengeClosedText);
                refuse();
                return false;
            }
            const bool high = bonus_ == kHigh;
            // Both the limit and its text are asked for the level chosen in this dialog, high or
            // low.
            if (matchrules::challengesUsedUp(info, high)) {
                keepTip(matchrules::challengeLimitText(info, high), false);
                refuse();
                return false;
            }
            cost = matchrules::challengeCost(high);
            return true;
        }
        case MatchType::Group:
            cost = apUseGroup;
            if (matchrules::groupClosed(now)) {
                UtilTips::showTip(matchrules::kGroupClosedText);
                refuse();
                return false;
            }
            return true;
        // roadStage_ starts at 0, so a dialog whose stage was never set is refused here. Stages 1
        // and 16 pass, 17 does not. The step is not checked.
        case MatchType::Road:
            // A stage outside the campaign has no price and no server answer worth waiting for.
            if (roadStage_ < kFirstRoadStage || roadStage_ > kLastRoadStage) {
                UtilTips::showTip(kSystemErrorText);
                refuse();
                return false;
            }
            cost = matchrules::roadCost(roadStage_);
            return true;
        // Another type has no rule here: it costs 0 points and goes on to the request.
        default:
            cost = 0;
            return true;
    }
}

void MatchupStartLayer::showShortTip() {
    UtilTips* tip = keepTip(matchrules::kShortOfActionPointsText, true);
    if (!tip) return;
    tip->setLeftButton("确定", [this] { goShop(); });
    // After reply code 1 the button and the tutorial have already been given back when Cancel is
    // tapped, so refuse() and resumeTutorial() must bear being run a second time.
    if (tutorial_) {
        // The tutorial has no other way out of the dialog than its start: Cancel gives it back.
        tip->setRightButton("取消", [this] {
            removeTip();
            refuse();
        });
    }
}

void MatchupStartLayer::sendRequest() {
    const std::string account = uuid();
    // Saved before the reply is known, so the choice is kept even when the server refuses the
    // match. With the account "abc" the keys are "style_abc" and "speed_abc". The speed is stored
    // only; it is not part of the request body.
    ConfigDao::setInt("style_" + account, style_);
    ConfigDao::setInt("speed_" + account, speed_);
    Json::Value body(Json::objectValue);
    body["gameType"] = static_cast<int>(matchType_);
    body["gameStyle"] = style_;
    body["gameBonus"] = bonus_;
    // Stage and step are sent for every type, not just the road campaign; they are 0 unless they
    // were set.
    body["stage"] = roadStage_;
    body["step"] = roadStep_;
    if (matchType_ == MatchType::Challenge)
        body["stamp"] =
            static_cast<Json::Int64>(json::getInt64(json::getObject(status, "challenge_info"), "s"));
    // Also written before the reply, so these hold the last stage and step asked for, not the last
    // ones played.
    status["last_stage"] = roadStage_;
    status["last_step"] = roadStep_;
    ReplyWait::send(
        this, {{"g001", json::write(body)}},
        [this](const ReplyWait::Result& result) { receiveMatchupData(result); }, ReplyWait::halfSecond());
}

// ---- reply ---------------------------------------------------------------------------------------

void MatchupStartLayer::receiveMatchupData(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) {
        // Given up (the notice is the wait's own) or a failure while handling the answer.
        if (result.outcome != ReplyWait::Outcome::Failed) RET["g001"] = kTimedOut;
        startButton_->setEnabled(true);
        resumeTutorial();
        return;
    }
    const int code = result.code("g001");
    // Set inside the guarded part and acted on after it. If handling the reply throws, it stays
    // false and the dialog comes back to use instead of changing the scene.
    bool played = false;
    engine::guardedCall("match reply", [this, code, &played] {
        const Json::Value& info = json::getObject(status, "challenge_info");
        switch (code) {
            case 1:
                showShortTip();
                break;
            case 2:
                UtilTips::showTip(kSystemErrorText);
                break;
            // The server can find a type closed although checkRules let it pass, for instance when
            // the clocks differ; the texts are the same as there.
            case 4:
                if (matchType_ == MatchType::Ranked) UtilTips::showTip(kRankedClosedText);
                if (matchType_ == MatchType::Challenge)
                    UtilTips::showTip(kChallengeClosedText);
                if (matchType_ == MatchType::Group) UtilTips::showTip(matchrules::kGroupClosedText);
                break;
            case 5:
                if (matchType_ == MatchType::Challenge)
                    UtilTips::showTip(matchrules::challengeLimitText(info, bonus_ == kHigh));
                else
                    UtilTips::showTip(kSystemErrorText);
                break;
            case 6:
                UtilTips::showTip(kNoCouponsText);
                break;
            default: {
                // Played: the reply handler stored the script before the code. A code without a
                // script is a refusal the dialog does not know.
                const std::optional<std::string> key = matchScriptKey(matchType_);
                // The missing key is tested first, since it may not be dereferenced. A code 3 with
                // an empty script, for example, ends here with a log line and the system error.
                if (!key || ConfigDao::getStringForKey(*key).empty()) {
                    engine::logf(engine::LogLevel::Warn, "match request answered %d without a script", code);
                    UtilTips::showTip(kSystemErrorText);
                    break;
                }
                played = true;
                break;
            }
        }
    });
    startButton_->setEnabled(true);
    if (played) {
        playMatch();
        return;
    }
    resumeTutorial();
}

void MatchupStartLayer::playMatch() {
    SoundUtils::shareInstance()->matchupBg();
    // The flag is kept per account, with the uuid as part of the key.
    ConfigDao::setBool("isNotFirstGame" + ConfigDao::getStringForKey("uuid"), true);
    // Kept last: the dialog belongs to the scene being replaced, and the caller returns straight
    // after.
    engine::Director::getInstance()->replaceScene(Matchup::scene(matchType_));
}

// ---- close ---------------------------------------------------------------------------------------

void MatchupStartLayer::closeLayer() {
    // Held until the end of the method, because removing the dialog from its parent may drop the
    // last other reference to it.
    engine::RefPtr<MatchupStartLayer> self(this);
    // Guarded so that an exception in the tutorial's hook cannot keep the dialog from closing.
    engine::guardedCall("match dialog close", [this] {
        // Reads the status as it is now, whereas tutorial_ reflects the moment of creation.
        if (json::boolOf(status, "chapterOne")) {
            if (hub::ChapterOneHook* chapter = hub::runningChapterOne()) chapter->matchUpEnd();
        }
    });
    if (matchType_ == MatchType::Challenge) {
        engine::Node* hubLayer = ManageBaseLayer::hubLayer();
        // A new picker is made rather than an old one shown again; without a hub layer none is
        // made.
        MatchupChallengeLayer* picker = hubLayer ? MatchupChallengeLayer::create() : nullptr;
        if (picker) hubLayer->addChild(picker, hub::kDialogOnHubZ, hub::kChallengeDialog);
    }
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (engine::Node* notice = scene->getChildByTag(hub::kNoticeTag))
            notice->removeFromParentAndCleanup(true);
    // The tip sits on the running scene, not under the dialog, so it would stay on screen if it
    // were not removed separately.
    removeTip();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
