/*
 * Builds the exit pop-up and carries out the steps of leaving. `init` picks the plain or the bonus
 * form from the text and remembers in `upgrade_` whether it is the upgrade notice; `clickLeft`
 * reads that flag, then says goodbye, logs out and ends the game at once or after a pause. The
 * pause length and the "exit_send" entry of `status` are shared state that does not belong to one
 * pop-up.
 */
#include "Classes/Util/UtilExitTipLayer.h"

#include <cctype>
#include <climits>
#include <exception>

#include "Classes/Util/QZUserManage.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

const char* const UtilExitTipLayer::kUpgradeText = "游戏版本过低，请升级！";
const char* const UtilExitTipLayer::kQuitText = "是否退出Brevinor？";

namespace {

const char* const kFont = "fonts/font.ttf";
const char* const kEndKey = "UtilExitTipLayer::end";
float exitPause = 1.0f;

// The scheduler target of the delayed end: the pop-up itself is gone by then.
class ExitTimer : public engine::Ref {
public:
    // Created on first use and never deleted, so the scheduler's target stays valid until the
    // program ends.
    static ExitTimer* instance() {
        static ExitTimer* timer = new ExitTimer();
        return timer;
    }
};

// A transparent layer over the window that takes every touch during the pause before the end.
class LeavingCover : public popup::SwallowingLayer {
public:
    ENGINE_CREATE_FUNC(LeavingCover)
    bool init() override {
        return initSwallowing(engine::Color4B(0, 0, 0, 0), popup::windowSize(), popup::kExitPriority);
    }
};

int vipSecondsLeft() {
    try {
        return json::getInt(clubInfo, "vipttl");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "exit pop-up: clubInfo \"vipttl\" is unreadable: %s", e.what());
        // An unreadable value counts as no VIP time, so the pop-up falls back to the plain
        // question instead of failing to open.
        return 0;
    }
}

bool isWebAddress(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        std::string p(prefix);
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

ui::RichElementText* run(int tag, const engine::Color3B& colour, const std::string& text) {
    return ui::RichElementText::create(tag, colour, 255, text, kFont, 35);
}

}  // namespace

UtilExitTipLayer* UtilExitTipLayer::create(const std::string& text) {
    return engine::finishCreate(new UtilExitTipLayer(),
                                [&](UtilExitTipLayer* layer) { return layer->init(text); });
}

bool UtilExitTipLayer::init(const std::string& text) {
    if (!ui::Layout::init()) return false;
    upgrade_ = false;
    popup::setUpModal(this, popup::kExitPriority);

    panel_ = popup::tipPanel();
    titleLabel_ = popup::addTipTitle(panel_, "退出游戏");

    // Compares the whole text, so a caller gets the upgrade behaviour only by passing exactly this
    // wording.
    if (text == kUpgradeText) upgrade_ = true;

    // The VIP time is read only for an empty text, so the upgrade notice never takes this form.
    // 172800 seconds (2 x 24 x 3600) is the smallest value that passes.
    if (text.empty() && vipSecondsLeft() > kVipBonusSeconds) {
        bodyLabel_ = ui::Label::create(kQuitText, kFont, 35);
        bodyLabel_->setColor(engine::Color3B::white());
        bodyLabel_->setAnchorPoint(engine::Point(0, 1));
        bodyLabel_->setPosition(engine::Point(30, 340));
        panel_->addChild(bodyLabel_, 9001);

        const engine::Color3B white(255, 255, 255);
        const engine::Color3B green(0, 255, 0);
        bonusText_ = ui::RichText::create();
        bonusText_->setLineLength(34);
        bonusText_->setVerticalSpace(5);
        bonusText_->setAnchorPoint(engine::Point(0, 1));
        bonusText_->setPosition(engine::Point(30, 280));
        bonusText_->pushBackElement(run(1, white, "明天再次登录将会有额外"));
        bonusText_->pushBackElement(run(2, green, "100"));
        bonusText_->pushBackElement(run(3, white, "点券，"));
        bonusText_->pushBackElement(run(4, green, "10000"));
        bonusText_->pushBackElement(run(5, white, "金币奖励奖励，请到赞助商处领取！"));
        panel_->addChild(bonusText_, 9001);
    } else {
        bodyLabel_ = popup::addTipMessage(panel_, text.empty() ? std::string(kQuitText) : text);
    }

    buttons_.build(
        panel_, 40, engine::Point(210, 60), engine::Point(470, 60), [this] { clickLeft(); },
        [this] { clickRight(); });
    addChild(panel_, 9999);
    return true;
}

void UtilExitTipLayer::hiddenCanel() { buttons_.hide(false, engine::Point(340, 60)); }

// Zero, negative and NaN values all become 0, which `clickLeft` treats as no pause.
void UtilExitTipLayer::setExitPauseSeconds(float seconds) { exitPause = seconds > 0 ? seconds : 0; }

float UtilExitTipLayer::exitPauseSeconds() { return exitPause; }

void UtilExitTipLayer::openUpdatePage() {
    const std::string updateUrl = ConfigDao::getStringForKey("updateUrl");
    if (!isWebAddress(updateUrl)) {
        engine::log(
            engine::LogLevel::Warn,
            "upgrade: config \"updateUrl\" is not an http or https address, the update page is not opened");
        return;
    }
    // The query is appended as it stands, so the configured address is expected to have none of
    // its own.
    const std::string url = updateUrl + "?id=" + std::to_string(CLIENT_ID);
    // The signature describes a static Java method taking one String and returning nothing. A
    // failure is only logged, and `clickLeft` goes on to end the game.
    if (!android::ActivityBridge::callStaticVoid("openURL", "(Ljava/lang/String;)V", {url})) {
        engine::log(engine::LogLevel::Warn, "upgrade: the activity could not open the update page");
    }
}

void UtilExitTipLayer::clickLeft() {
    // Keeps the pop-up alive to the end of this function, whatever the steps below release.
    engine::RefPtr<engine::Node> keep(this);
    if (upgrade_) openUpdatePage();

    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* scene = director->getRunningScene()) scene->removeChildByTag(popup::kNoticeTag, true);

    bool pause = false;
    SocketManager* link = SocketManager::getInstance();
    if (link->isConnected() &&
        !json::boolOf(status, "exit_send")) {
        // Set before sending, so another click finds it and skips the goodbye. In that case, or
        // without a connection, `pause` stays false and the game ends at once.
        status["exit_send"] = true;
        link->sendMessage("{}", "i999");
        link->writeOut();
        pause = exitPause > 0;
    }
    // Follows the goodbye, which has already been handed to the socket by `writeOut`.
    QZUserManage::getInstance()->logout();
    if (!pause) {
        Global::finish();
        return;
    }
    // Nothing on the screen reacts during the pause: the game is leaving.
    if (engine::Scene* scene = director->getRunningScene()) {
        // The highest possible z-order puts the cover above the rest of the scene. If it cannot be
        // created, the end is still scheduled below.
        if (LeavingCover* cover = LeavingCover::create()) scene->addChild(cover, INT_MAX);
    }
    director->getScheduler()->schedule([](float) { Global::finish(); }, ExitTimer::instance(), kEndKey, 0, 0,
                                       exitPause, false);
}

// Leaves "exit_send" untouched, so a later OK can still send the goodbye.
void UtilExitTipLayer::clickRight() { popup::close(this, panel_); }
