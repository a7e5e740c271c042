/*
 * Shows one product catalogue as a table and turns a tap on a row into an order. One class serves
 * the item shop and the coupon shop, and kind_ picks the file, the title and the ways back.
 * purchase asks the server with the product's number, and receiveData opens the order dialog with
 * the serial from a good reply; productTag_ and productKey_ carry the tapped product from one to
 * the other. Leaving goes through back, which brings up the page named by returnTo_ before
 * removing this one.
 */
#include "shop/ShopListLayer.h"

#include "Classes/Util/CustomCell.h"
#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "scenes/hub/HubEntry.h"
#include "shop/PaymentLayer.h"

namespace {

// The maker's argument is the page back returns to (0 keeps the shop page).
engine::Node* withReturn(ShopListLayer* page, int returnTo) {
    if (page && returnTo != 0) page->setReturnTo(returnTo);
    return page;
}

const hub::PageRegistration kItems(pages::kBuyItemLayer, [](int arg) -> engine::Node* {
    return withReturn(BuyItemLayer::create(), arg);
});
const hub::PageRegistration kCoupons(pages::kRechargeLayer, [](int arg) -> engine::Node* {
    return withReturn(RechargeLayer::create(), arg);
});

// The return code of the player card view (the team tab), which opens the item shop.
constexpr int kFromCardView = 305;

constexpr float kRowWidth = 450;
constexpr float kRowHeight = 166;

// The anchor is the lower left corner, so x and y place that corner in the row whatever the scale.
engine::Sprite* frameAt(const std::string& frame, float x, float y, float scale) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setScale(scale);
    sprite->setPosition(engine::Point(x, y));
    return sprite;
}

// Made without text: tableCellAtIndex fills it in through setText, so one label serves each
// product the reused row shows.
engine::LabelTTF* rowLabel(float size, float x, float y, const engine::Color3B& colour = {255, 255, 255}) {
    engine::LabelTTF* label = engine::LabelTTF::create("", hub::kFont, size);
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(engine::Point(x, y));
    label->setColor(colour);
    return label;
}

// The icon of a row: the family's frame of the TAG, or the default flag picture. The sprite stays
// where the row was built (between the background and the frame over it); only its picture changes.
void showIcon(engine::Sprite* sprite, int tag) {
    const std::string icon = shop::iconForTag(tag);
    if (icon.empty())
        sprite->initWithFile(hub::kDefaultFlag);
    else
        sprite->initWithSpriteFrameName(icon);
    // Set after the picture, because initialising a sprite anew can put its anchor and position
    // back to defaults.
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(engine::Point(20, 18));
}

engine::Sprite* rowIcon() {
    engine::Sprite* sprite = engine::Sprite::create(hub::kDefaultFlag);
    // Going through showIcon gives a new icon the same anchor and position as one whose picture is
    // changed later.
    showIcon(sprite, 0);
    return sprite;
}

void setText(engine::Node* cell, int tag, const std::string& text) {
    // A child that is missing or is not a LabelTTF is passed over without notice.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(tag))) label->setString(text);
}

}  // namespace

const char* ShopListLayer::catalogueFile() const {
    return kind_ == Kind::Items ? shop::ProductCatalogue::kItemFile : shop::ProductCatalogue::kCouponFile;
}

bool ShopListLayer::init() {
    if (!ui::Layout::init()) return false;
    // The default has to be in place before the page's maker calls setReturnTo, which happens
    // after create and so overrides it.
    returnTo_ = hub::kShopPage;
    setTouchEnabled(true);
    tabpage::addTitleBar(this, kind_ == Kind::Items ? "title_item.png" : "title_cash.png", 540);
    addChild(tabpage::backdrop(engine::Size(720, 800), Global::bhpz(360, 535), true));

    // Needed before the table exists, because the data source methods use catalogue_ without a
    // null check. The shared pointer keeps this catalogue alive while the page is open, even if
    // the engine lets its own go, so row indexes keep their meaning.
    catalogue_ = shop::ProductCatalogue::shared(catalogueFile());
    tableView_ = ui::TableView::create(this, engine::Size(720, 800));
    tableView_->setDirection(ui::ScrollDirection::Vertical);
    tableView_->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    tableView_->setDelegate(this);
    tableView_->setPosition(Global::bhpz(0, 130));
    tableView_->reloadData();
    addChild(tableView_);

    hideMenu();

    tabpage::addBackButton(this, kBackTag, [this](ui::Widget* sender) { back(sender); });
    return true;
}

engine::Size ShopListLayer::tableCellSizeForIndex(ui::TableView*, unsigned int) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned int ShopListLayer::numberOfCellsInTableView(ui::TableView*) {
    return static_cast<unsigned int>(catalogue_->size());
}

