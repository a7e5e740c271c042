/*
 * Builds the club tab once in init and afterwards keeps it current by polling change flags. Code
 * that alters levels or sponsors sets a flag in the global status object, and checkUpdate, run
 * twice a second, redraws the affected label or badge and clears the flag. Clicks all arrive in
 * onClickClubMain, which turns the page's touch off before it branches. Each branch then turns it
 * on again itself or leaves that to the page it opens. show runs the weekly report check on its
 * own path, through weeklyReports and receiveDataA014.
 */
#include "club/ClubMainLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "club/WeeklyReportLayer.h"
#include "data/ConfigDao.h"
#include "data/TransferCardDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"

namespace {

// Binds the page name to its maker during static initialization, so the page can be built by name.
// The maker ignores its int argument.
const hub::PageRegistration kRegistration(pages::kClubMainLayer,
                                          [](int) -> engine::Node* { return ClubMainLayer::create(); });

constexpr const char* kCheck = "clubMainUpdate";

// The scout cooldown is unknown until "s016" has been answered once.
bool scoutTtlEmpty() {
    // Read through a const reference on purpose: the non-const operator[] of Json::Value would add
    // a null "scoutTtl" member when it is missing.
    const Json::Value& shared = status;
    const Json::Value& ttl = shared["scoutTtl"];
    // Null and empty text both count as unknown. A number counts as known even when it lies in the
    // past, because the scout page works out the remaining time itself.
    return ttl.isNull() || (ttl.isString() && ttl.asString().empty());
}

// The number of claimable sponsors: the size of the JSON array in the text sponsorInfo "sps"; 0 for
// a text that is not an array (or a member that is not a text).
int claimableSponsors() {
    Json::Value ids;
    const std::string sps = json::textOf(sponsorInfo, "sps");
    // Text such as [4,9] gives 2. Parse failure and a non-array both give 0, which hides the
    // badge.
    return json::parse(sps, ids) && ids.isArray() ? static_cast<int>(ids.size()) : 0;
}

// The label is returned so that init can keep the two level labels, which checkUpdate rewrites;
// the captions above them never change and are not kept.
ui::Label* placedLabel(engine::Node* page, const std::string& text, float x, float y) {
    ui::Label* label = hub::textLabel(text, 30);
    label->setPosition(Global::bhpz(x, y));
    page->addChild(label);
    return label;
}

}  // namespace

bool ClubMainLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // Asked ahead of need and not waited for. If the answer is in by the time the scout picture is
    // pressed, that click opens the page without a wait.
    if (scoutTtlEmpty()) SocketManager::getInstance()->sendMessage("", "s016");
    // Forces the first checkUpdate to count the sponsors, since the badge below starts hidden with
    // a placeholder text.
    status["sponsorStatus"] = true;
    setTouchEnabled(true);

    tabpage::addTitleBar(this, "title_club.png");
    addChild(tabpage::backdrop(engine::Size(690, 790), Global::bhpz(360, 540), true));
    // A level of another type than a number shows as 0: the page opens whatever the club record holds.
    trainLevel_ = json::intOf(clubInfo, "trainLevel");
    arenaLevel_ = json::intOf(clubInfo, "arenaLevel");

    auto clicked = [this](ui::Widget* sender) { onClickClubMain(sender); };
    // The tag given here is what onClickClubMain switches on, so a new button needs a matching
    // case there. The lambda holds clicked by reference and must not be kept beyond init.
    auto place = [this, &clicked](ui::Button* button, int tag, float x, float y) {
        button->setPosition(Global::bhpz(x, y));
        addChild(button, 0, tag);
        button->addClickListener(clicked);
        return button;
    };
    // Each icon opens the same dialog as the button below it; the two tags share a case in
    // onClickClubMain.
    place(ui::Button::create("icon_club_ground.png", "icon_club_ground_click.png", "",
                             ui::TextureResType::Plist),
          kArenaIcon, 210, 820);
    placedLabel(this, "当前球场等级", 210, 720);
    arenaLevelLabel_ = placedLabel(this, tabpage::format("%d/%d", arenaLevel_, maxGroundLevel), 210, 680);
    place(
        ui::Button::create("icon_club_train.png", "icon_club_train_click.png", "", ui::TextureResType::Plist),
        kFacilityIcon, 510, 820);
    placedLabel(this, "当前训练等级", 510, 720);
    trainLevelLabel_ = placedLabel(this, tabpage::format("%d/%d", trainLevel_, maxTrainLevel), 510, 680);
    place(tabpage::frameButton("扩建球场"), kArenaButton, 190, 580);
    place(tabpage::frameButton("扩建设施"), kFacilityButton, 530, 580);
    place(tabpage::frameButton("赞助商"), kSponsorButton, 190, 450);

    sponsorBadge_ = ui::Button::create("tip.png", "", "", ui::TextureResType::Plist);
    sponsorBadge_->setTitleFontName(hub::kFont);
    sponsorBadge_->setTitleFontSize(25);
    sponsorBadge_->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    sponsorBadge_->setTitleText("1");
    // The badge is a button only for its picture and title; with touch off it takes no presses of
    // its own.
    sponsorBadge_->setTouchEnabled(false);
    sponsorBadge_->setPosition(Global::bhpz(335, 490));
    sponsorBadge_->setVisible(false);
    addChild(sponsorBadge_);

    place(tabpage::frameButton("转会名单"), kTransferButton, 530, 450);

    ui::Button* scout = place(tabpage::pictureButton("bg_club_scout.jpg"), kScoutPicture, 360, 270);
    // scoutHighlight_ is still null here. That is fine because the listener runs only on a touch,
    // after init has created the sprite below. Canceled hides it too, or a finger dragged off the
    // picture would leave it lit.
    scout->addTouchEventListener([this](ui::Widget*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::Began) scoutHighlight_->setVisible(true);
        if (type == ui::TouchEventType::Ended || type == ui::TouchEventType::Canceled) {
            scoutHighlight_->setVisible(false);
        }
    });
    scoutHighlight_ = ui::Button::create("btn_coverup.png");
    scoutHighlight_->setContentSize(scout->getContentSize());
    scoutHighlight_->setScaleX(1.728f);
    scoutHighlight_->setScaleY(1.55f);
    // The highlight lies over the picture at the same point, so it must not take the touches meant
    // for the picture.
    scoutHighlight_->setTouchEnabled(false);
    scoutHighlight_->setPosition(Global::bhpz(360, 270));
    scoutHighlight_->setVisible(false);
    addChild(scoutHighlight_, 0, kScoutHighlight);

    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
    divider->setScaleX(1.1f);
    divider->setPosition(Global::bhpz(360, 650));
    addChild(divider);

    // Scheduled last because checkUpdate uses the badge and both level labels without a null test.
    schedule([this](float dt) { checkUpdate(dt); }, kCheck, 0.5f);
    return true;
}

