/*
 * Lets the user fill a formation's slots with players, row by row or all at once, and sends the
 * line-up to be saved. The selection is held twice: rows_ has the chosen cards of each row, and
 * slots_ is the flat list in drawing order, padded with placeholders. Every edit changes rows_
 * first, then rebuilds slots_ and redraws heads, names and totals from it. The slot nodes and row
 * widths must exist before any of this, so initPlayersPosition comes first. A confirmed line-up is
 * written to the configuration only when the reply reports success.
 */
#include "team/TeamSquadLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/CrewName.h"
#include "data/Team.h"
#include "platform/engine/Action.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "team/TeamFormationLayer.h"
#include "team/TeamPageCommon.h"

namespace {

// The order matters: init empties storedCrew, so it is set after create; initPlayersPosition makes
// the slot nodes and sets the row widths; the stored starters are then read, drawn and finally
// split into rows, which needs those widths.
const hub::PageRegistration kRegistration(pages::kTeamSquadLayer, [](int) -> engine::Node* {
    TeamSquadLayer* page = TeamSquadLayer::create();
    if (page) {
        page->storedCrew = ConfigDao::getStringForKey("crew");
        page->initPlayersPosition();
        page->initSelectCards(true);
        page->initSelectCardsPosition();
        // The rows from the starters the slots were just read with, rather than reading them again.
        page->initPostionCard(page->getSlotList());
    }
    return page;
});

constexpr uint32_t kClickWindowMs = 1000;
constexpr float kHeadScale = 0.528f;
constexpr const char* kNoHead = "no_head.png";
constexpr const char* kChooseText = "请选择";
const engine::Point kCentre(0.5f, 0.5f);
// The name under a slot: two lines of five characters at most.
constexpr float kNameSize = 20;
const engine::Size kNameBox(105, 50);

// The strongest players of one position, at most `limit` of them (the row's width, a bound value;
// one goalkeeper).
const char* const kStrongestOfPosition[4] = {
    " WHERE position = 1 ORDER BY ( offense + defense ) DESC, rowid LIMIT @limit",
    " WHERE position = 2 ORDER BY ( offense + defense ) DESC, rowid LIMIT @limit",
    " WHERE position = 3 ORDER BY ( offense + defense ) DESC, rowid LIMIT @limit",
    " WHERE position = 4 ORDER BY ( offense + defense ) DESC, rowid LIMIT 1",
};

// Anchored at its centre, so that two squares of different sizes put at the same point are
// concentric.
ui::Layout* blackSquare(float side) {
    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(side, side));
    panel->setTouchEnabled(false);
    panel->setAnchorPoint(kCentre);
    return panel;
}

ui::Button* squareButton(const std::string& title, int tag, float x, float y) {
    ui::Button* button =
        ui::Button::create("btn_square.png", "btn_square_click.png", "", ui::TextureResType::Plist);
    button->setTitleFontName(hub::kFont);
    button->setTitleFontSize(28);
    button->setTitleText(title);
    button->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    button->setScale(1.3f);
    button->setTag(tag);
    button->setPosition(Global::bhpz(x, y));
    return button;
}

// Stands for an empty slot; isPlayer tells it from a real card by its empty playerID.
CardRef placeholder() { return engine::makeRef<Card>(); }

bool isPlayer(const Card& card) { return !card.playerID.empty(); }

}  // namespace

