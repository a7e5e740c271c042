/*
 * Lists the sponsor rewards, claims one on a click and then replaces itself with a freshly built
 * page. init() first copies the claimable ids and the counters out of the global sponsorInfo, then
 * builds the rows from them. A row's tag is its sponsor id, and clicks, highlights and lookups all
 * go by it. A claim takes two requests in sequence, the claim itself and the refreshed list. The
 * copied counters are deliberately not updated in between, because the success text is worked out
 * from them.
 */
#include "club/SponsorLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Numbers.h"
#include "club/ClubParts.h"
#include "data/ConfigDao.h"
#include "data/RoadDao.h"
#include "data/Sponsor.h"
#include "platform/engine/Action.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

namespace {

// returnTo is set after create() because init() resets it to the club page; any argument other
// than the home page keeps that default.
const hub::PageRegistration kRegistration(pages::kSponsorLayer, [](int arg) -> engine::Node* {
    SponsorLayer* page = SponsorLayer::create();
    if (page && arg == hub::kHomePage) page->returnTo = hub::kHomePage;
    return page;
});

constexpr uint32_t kClickWindowMs = 1000;
// The rows in the order they are built.
const int kFixedRows[] = {101, 102, 103, 201, 901, 902, 601, 603, 606, 610, 611};
// Sixteen consecutive ids, one per stage: id - 500 is the stage number, from 1 to 16.
constexpr int kFirstStageRow = 501;
constexpr int kLastStageRow = 516;

using json::intOf;

// A value of the wrong type is logged and counts as stage 0, which keeps rows 610 and 611 in the
// list.
int roadStage(const char* key) {
    try {
        return json::getInt(json::getObject(status, "roadInfo"), key);
    } catch (const json::TypeError&) {
        engine::logf(engine::LogLevel::Warn, "sponsor page: roadInfo \"%s\" is not a number", key);
        return 0;
    }
}

std::string n(int value) { return std::to_string(value); }

std::string gold(int amount) { return "获取赞助成功，本次获得" + n(amount) + "点金币。"; }
// Coupons are stored in tenths: the stored amount and a 0.
std::string coupons(int stored) { return "获取赞助成功，本次获得" + n(stored) + "0点券。"; }

ui::Label* rowLabel(const std::string& text, float size, const engine::Size& box,
                    const engine::Color3B& colour) {
    return hub::boxLabel(text, size, box, engine::TextHAlignment::Left, colour);
}

}  // namespace

// The texts depend on the id and, for 601 to 611, on how far the matching counter has come, so the
// same row names a new goal once its counter moves on. An id without a row yields empty texts; the
// ids built by initSponsorList() all have one.
SponsorLayer::RowTexts SponsorLayer::rowTexts(int id, const Json::Value& counters) {
    const int pew = intOf(counters, "pew");
    const int peg = intOf(counters, "peg");
    const int pes = intOf(counters, "pes");
    const int stg = intOf(counters, "stg");
    const int hstg = intOf(counters, "hstg");
    switch (id) {
        case 101:
            return {"icon_money.png", "每日登陆赠送1000金币，连续登陆获取更多", "每日登陆"};
        case 102:
            return {"icon_cash.png", "每日登陆赠送500点券，连续登陆获取更多", "每日登陆"};
        case 103:
            return {"icon_ap.png", "每日登陆奖励行动力完全恢复", "每日登陆"};
        case 201:
            return {"icon_cash.png", "联赛等级提升，奖励1000点券", "联赛等级提升"};
        case 901:
            return {"icon_money_vip.png", "每日登陆赠送10000金币", "每日登陆"};
        case 902:
            return {"icon_cash_vip.png", "每日登陆赠送100点券", "每日登陆"};
        case 601:
            return {"icon_milestone.png", "联赛胜场奖励" + n(Sponsor::getReward601(pew)) + "金币",
                    "联赛胜场次数达" + n(Sponsor::getCondition601(pew)) + "场"};
        case 603:
            return {"icon_milestone.png", "联赛进球奖励" + n(Sponsor::getReward603(peg)) + "金币",
                    "联赛进球达" + n(Sponsor::getCondition603(peg)) + "个"};
        case 606:
            return {"icon_milestone.png", "联赛连胜奖励" + n(Sponsor::getReward606(pes)) + "金币",
                    "联赛连胜达" + n(Sponsor::getCondition606(pes)) + "场"};
        case 610: {
            // Names the stage after the counter: stg 2 gives stage 3.
            const std::string stage = RoadDao::getStageName(numbers::addClamped(stg, 1));
            return {"icon_milestone.png", "通关" + stage + "奖励" + n(Sponsor::getReward610(stg)) + "0点券",
                    "通关" + stage};
        }
        case 611: {
            // These stages follow the first eight, so hstg 0 gives stage 9 and hstg 7 gives stage
            // 16.
            const std::string stage = RoadDao::getStageName(numbers::addClamped(hstg, 9));
            return {"icon_milestone.png", "通关" + stage + "奖励" + n(Sponsor::getReward611(hstg)) + "0点券",
                    "通关" + stage};
        }
        default:
            break;
    }
    if (id >= kFirstStageRow && id <= kLastStageRow) {
        // 501 gives stage 1 with reward index 0, and 516 gives stage 16 with index 15. This reward
        // is already text, so it is joined without n().
        const std::string stage = RoadDao::getStageName(id - 500);
        return {"icon_milestone.png", "征服" + stage + "奖励" + Sponsor::getReward502(id - 501),
                "征服" + stage};
    }
    return {};
}

