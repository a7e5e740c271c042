/*
 * Lists the stored transfer offers in a table, with a quick way to sign in each row. `init` loads
 * `items_` and sizes `cellCache_` to match, and the table then asks for rows, which `buildRow`
 * makes on first request. Touching a row opens the offer viewer on it, while its button sends the
 * signing directly. The contents are not edited in place: after a signing or a visit to the viewer
 * a new list is created and this one leaves, with the scroll offset handed over. Row, layout,
 * button and highlight carry tags made of a base plus the row index, and the click and highlight
 * handlers depend on that.
 */
#include "club/ClubTransferListLayer.h"

#include "Classes/Util/CustomCell.h"
#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "club/ClubParts.h"
#include "club/ClubTransferCardLayer.h"
#include "data/TransferCardDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingBar.h"

namespace {

// Constructing this object registers the factory under the page's name, so the page can be created
// by name; the integer argument is ignored.
const hub::PageRegistration kRegistration(pages::kClubTransferListLayer, [](int) -> engine::Node* {
    return ClubTransferListLayer::create();
});

bool scoutTtlEmpty() {
    const Json::Value& ttl = status["scoutTtl"];
    return ttl.isNull() || (ttl.isString() && ttl.asString().empty());
}

// The anchor is the centre, so positions given to `place` are midpoints: the 720 x 200 panel at
// 360, 100 fills a row from 0 to 200.
ui::Layout* panel(const engine::Color4B& colour, const engine::Size& size) {
    ui::Layout* layout = ui::Layout::createColorPanel(colour, size);
    layout->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return layout;
}

// The range is set before the value, which is measured against it: 2500 of 5000 fills half the
// bar.
ui::LoadingBar* rowBar(const char* fill, int value) {
    ui::LoadingBar* bar = ui::LoadingBar::create(fill, 0, ui::TextureResType::Plist);
    bar->loadBackGroundTexture("progress_bar_bg.png", ui::TextureResType::Plist);
    bar->setDirection(ui::LoadingBarDirection::Left);
    bar->setMinimum(0);
    bar->setMaximum(5000);
    bar->setValue(static_cast<float>(value));
    bar->setScaleX(0.47f);
    bar->setScaleY(0.8f);
    return bar;
}

}  // namespace

bool ClubTransferListLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    if (scoutTtlEmpty()) SocketManager::getInstance()->sendMessage("", "s016");
    // Dated back by the longest window in use, so a click right after opening is accepted.
    lastClickTime_ = Global::millisecondNow() - 1000;
    savedOffsetY_ = 0;

    tabpage::addTitleBar(this, "title_translate.png", 580);
    items_ = TransferCardDao::getAllCards();
    // One empty slot per offer. This has to match `items_` before `reloadData`, because
    // `tableCellAtIndex` checks the index against `items_` and then uses it on the cache.
    cellCache_.assign(items_.size(), nullptr);

    tableView_ = ui::TableView::create(this, engine::Size(kRowWidth, kViewHeight));
    tableView_->setDirection(ui::ScrollDirection::Vertical);
    // The first offer (the soonest to expire) is the lowest row.
    tableView_->setVerticalFillOrder(ui::TableViewFillOrder::BottomUp);
    tableView_->setDelegate(this);
    tableView_->setAnchorPoint(engine::Point(0, 0));
    tableView_->setPosition(Global::bhpz(0, 130));
    addChild(tableView_);
    tableView_->reloadData();

    hideMenu();
    tabpage::addBackButton(this, kBackButton, [this](ui::Widget*) { back(); });
    return true;
}

// One timestamp serves back, row touches and signing, with a window chosen by the caller. 200 ms
// after an accepted signing, back (150) passes but a row touch (1000) is refused. A refused click
// leaves the timestamp alone.
bool ClubTransferListLayer::acceptClick(uint32_t windowMs) {
    if (Global::millisecondsSince(lastClickTime_) < windowMs) return false;
    lastClickTime_ = Global::millisecondNow();
    return true;
}

// Keeps the top of the content from sinking below the top of the view. With a view of 900 and rows
// totalling 2000, an offset of -1300 would end at 700, so it becomes -1100. Rows totalling 400 get
// an offset of 500 and so hang from the top edge. Offsets that are too high are left to the
// caller.
void ClubTransferListLayer::setListViewContentOffset(engine::Point point) {
    const float height = static_cast<float>(items_.size()) * kRowHeight;
    if (height + point.y < kViewHeight) point.y = kViewHeight - height;
    tableView_->setContentOffset(point, false);
}