// Builds the parts that do not depend on the formation: pitch, totals, row areas and buttons. The
// slots are left to initPlayersPosition, so the formation can still be changed after create.
bool TeamSquadLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    lastClick_ = Global::millisecondNow() - kClickWindowMs;
    formation = json::getInt(clubInfo, "usedFormation");
    // -1 means that no new tactic was chosen; any other value makes confirm send the formation and
    // tactic along with the crew.
    tactic = -1;
    storedCrew.clear();
    // One listener serves every button here; onClickTeamSquad tells them apart by tag.
    auto clicked = [this](ui::Widget* sender) { onClickTeamSquad(sender); };

    engine::Sprite* pitch = engine::Sprite::create("squad.png");
    pitch->setAnchorPoint(engine::Point(0, 0));
    pitch->setScale(2.0f);
    pitch->setPosition(Global::bhpz(0, 140));
    addChild(pitch, 0);

    ui::Label* attackCaption = hub::textLabel("综合攻击力：", 30);
    attackCaption->setPosition(Global::bhpz(238, 930));
    attackLabel_ = QZLabelTTF::create("0", hub::kFont, 30);
    attackLabel_->setColor(engine::Color3B(13, 236, 244));
    attackLabel_->setPosition(Global::bhpz(368, 930));
    ui::Label* defenceCaption = hub::textLabel("综合防御力：", 30);
    defenceCaption->setPosition(Global::bhpz(518, 930));
    defenceLabel_ = QZLabelTTF::create("0", hub::kFont, 30);
    defenceLabel_->setColor(engine::Color3B(13, 236, 244));
    defenceLabel_->setPosition(Global::bhpz(648, 930));

    struct RowArea {
        int tag;
        float width;
        float y;
    };
    // Buttons without a picture, one across each row, so a touch anywhere along the row edits the
    // whole row. The goalkeeper's is narrower, as that row has a single slot.
    const RowArea areas[] = {{kForwardsRow, 620, 777},
                             {kMidfieldRow, 620, 600},
                             {kDefenceRow, 620, 410},
                             {kGoalkeeperRow, 120, 232}};
    for (const RowArea& area : areas) {
        ui::Button* rowButton = ui::Button::create();
        rowButton->setContentSize(engine::Size(area.width, 120));
        rowButton->setAnchorPoint(kCentre);
        rowButton->setPosition(Global::bhpz(390, area.y));
        rowButton->setTag(area.tag);
        rowButton->addClickListener(clicked);
        addChild(rowButton, 0, area.tag);
    }
    ui::Button* oneKey = squareButton("一键\n生成", kOneKey, 150, 223);
    oneKey->addClickListener(clicked);
    // Drawn at 99, above the slots, which are added later at 0.
    addChild(oneKey, 99, kOneKey);
    ui::Button* confirmButton = squareButton("确定", kConfirm, 635, 223);
    confirmButton->addClickListener(clicked);
    addChild(confirmButton, 99, kConfirm);

    addChild(attackCaption);
    addChild(attackLabel_);
    addChild(defenceCaption);
    addChild(defenceLabel_);
    hideMenu();

    tabpage::addBackButton(this, kBack, clicked);
    return true;
}

// Besides returning the points it stores the row widths, which rowWidth and initPostionCard depend
// on. An unknown code gives an empty list and leaves the earlier widths in place.
std::vector<engine::Point> TeamSquadLayer::getCardPositions(int code) {
    formations::Rows rows;
    if (!formations::rowsOf(code, rows)) return {};
    widths_ = rows;
    return formations::slotPoints(code);
}

// Makes the name, frame, panel and head of every slot in their empty state, tagged by slot number
// so that they can be found again. It removes nothing, so a second call on the same page would add
// a second set.
void TeamSquadLayer::initPlayersPosition() {
    const std::vector<engine::Point> points = getCardPositions(formation);
    if (points.empty()) {
        engine::logf(engine::LogLevel::Warn, "line-up: formation %d has no slots", formation);
        return;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const int slot = static_cast<int>(i);
        const engine::Point at = Global::bhpz(points[i].x, points[i].y);
        ui::Label* name = hub::boxLabel(kChooseText, kNameSize, kNameBox, engine::TextHAlignment::Center);
        // Lowered by 80 layout units before the conversion, so a slot at y 600 has its name at
        // 520.
        name->setPosition(Global::bhpz(points[i].x, points[i].y - 80));
        addChild(name, 0, kNameTag + slot);
        ui::Layout* frame = blackSquare(95);
        frame->setPosition(at);
        addChild(frame, 0, kFrameTag + slot);
        // Covers all but a 2.5 unit edge of the frame, and that edge is what later shows the
        // card's colour. It has no tag because it is never changed.
        ui::Layout* panel = blackSquare(90);
        panel->setPosition(at);
        addChild(panel);
        ui::ImageView* head = ui::ImageView::create(kNoHead, ui::TextureResType::Plist);
        head->setScale(kHeadScale);
        head->setPosition(at);
        addChild(head, 0, kHeadTag + slot);
    }
}