// Expects the counters from before the claim: with later ones, 601 to 611 would name the amount of
// the next goal. Ids without a case, 501 to 516 among them, get the general text.
std::string SponsorLayer::claimMessage(int id, const Json::Value& counters) {
    const std::string uuid = ConfigDao::getStringForKey("uuid");
    switch (id) {
        case 101:
            // The amounts of 101 and 102 vary, so they are read from the local configuration,
            // where they are stored per uuid.
            return gold(ConfigDao::getIntForKey("bons_101_" + uuid));
        case 102:
            return coupons(ConfigDao::getIntForKey("bons_102_" + uuid));
        case 103:
            return "获取赞助成功，行动力已回满。";
        case 201:
            // A stored amount: 100 reads as 1000 in the message, matching the text of row 201. The
            // 10 of row 902 likewise reads as 100.
            return coupons(100);
        case 901:
            return gold(10000);
        case 902:
            return coupons(10);
        case 601:
            return gold(Sponsor::getReward601(intOf(counters, "pew")));
        case 603:
            return gold(Sponsor::getReward603(intOf(counters, "peg")));
        case 606:
            return gold(Sponsor::getReward606(intOf(counters, "pes")));
        case 610:
            return coupons(Sponsor::getReward610(intOf(counters, "stg")));
        case 611:
            return coupons(Sponsor::getReward611(intOf(counters, "hstg")));
        default:
            return "获取赞助成功。";
    }
}

bool SponsorLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // Set one whole window back, so that a click right after opening is accepted.
    lastClickTime_ = Global::millisecondNow() - kClickWindowMs;
    returnTo = hub::kClubPage;
    tabpage::addTitleBar(this, "title_sponsor.png", 580);
    // Must come before initSponsorList(), which reads the ids and counters filled here.
    initSponsor();
    addChild(tabpage::backdrop(engine::Size(720, 800), Global::bhpz(360, 535), true));

    sponsorList_ = ui::ListView::create();
    sponsorList_->setDirection(ui::ScrollDirection::Vertical);
    sponsorList_->setContentSize(engine::Size(720, 800));
    sponsorList_->setTouchEnabled(true);
    clubparts::placeAnchored(this, sponsorList_, engine::Point(0.5f, 0.5f), 360, 535);
    initSponsorList();
    sponsorList_->jumpToTop();

    hideMenu();
    tabpage::addBackButton(this, kBackButton, [this](ui::Widget* sender) { onClickSponsor(sender); });
    return true;
}