void ClubTransferListLayer::back() {
    SoundUtils::shareInstance()->clickEffect();
    // Tested after the sound, so a refused click is still heard.
    if (!acceptClick(150)) return;
    if (ManageBaseLayer* club = tabpage::backToTabPage(hub::kClubPage, hub::kClubTransferListPage))
        club->setTouchEnabled(true);
    leave();
}

// The table goes with the children, so its pointer is cleared at once. `keep` prevents the object
// from being destroyed before the method ends.
void ClubTransferListLayer::leave() {
    engine::RefPtr<ClubTransferListLayer> keep(this);
    removeAllChildren();
    tableView_ = nullptr;
    removeFromParent();
}

unsigned int ClubTransferListLayer::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(items_.size());
}

engine::Size ClubTransferListLayer::cellSizeForTable(ui::TableView*) {
    return Global::bhSize(engine::Size(kRowWidth, kRowHeight));
}

// Rows have one common size, so the index plays no part.
engine::Size ClubTransferListLayer::tableCellSizeForIndex(ui::TableView* table, unsigned int) {
    return cellSizeForTable(table);
}

// Builds a row the first time it is asked for and returns the same object from then on. Rows are
// not recycled between offers, so no old contents need resetting, but texts such as the hours left
// stay as they were first built.
ui::TableViewCell* ClubTransferListLayer::tableCellAtIndex(ui::TableView*, unsigned int idx) {
    if (idx >= items_.size()) return nullptr;
    if (!cellCache_[idx]) cellCache_[idx] = buildRow(idx);
    return cellCache_[idx].get();
}

// Stacks the parts in the order they are added: shade, class colour, black backing, portrait, then
// the texts and bars.
ui::TableViewCell* ClubTransferListLayer::buildRow(unsigned int idx) {
    const TransferCard& offer = *items_[idx];
    const int index = static_cast<int>(idx);
    ui::TableViewCell* row = CustomCell::create();
    row->setTag(kRowTag + index);
    row->setContentSize(engine::Size(kRowWidth, kRowHeight));
    ui::Layout* layout = ui::Layout::create();
    layout->setContentSize(engine::Size(kRowWidth, kRowHeight));
    // The nesting row, layout, button matters: the sign handler climbs two parents to find the
    // row.
    row->addChild(layout, 0, kRowLayoutTag + index);

    clubparts::place(layout, panel(engine::Color4B(0, 0, 0, 80), engine::Size(720, 200)), 360, 100);
    clubparts::place(layout, panel(offer.getCardColor(), engine::Size(150, 150)), 100, 100);
    clubparts::place(layout, engine::Sprite::createWithSpriteFrameName("line_blue_bold.png"), 360, 0);
    clubparts::place(layout, panel(engine::Color4B(0, 0, 0, 255), engine::Size(145, 145)), 100, 100);
    ui::ImageView* head = ui::ImageView::create(hub::headPicture(offer.avtaorID));
    head->setScale(0.8f);
    clubparts::place(layout, head, 100, 100);
    // Lies flush with the lower edge of the coloured square: 100 - 75 = 25, and 40 - 15 = 25.
    clubparts::place(layout, panel(engine::Color4B(255, 255, 255, 180), engine::Size(150, 30)), 100, 40);
    clubparts::place(layout,
                     hub::textLabel("剩余：" + std::to_string(clubparts::hoursLeft(offer)) + "小时", 20,
                                    engine::Color3B(0, 0, 0)),
                     100, 40);
    clubparts::place(layout,
                     hub::boxLabel(offer.playerName + " | " + offer.getPosition(), 35, engine::Size(355, 80),
                                   engine::TextHAlignment::Left),
                     360, 130);
    clubparts::place(layout, rowBar("progress_bar_blue.png", offer.offense), 410, 85);
    clubparts::place(layout, rowBar("progress_bar_green.png", offer.defense), 410, 45);
    clubparts::place(layout, hub::textLabel("攻击力", 30), 230, 90);
    clubparts::place(layout, hub::textLabel("防御力", 30), 230, 50);
    clubparts::place(layout, hub::textLabel(std::to_string(offer.offense), 30), 580, 90);
    clubparts::place(layout, hub::textLabel(std::to_string(offer.defense), 30), 580, 50);

    ui::Button* sign = ui::Button::create("btn_green.png", "", "", ui::TextureResType::Plist);
    sign->setScale(0.7f);
    sign->setTitleFontName(hub::kFont);
    sign->setTitleFontSize(42);
    sign->setTitleText("签约");
    sign->setName(offer.playerID);
    sign->setPosition(Global::bhpz(640, 145));
    sign->addClickListener([this](ui::Widget* sender) { onClickTransferList(sender); });
    layout->addChild(sign, 0, kSignTag + index);

    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("select.png");
    highlight->setScaleX(2.449f);
    highlight->setScaleY(2.5f);
    // Created hidden; the two highlight callbacks switch it on and off.
    highlight->setVisible(false);
    highlight->setPosition(Global::bhpz(360, 100));
    row->addChild(highlight, 0, kHighlightTag + index);
    return row;
}