// Rows are numbered from 1 and kept from index 0. The number is clamped, so 0 gives row 1 and 9
// gives row 4, and no call can reach outside the array.
CardArray& TeamSquadLayer::row(int which) { return rows_[std::max(1, std::min(which, 4)) - 1]; }

const CardArray& TeamSquadLayer::getRow(int which) const {
    return rows_[std::max(1, std::min(which, 4)) - 1];
}

int TeamSquadLayer::rowWidth(int which) const {
    switch (which) {
        case 1:
            return widths_.forwards;
        case 2:
            return widths_.midfield;
        case 3:
            return widths_.defence;
        default:
            return 1;
    }
}

// Rebuilds slots_ from one of two sources: the stored crew when the page opens, or rows_ after an
// edit. The stored case does not fill rows_; initPostionCard does that from the result.
void TeamSquadLayer::initSelectCards(bool fromStore) {
    slots_.clear();
    if (fromStore) {
        if (storedCrew.empty()) {
            // slots_ stays empty here, so the slots keep the empty look they were made with.
            UtilTips::showTip("阵型设置将在设置相应阵容后生效，请设置阵容。");
        } else {
            slots_ = CardDao::getStartPlayer(storedCrew);
        }
        return;
    }
    if (!hasSlots()) return;
    for (int which = 1; which <= 3; ++which) {
        const CardArray& players = row(which);
        for (const CardRef& card : players) slots_.push_back(card);
        // Padding keeps each later row at its own slots: with three forwards wanted and one
        // chosen, slots 1 and 2 become placeholders and midfield still starts at slot 3. Rows are
        // copied whole, so a row must not hold more cards than its width.
        for (int i = static_cast<int>(players.size()); i < rowWidth(which); ++i)
            slots_.push_back(placeholder());
    }
    const CardArray& keeper = row(4);
    slots_.push_back(keeper.empty() ? placeholder() : keeper.front());
}

// Redraws every slot from slots_. The head is replaced by a new image, while the frame and name
// are kept and only changed.
void TeamSquadLayer::initSelectCardsPosition() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const int slot = static_cast<int>(i);
        engine::Node* oldHead = getChildByTag(kHeadTag + slot);
        if (!oldHead) continue;  // no such slot in this formation
        // Copied before the removal, since the old head may be destroyed by it.
        const engine::Point at = oldHead->getPosition();
        removeChild(oldHead, true);
        const Card& card = *slots_[i];
        const bool real = isPlayer(card);
        // A player's head is loaded by its picture name, while the empty head is a frame of a
        // sprite sheet, hence the different texture type.
        ui::ImageView* head = real ? ui::ImageView::create(hub::headPicture(card.avtaorID))
                                   : ui::ImageView::create(kNoHead, ui::TextureResType::Plist);
        head->setScale(kHeadScale);
        head->setPosition(at);
        addChild(head, 0, kHeadTag + slot);
        if (auto* frame = dynamic_cast<ui::Layout*>(getChildByTag(kFrameTag + slot)))
            frame->setBackGroundColor(real ? card.getCardColor3B() : engine::Color3B(0, 0, 0));
        if (auto* name = dynamic_cast<ui::Label*>(getChildByTag(kNameTag + slot)))
            name->setText(real ? teampage::slotName(card.playerName, kNameSize, kNameBox.width)
                               : std::string(kChooseText));
    }
    // Used only to calculate: it gets the formation, and the cards are passed in. Both totals are
    // worked out from the whole list on each redraw.
    Team team;
    team.formation = formation;
    defenceLabel_->setNewString(std::to_string(team.getDefense(slots_)), 20, 0.02f);
    attackLabel_->setNewString(std::to_string(team.getOffense(slots_)), 20, 0.02f);
}

// Splits a flat list into the four rows, the reverse of initSelectCards(false). Without a stored
// crew the rows are left untouched.
void TeamSquadLayer::initPostionCard(const CardArray& stored) {
    if (storedCrew.empty() || !hasSlots()) return;
    const size_t forwardsEnd = static_cast<size_t>(widths_.forwards);
    const size_t midfieldEnd = forwardsEnd + static_cast<size_t>(widths_.midfield);
    for (int which = 1; which <= 4; ++which) row(which).clear();
    for (size_t i = 0; i < stored.size() && i < formations::kSlots; ++i) {
        // With three forwards and three midfielders the limits are 3 and 6: slots 0 to 2 go to row
        // 1, 3 to 5 to row 2, 6 to 9 to row 3, and slot 10 is the goalkeeper.
        const int which = i < forwardsEnd ? 1 : i < midfieldEnd ? 2 : i < 10 ? 3 : 4;
        row(which).push_back(stored[i]);
    }
}