// "sps" is a JSON array held as a string inside sponsorInfo. Entries that are not whole numbers
// are skipped: [101, true, "x", 603] leaves 101 and 603. Text that does not parse leaves no
// claimable row. If a wrong type throws midway, the ids read so far stay.
void SponsorLayer::initSponsor() {
    sponsorIds_.clear();
    try {
        Json::Value ids;
        if (json::parse(json::getString(sponsorInfo, "sps"), ids) && ids.isArray()) {
            for (const Json::Value& id : ids) {
                if (id.isIntegral() && !id.isBool()) sponsorIds_.push_back(json::asInt(id));
            }
        }
        sponsorCounters_ = json::getObject(sponsorInfo, "s");
    } catch (const json::TypeError&) {
        engine::log(engine::LogLevel::Warn, "sponsor page: sponsorInfo is malformed");
    }
    // Whatever was read, the counters end up as an object, which the key lookups of rowTexts() and
    // claimMessage() need.
    if (!sponsorCounters_.isObject()) sponsorCounters_ = Json::Value(Json::objectValue);
}

bool SponsorLayer::findSponsor(int id) const {
    for (int claimable : sponsorIds_) {
        if (claimable == id) return true;
    }
    return false;
}

// A claimable id is listed whatever the stage. Otherwise 610 is listed up to stage 8 and gone at
// 9, 611 is listed up to hstage 16 and gone at 17, and 501 to 516 do not appear at all.
bool SponsorLayer::listed(int id) const {
    if (findSponsor(id)) return true;
    if (id == 610) return roadStage("stage") <= 8;
    if (id == 611) return roadStage("hstage") <= 16;
    return id < kFirstStageRow || id > kLastStageRow;
}

// Claimable rows go to the front one by one, so they end up in reverse order above the rest: with
// 101 and 601 claimable the list starts 601, 101, 102, 103. Claimable ids outside the known rows
// are not shown.
void SponsorLayer::initSponsorList() {
    std::vector<int> ids(std::begin(kFixedRows), std::end(kFixedRows));
    for (int id = kFirstStageRow; id <= kLastStageRow; ++id) ids.push_back(id);
    for (int id : ids) {
        if (!listed(id)) continue;
        const bool claimable = findSponsor(id);
        ui::Button* row = buildRow(id, claimable);
        if (claimable) {
            sponsorList_->insertCustomItem(row, 0);
        } else {
            sponsorList_->pushBackCustomItem(row);
        }
    }
}

// Every listed id gets a row, claimable or not; the flag only changes the colours, the state text
// and whether the row takes touches.
ui::Button* SponsorLayer::buildRow(int id, bool claimable) {
    const RowTexts texts = rowTexts(id, sponsorCounters_);
    ui::Button* row = ui::Button::create();
    row->setContentSize(engine::Size(720, 180));
    row->setTag(id);
    row->addClickListener([this](ui::Widget* sender) { onClickSponsor(sender); });
    // Every touch event other than Began hides the highlight, so it cannot stay lit after a drag
    // or a cancelled touch. It is found by tag, the row's id plus kHighlightOffset, which must
    // match the tag given to the sprite below.
    row->addTouchEventListener([](ui::Widget* sender, ui::TouchEventType type) {
        engine::Node* highlight = sender->getChildByTag(sender->getTag() + kHighlightOffset);
        if (highlight) highlight->setVisible(type == ui::TouchEventType::Began);
    });

    ui::Layout* panel = tabpage::backdrop(engine::Size(720, 180), Global::bhpz(360, 90), true);
    row->addChild(panel);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(texts.icon);
    clubparts::place(row, icon, 90, 90);
    clubparts::place(row,
                     rowLabel(texts.description, 30, engine::Size(420, 100), engine::Color3B(255, 255, 255)),
                     390, 100);
    clubparts::place(row, rowLabel(texts.title, 30, engine::Size(300, 40), engine::Color3B(255, 255, 0)), 330,
                     40);
    ui::Label* state = hub::textLabel("尚未领取", 40, engine::Color3B(0, 255, 0));
    clubparts::place(row, state, 600, 40);
    clubparts::place(row, engine::Sprite::createWithSpriteFrameName("line_blue_bold.png"), 360, 0);
    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("select.png");
    highlight->setScaleX(2.449f);
    highlight->setScaleY(2.25f);
    highlight->setVisible(false);
    highlight->setPosition(Global::bhpz(360, 90));
    row->addChild(highlight, 0, id + kHighlightOffset);

    if (!claimable) {
        panel->setBackGroundColor(engine::Color3B(255, 0, 0));
        state->setColor(engine::Color3B(255, 0, 0));
        state->setText("不可领取");
        // With touch off, no click from this row reaches onClickSponsor(), so that method need not
        // check whether the id is claimable.
        row->setTouchEnabled(false);
    } else {
        row->setTouchEnabled(true);
    }
    return row;
}