void ClubMainLayer::show(int prevTag) {
    weeklyReports();
    ManageBaseLayer::show(prevTag);
    setBg(hub::kBgClub);
    setMenu(hub::kTabClub);
}

// Each flag works once: its block redraws and then clears it, so a tick without changes costs
// three lookups. Whoever sets a flag must have updated clubInfo or sponsorInfo first, or the old
// value is drawn and the flag is gone.
void ClubMainLayer::checkUpdate(float) {
    if (json::boolOf(status, "sponsorStatus")) {
        const int n = claimableSponsors();
        sponsorBadge_->setVisible(n > 0);
        // 9 shows as "9", while 10 and above show as "9+". With 0 the text is left as it was,
        // since the badge is hidden.
        if (n > 0) sponsorBadge_->setTitleText(n >= 10 ? std::string("9+") : tabpage::format("%d", n));
        status["sponsorStatus"] = false;
        status["sponsorMainStatus"] = true;
    }
    if (json::boolOf(status, "trainLevelStatus")) {
        // The level is read again from clubInfo, which replaces any value given through
        // setTrainLevel. The arena block below does the same.
        trainLevel_ = json::intOf(clubInfo, "trainLevel");
        trainLevelLabel_->setText(tabpage::format("%d/%d", trainLevel_, maxTrainLevel));
        status["trainLevelStatus"] = false;
    }
    if (json::boolOf(status, "arenLevelStatus")) {
        arenaLevel_ = json::intOf(clubInfo, "arenaLevel");
        arenaLevelLabel_->setText(tabpage::format("%d/%d", arenaLevel_, maxGroundLevel));
        status["arenLevelStatus"] = false;
    }
}

void ClubMainLayer::onClickClubMain(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    // Turned off before the branch so that a second press cannot start another step. A new case
    // must make sure that touch comes back on each way out, including failures.
    setTouchEnabled(false);
    switch (sender->getTag()) {
        case kArenaIcon:
        case kArenaButton:
            openUpgradeDialog(pages::kUpdateGroundLayer, arenaLevel_, maxGroundLevel);
            return;
        case kFacilityIcon:
        case kFacilityButton:
            openUpgradeDialog(pages::kUpdateTrainLayer, trainLevel_, maxTrainLevel);
            return;
        case kSponsorButton:
            // The sponsor page returns to this page (200); it turns the touch on when it does.
            if (!tabpage::openHubPage(pages::kSponsorLayer, hub::kSponsorPage, hub::kClubPage,
                                      hub::kClubPage)) {
                setTouchEnabled(true);
            }
            return;
        case kTransferButton:
            openTransferList();
            return;
        case kScoutPicture:
            // With a known cooldown the page opens at once. Otherwise the request from init may
            // still be unanswered, so the click sends "s016" again and opens the page from the
            // callback.
            if (!scoutTtlEmpty()) {
                openScoutPage();
                return;
            }
            ReplyWait::send(
                this, {{"s016", ""}},
                [this](const ReplyWait::Result& result) {
                    // Whatever the code, the scout page opens with what status holds.
                    if (result.outcome == ReplyWait::Outcome::Answered) {
                        openScoutPage();
                    } else {
                        setTouchEnabled(true);
                    }
                },
                ReplyWait::halfSecond());
            return;
        default:
            setTouchEnabled(true);
            return;
    }
}