// Collects the ids already used in the rows other than editedRow_, so that field must be set
// first. When row 2 is edited, the ids of rows 1, 3 and 4 are returned. For the goalkeeper only
// the first card counts, as in initSelectCards.
std::vector<std::string> TeamSquadLayer::getUnSelectCards() const {
    std::vector<std::string> ids;
    for (int which = 1; which <= 4; ++which) {
        if (which == editedRow_) continue;
        const CardArray& players = getRow(which);
        if (which == 4) {
            if (!players.empty()) ids.push_back(players.front()->playerID);
            continue;
        }
        for (const CardRef& card : players) ids.push_back(card->playerID);
    }
    return ids;
}

// One window for all buttons of the page. A refused click does not restart it.
bool TeamSquadLayer::acceptClick() {
    if (Global::millisecondsSince(lastClick_) < kClickWindowMs) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

void TeamSquadLayer::onClickTeamSquad(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    if (!acceptClick()) return;
    switch (sender->getTag()) {
        case kForwardsRow:
        case kMidfieldRow:
        case kDefenceRow:
        case kGoalkeeperRow:
            // Relies on the four row tags being consecutive from kForwardsRow to kGoalkeeperRow,
            // which makes them rows 1 to 4.
            editRow(sender->getTag() - kForwardsRow + 1);
            return;
        case kOneKey:
            oneKeyFill();
            return;
        case kConfirm:
            confirm();
            return;
        case kBack:
            back();
            return;
        default:
            return;
    }
}

void TeamSquadLayer::editRow(int which) {
    if (!hasSlots()) {
        engine::logf(engine::LogLevel::Info, "line-up: formation %d has no row %d to fill", formation, which);
        return;
    }
    // Set before the picker opens, because getUnSelectCards skips this row and receiveChooseCards
    // writes the result to it.
    editedRow_ = which;
    picker_ = teampage::openPicker(3 + which, rowWidth(which), row(which), getUnSelectCards(),
                                   [this] { receiveChooseCards(); });
}

void TeamSquadLayer::receiveChooseCards() {
    if (!picker_.picker) return;
    // Taken out of the picker before closePicker ends it.
    row(editedRow_) = picker_.picker->chosenCards;
    teampage::closePicker(picker_);
    initSelectCards(false);
    initSelectCardsPosition();
}

// Replaces the whole selection, including rows chosen by hand. A position with too few players
// gives a short row, which initSelectCards pads with placeholders and confirm then refuses.
void TeamSquadLayer::oneKeyFill() {
    for (int which = 1; which <= 4; ++which) row(which).clear();
    if (!hasSlots()) {
        engine::logf(engine::LogLevel::Info, "line-up: formation %d has no slots to fill", formation);
        return;
    }
    for (int which = 1; which <= 4; ++which) {
        std::vector<std::string> values;
        // The first three queries have a @limit to bind, for example "3" for three forwards. The
        // goalkeeper's has a fixed limit of 1 and takes no value.
        if (which < 4) values.push_back(std::to_string(rowWidth(which)));
        row(which) = CardDao::getCardsBySql(CardDao::selectCards() + kStrongestOfPosition[which - 1], values);
    }
    initSelectCards(false);
    initSelectCardsPosition();
    onKeyAnimation();
}

// The label rises for 0.4 s, stays 0.5 s and fades for 0.5 s. These 1.4 s are longer than the
// click window, so a second label can appear while the first is fading; each is passed to
// removeLabel by its own action.
void TeamSquadLayer::onKeyAnimation() {
    ui::Label* label = hub::textLabel("一键生成完成", 50);
    label->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    label->enableOutline(engine::Color3B(255, 255, 255), 1);
    label->setPosition(Global::bhpz(390, 0));
    addChild(label);
    label->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.4f, Global::bhpz(390, 707)), engine::DelayTime::create(0.5f),
        engine::FadeOut::create(0.5f),
        engine::CallFuncN::create([this](engine::Node* node) { removeLabel(node); })));
}