// The 2000 has to equal the distance between `kRowTag` and `kHighlightTag`, by which `buildRow`
// tags the picture; otherwise the lookup misses it.
void ClubTransferListLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    if (engine::Node* highlight = cell->getChildByTag(cell->getTag() + 2000)) highlight->setVisible(true);
}

void ClubTransferListLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    if (engine::Node* highlight = cell->getChildByTag(cell->getTag() + 2000)) highlight->setVisible(false);
}

// Hands the touched offer over to a new viewer and removes the list. A touch refused by the shared
// window opens nothing, so a quick double touch can't stack two viewers.
void ClubTransferListLayer::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) {
    if (!acceptClick(1000)) return;
    const unsigned int idx = cell->getIdx();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (idx >= items_.size() || !scene) return;
    ClubTransferCardLayer* viewer = ClubTransferCardLayer::create();
    if (!viewer) return;
    viewer->setMode(ClubTransferCardLayer::kModeList);
    // The id must be set before `initResouse`, which searches for it, and `initCard` needs the
    // index found there.
    viewer->setRequestedId(items_[idx]->playerID);
    viewer->initResouse();
    viewer->initCard();
    // Read before `leave`, which clears `tableView_`.
    viewer->setSavedOffset(tableView_->getContentOffset());
    scene->addChild(viewer, clubparts::kOverlayZ, clubparts::kOfferViewerTag);
    clubparts::setHubBarsTouchable(false);
    // The viewer's close builds a new list.
    leave();
}

void ClubTransferListLayer::onClickTransferList(engine::Node* widget) {
    SoundUtils::shareInstance()->clickEffect();
    if (!acceptClick(1000)) return;
    // Remembered at the click, because `reload` places the new list from it after the answer.
    savedOffsetY_ = static_cast<int>(tableView_->getContentOffset().y);
    // The button lies on the row's layout, which lies on the row.
    engine::Node* row = widget->getParent() ? widget->getParent()->getParent() : nullptr;
    // Takes the index from the row's tag, or from the button's own tag if the parents are missing;
    // both were made from the same index.
    signIndex_ = row ? row->getTag() - kRowTag : widget->getTag() - kSignTag;
    if (signIndex_ < 0 || signIndex_ >= static_cast<int>(items_.size())) return;
    clubparts::signOffer(this, items_[static_cast<size_t>(signIndex_)],
                         [this](const TransferCardRef&, const std::string& notice) {
                             if (UtilTips* tip = tip_.put(notice)) {
                                 tip->setHiddenButton(false);
                                 // The signed row stays visible until the tip is confirmed, then
                                 // the whole list is replaced.
                                 tip->setLeftButton("确定", [this] { reload(); });
                             }
                         });
}

void ClubTransferListLayer::reload() {
    tip_.remove();
    ClubTransferListLayer* fresh = ClubTransferListLayer::create();
    engine::Node* layer = hubLayer();
    if (fresh && layer) {
        // The new list is expected to be one row shorter, so the offset rises by one row to keep
        // the upper rows where they were. With rows of 200, -500 becomes -300.
        int y = savedOffsetY_ + static_cast<int>(kRowHeight);
        // An offset above 0 would leave a gap under the lowest row: -100 + 200 = 100 is cut to 0.
        // A list shorter than the view is then raised again by `setListViewContentOffset`.
        if (y > 0) y = 0;
        fresh->setListViewContentOffset(engine::Point(0, static_cast<float>(y)));
        layer->addChild(fresh, hub::kPageZ, hub::kClubTransferListPage);
        fresh->show(hub::kClubPage);
    }
    // Runs even when no replacement could be put up.
    leave();
}