// Null when the id is not listed on this page.
ui::Button* SponsorLayer::getRow(int id) const {
    for (ui::Widget* item : sponsorList_->getItems()) {
        if (item->getTag() == id) return dynamic_cast<ui::Button*>(item);
    }
    return nullptr;
}

// Serves the rows and the back button alike, told apart by tag. Both share one click window, so
// the back button is also ignored for a second after a row's click. The sound plays even for an
// ignored click.
void SponsorLayer::onClickSponsor(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    if (Global::millisecondsSince(lastClickTime_) < kClickWindowMs) return;
    lastClickTime_ = Global::millisecondNow();
    const int id = sender->getTag();
    if (id == kBackButton) {
        back();
        return;
    }
    // A full action point bar ends here without a request, so the reward stays unclaimed. The
    // click still counts for the window.
    if (id == 103 && intOf(clubInfo, "actionPoint") >= intOf(clubInfo, "actionPointMax")) {
        UtilTips::showTip("俱乐部行动力满格，无需恢复。");
        return;
    }
    claim(id);
}

void SponsorLayer::claim(int id) {
    Json::Value body(Json::objectValue);
    body["sps"] = id;
    // Remembered because the success text is shown only after the second reply, to the list
    // request, and needs the id.
    claimedId_ = id;
    ReplyWait::send(
        this, {{"x002", json::write(body)}},
        [this](const ReplyWait::Result& result) { receiveClaim(result); }, ReplyWait::halfSecond());
}

// Only code 0 goes on to the list request. Any other code shows a notice and leaves the page and
// its rows as they are.
void SponsorLayer::receiveClaim(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    const int code = result.code("x002");
    if (code == 0) {
        // The refreshed list under the same overlay; one time limit for both requests.
        result.wait->goOn(
            {{"x001", ""}}, [this](const ReplyWait::Result& list) { receiveList(list); },
            ReplyWait::Counter::Kept);
        return;
    }
    UtilTips::showTip(code == 3 ? "您不具备获取该赞助的资格。" : ReplyWait::kExceptionText);
}

void SponsorLayer::receiveList(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    // The counters as this page read them, before the claim: the level just claimed.
    UtilTips::showTip(claimMessage(claimedId_, sponsorCounters_));
    // Removing the page from its parent may drop the last reference to it, so this one keeps the
    // object alive to the end of its own method.
    engine::RefPtr<SponsorLayer> keep(this);
    engine::Node* layer = hubLayer();
    // The new page reads sponsorInfo again in its init(), which is how the refreshed list becomes
    // visible. It inherits returnTo, so the back button still leads to where the first page was
    // opened from. Without a hub layer no new page is added, but this one still goes.
    SponsorLayer* fresh = SponsorLayer::create();
    if (fresh && layer) {
        fresh->returnTo = returnTo;
        layer->addChild(fresh, hub::kPageZ, hub::kSponsorPage);
        // Whatever returnTo holds: the page under it is already off-screen to the left.
        fresh->show(hub::kHomePage);
    }
    removeFromParent();
}

// The club page needs its touches switched on again, while the home page is restored through its
// menu tab. If the target page is not found, or returnTo holds something else, this page is simply
// removed.
void SponsorLayer::back() {
    if (returnTo == hub::kClubPage) {
        if (ManageBaseLayer* club = tabpage::backToTabPage(hub::kClubPage, hub::kSponsorPage))
            club->setTouchEnabled(true);
    } else if (returnTo == hub::kHomePage) {
        if (ManageBaseLayer* home = tabpage::backToTabPage(hub::kHomePage, hub::kSponsorPage))
            home->setMenu(hub::kTabHome);
    }
    removeFromParent();
}