void TeamSquadLayer::removeLabel(engine::Node* label) {
    if (label) label->removeFromParentAndCleanup(true);
}

void TeamSquadLayer::confirm() {
    size_t chosen = 0;
    // Counts the rows rather than slots_, because slots_ also holds placeholders: with one slot
    // left empty it has its full size, but the rows are one card short.
    for (const CardArray& players : rows_) chosen += players.size();
    if (!hasSlots() || chosen != formations::kSlots || slots_.size() != formations::kSlots) {
        UtilTips::showTip("所选的球员数与所用阵型球员数不符合。");
        return;
    }
    Json::Value crew(Json::objectValue);
    // Keys count from 1, so slot 0 is stored under "1".
    for (size_t i = 0; i < slots_.size(); ++i) crew[std::to_string(i + 1)] = slots_[i]->playerID;
    // Kept until the reply, which brings only a result code; this text is what gets stored on
    // success.
    sentCrew_ = json::write(crew);
    Json::Value body(Json::objectValue);
    body["crew"] = crew;
    if (tactic != -1) {
        body["formation"] = formation;
        body["tactic"] = tactic;
    }
    const std::string code = saveCode();
    ReplyWait::ask(
        this, code, json::write(body), [this](int ret) { receiveSetSquadResult(ret); },
        ReplyWait::halfSecond());
}

// Any code other than 0 shows a tip and returns with the selection and the stored data unchanged,
// so the user can correct it and confirm again.
void TeamSquadLayer::receiveSetSquadResult(int code) {
    const bool newFormation = tactic != -1;
    switch (code) {
        case 0:
            break;
        case 1:
            UtilTips::showTip(newFormation ? "无效的阵型！" : "数据错误！");
            return;
        case 3:
            UtilTips::showTip("无效的战术！");
            return;
        case 11:
            UtilTips::showTip("数据错误！");
            return;
        default:
            UtilTips::showTip("系统异常！");
            return;
    }
    // Stored first as the exact text that was sent; the crew's name is then derived from the same
    // text.
    ConfigDao::setString("crew", sentCrew_);
    crewName = CardDao::getStartCardName(sentCrew_);
    if (newFormation) {
        // The club data is updated in memory and then written out whole, so both agree on the
        // formation and tactic.
        clubInfo["usedFormation"] = formation;
        clubInfo["usedTactics"] = tactic;
        ConfigDao::setString("clubInfo", json::write(clubInfo));
    }
    UtilTips* tip = successTip_.put(newFormation ? "阵型、战术和阵容设置成功！" : "阵容设置成功！");
    // With the selection emptied, another confirm fails the count check instead of sending the
    // line-up a second time.
    slots_.clear();
    for (CardArray& players : rows_) players.clear();
    if (!tip) return;
    tip->setHiddenButton(false);
    // The page stays open behind the tip and is closed by this button.
    tip->setLeftButton("确定", [this] { onClickClose(); });
}

void TeamSquadLayer::onClickClose() {
    successTip_.remove();
    close();
    status["teamInfoStatus"] = true;
    status["cardTypeStatus"] = true;
}

// Without a stored crew the user goes back to the formation page, with the same formation and
// tactic still marked; otherwise to the team page.
void TeamSquadLayer::back() {
    if (storedCrew.empty()) {
        TeamFormationLayer* page = TeamFormationLayer::create();
        engine::Node* layer = ManageBaseLayer::hubLayer();
        if (page && layer) {
            page->formation = formation;
            page->tactic = tactic;
            // The two cover calls below take no arguments, so formation and tactic have to be set
            // before them.
            page->setTacticCoverPosition();
            page->setFormationCoverPosition();
            layer->addChild(page, hub::kPageZ, TeamFormationLayer::kTag);
            page->show(kTag);
        }
        teampage::closePage(this);
        return;
    }
    close();
}

// The team page is brought back before this page is closed.
void TeamSquadLayer::close() {
    teampage::backToTeamPage(kTag);
    teampage::closePage(this);
}