ui::TableViewCell* ShopListLayer::tableCellAtIndex(ui::TableView* table, unsigned int idx) {
    ui::TableViewCell* cell = table->dequeueCell();
    // The children are built once for each new cell; a reused cell already has them and only gets
    // new contents below.
    if (!cell) {
        cell = CustomCell::create();
        cell->addChild(frameAt("icon_road_bg.png", 10, 6, 0.85f));
        cell->addChild(rowIcon(), 0, kIconTag);
        cell->addChild(frameAt("mask_road_perfect.png", 10, 6, 0.85f));
        cell->addChild(rowLabel(35, 190, 90), 0, kNameTag);
        cell->addChild(rowLabel(25, 190, 35), 0, kDescTag);
        cell->addChild(rowLabel(30, 520, 60, engine::Color3B(255, 255, 0)), 0, kPriceTag);
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
        line->setPosition(engine::Point(360, 0));
        cell->addChild(line);
    }
    // The table still needs a cell for an index past the end, so it gets one with its contents
    // left unset.
    if (idx >= catalogue_->size()) return cell;
    const shop::Product& product = catalogue_->products()[idx];
    const int tag = product.tagNumber();
    // Set on every row, new or reused: a reused row never keeps the icon of the product it showed before.
    if (auto* icon = dynamic_cast<engine::Sprite*>(cell->getChildByTag(kIconTag))) showIcon(icon, tag);
    setText(cell, kNameTag, product.name);
    setText(cell, kDescTag, product.desc);
    setText(cell, kPriceTag, product.price);
    // The cell's tag carries the product number to purchase. A product whose TAG is not a number
    // gets 0.
    cell->setTag(tag);
    return cell;
}

void ShopListLayer::tableCellTouched(ui::TableView*, ui::TableViewCell* cell) { purchase(cell); }

void ShopListLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    // An earlier highlight is taken off first, so repeated calls do not stack pictures under the
    // same tag.
    cell->removeChildByTag(kHighlightTag);
    engine::Sprite* select = engine::Sprite::createWithSpriteFrameName("select.png");
    // The middle of the row: half the table width of 720 and half the row height of 166.
    select->setPosition(engine::Point(360, 83));
    select->setScaleX(2.4f);
    select->setScaleY(2.0f);
    cell->addChild(select, 0, kHighlightTag);
}

void ShopListLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    cell->removeChildByTag(kHighlightTag);
}

void ShopListLayer::purchase(ui::TableViewCell* row) {
    if (!row || row->getIdx() >= catalogue_->size()) return;
    SoundUtils::shareInstance()->clickEffect();
    // The number comes from the cell and the key from the row index; tableCellAtIndex set both
    // from the same product. They are kept in fields because the reply arrives after this method
    // has returned.
    productTag_ = row->getTag();
    productKey_ = catalogue_->products()[row->getIdx()].key;
    if (kind_ == Kind::Coupons)
        engine::logf(engine::LogLevel::Info, "coupon shop order: %i %s", productTag_, productKey_.c_str());
    Json::Value body(Json::objectValue);
    body["i"] = productTag_;
    ReplyWait::ask(
        this, "p001", json::write(body), [this](int code) { receiveData(code); }, ReplyWait::oneSecond());
}

void ShopListLayer::receiveData(int code) {
    if (code == 1) {
        if (UtilTips* tip = tip_.put(kNoProductText)) tip->setHiddenButton(false);
        return;
    }
    // Codes other than 0 and 1 open no order dialog and put up no tip here.
    if (code != 0) return;
    const Json::Value& serial = status["sno"];
    if (!serial.isString()) {
        // An order needs its serial; without one nothing is handed to the payment plug-in.
        engine::log(engine::LogLevel::Warn, "order reply without a serial text: no order dialog");
        UtilTips::showTip(ReplyWait::kExceptionText);
        return;
    }
    PaymentLayer* dialog = PaymentLayer::create();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!dialog || !scene) return;
    // Filled before it joins the scene, so the dialog first appears with its product. The file
    // name goes along because a key belongs to a catalogue.
    dialog->updateProductView(productTag_, serial.asString(), productKey_, catalogueFile());
    scene->addChild(dialog, hub::kDialogZ, hub::kDialogTag);
}

void ShopListLayer::showReturnPage() {
    engine::Node* layer = hubLayer();
    const int self = kind_ == Kind::Items ? hub::kBuyItemPage : hub::kRechargePage;
    // Without a hub layer or a page under the tag the result is null, but the menu is still shown
    // and nowLayer still changes.
    auto slideBack = [&](int tag, int now) {
        auto* page = layer ? dynamic_cast<ManageBaseLayer*>(layer->getChildByTag(tag)) : nullptr;
        if (page) page->show(self);
        showMenu();
        nowLayer = now;
        return page;
    };
    // These routes come first for both shops, though the card view code acts only for the item
    // shop. The remaining codes are looked at for the coupon shop alone, and a code without a
    // route changes nothing.
    switch (returnTo_) {
        case hub::kShopPage:
            slideBack(hub::kShopPage, hub::kShopPage);
            return;
        case kFromCardView:
            if (kind_ == Kind::Items)
                tabpage::openHubPage(pages::kTeamPlayerListLayer, hub::kTeamPlayerListPage, self);
            return;
        default:
            break;
    }
    if (kind_ != Kind::Coupons) return;
    switch (returnTo_) {
        case hub::kHomePage:
            slideBack(hub::kHomePage, hub::kHomePage);
            return;
        case hub::kGroupDialog:
            // The home page is brought back first, and the group entry is opened after it.
            slideBack(hub::kHomePage, hub::kHomePage);
            hub::openGroupEntry();
            return;
        case hub::kClubScoutPage:
            tabpage::openHubPage(pages::kClubScoutLayer, hub::kClubScoutPage, self);
            return;
        case hub::kTeamPage:
            // Touch is switched on again only when the team page was found.
            if (ManageBaseLayer* team = slideBack(hub::kTeamPage, hub::kTeamPage))
                team->setTouchEnabled(true);
            return;
        default:
            return;
    }
}

void ShopListLayer::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    engine::RefPtr<ShopListLayer> self(this);
    // Runs before the removal because it looks up the hub layer through this page, while self
    // keeps the page alive through both steps.
    showReturnPage();
    removeFromParent();
}