// Both dialogs go through here and differ only in page name and levels. Level 9 of 10 passes 0 to
// the maker; level 10 of 10, or anything above, passes 1.
void ClubMainLayer::openUpgradeDialog(const hub::PageName& name, int level, int maxLevel) {
    // The upgrade dialog (its content page with the OK hidden at the top level) goes on the running
    // scene at z 9000 with tag 2 (its maker's argument 1: the top level is reached, no OK button); the
    // page is usable again at once.
    tabpage::openPopup(name, hub::kDialogZ, hub::kDialogTag, level >= maxLevel ? 1 : 0);
    setTouchEnabled(true);
}

void ClubMainLayer::openTransferList() {
    // The list is fetched only while it is not loaded. The cards are counted inside the callback,
    // because a count taken before the answer could miss what it brings. As with the scout, the
    // answer's code is not looked at.
    if (!json::boolOf(status, "isTansferInit")) {
        ReplyWait::send(
            this, {{"s012", ""}},
            [this](const ReplyWait::Result& result) {
                if (result.outcome != ReplyWait::Outcome::Answered) {
                    setTouchEnabled(true);
                    return;
                }
                if (TransferCardDao::getCardsCount() > 0) {
                    if (!tabpage::openHubPage(pages::kClubTransferListLayer, hub::kClubTransferListPage,
                                              hub::kClubPage))
                        setTouchEnabled(true);
                } else {
                    showEmptyListTip();
                    setTouchEnabled(true);
                }
            },
            ReplyWait::halfSecond());
        return;
    }
    // The list is already loaded, so the stored cards decide at once without a request.
    if (TransferCardDao::getCardsCount() < 1) {
        showEmptyListTip();
        setTouchEnabled(true);
        return;
    }
    if (!tabpage::openHubPage(pages::kClubTransferListLayer, hub::kClubTransferListPage, hub::kClubPage))
        setTouchEnabled(true);
}

void ClubMainLayer::showEmptyListTip() {
    // put may give no tip, and then there is no button to set. The callers turn touch on in either
    // case, so the page does not depend on the tip.
    if (UtilTips* tip = tip_.put("您的转会名单暂时为空！\n您可以通过派遣球探获取转会球员！")) {
        tip->setLeftButton("确定", [this] { toScoutLayer(); });
    }
}

void ClubMainLayer::toScoutLayer() {
    // The tip goes first, so it does not stay over the scout page. This way in skips the cooldown
    // check; the scout page treats an unknown time as no time left.
    tip_.remove();
    openScoutPage();
}

void ClubMainLayer::openScoutPage() {
    // On success this page's touch is left alone, and ClubScoutLayer's back turns it on when the
    // user returns.
    if (!tabpage::openHubPage(pages::kClubScoutLayer, hub::kClubScoutPage, hub::kClubPage))
        setTouchEnabled(true);
}

void ClubMainLayer::weeklyReports() {
    // A missing key reads as -1, so the request is sent; 1 means a report was already fetched.
    if (engine::UserDefault::getInstance()->getIntegerForKey(kReadReportsKey, -1) == 1) return;
    ReplyWait::Options options;
    options.interval = 1.0f;
    // One check after a second and no notice: a missed reply passes silently, and the next show
    // asks again because the key is still unset.
    options.maxChecks = 1;
    options.timeoutNotice = false;
    options.cover = ReplyWait::Cover::Blocker;
    ReplyWait::ask(
        this, "a014", "{}", [this](int code) { receiveDataA014(code); }, options);
}

void ClubMainLayer::receiveDataA014(int code) {
    // Leaves before the key is written, so a refused request is repeated at the next show.
    if (code != 0) return;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    const std::string uuid = ConfigDao::getStringForKey("uuid");
    // Marked as read before the report is examined, so a malformed report or an old issue is not
    // requested again.
    defaults->setIntegerForKey(kReadReportsKey, 1);
    defaults->flush();
    int issue = 0;
    int kind = 0;
    // Both numbers are read in one try: if either is missing or of a wrong type, nothing is shown
    // and no issue is recorded.
    try {
        const Json::Value report = status["report"];
        issue = json::getInt(report, "i");
        kind = json::getInt(report, "t");
    } catch (const json::TypeError&) {
        engine::log(engine::LogLevel::Warn, "weekly report: the stored report is malformed");
        return;
    }
    // The last issue shown is kept per account and kind. For uuid "u7", kind 2 uses "u7pvpIssue"
    // and any other kind uses "u7pveIssue".
    const std::string key = uuid + (kind == 2 ? "pvpIssue" : "pveIssue");
    // With 4 stored, issue 4 is skipped and issue 5 is shown. A missing key counts as 0, so the
    // first issue shown must be at least 1.
    if (issue <= defaults->getIntegerForKey(key, 0)) return;
    // Recorded and flushed before the report appears, so closing the app while it is open does not
    // bring the same issue back.
    defaults->setIntegerForKey(key, issue);
    defaults->flush();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    WeeklyReportLayer* report = WeeklyReportLayer::create();
    if (scene && report) scene->addChild(report, hub::kDialogZ, hub::kDialogTag);
}
