/*
 * Runs the friends page: a friend list and an add tab with a search box and incoming requests, in
 * two containers that slide past each other. On entry it asks for "a007" and, once that succeeds,
 * "a010"; the rows themselves are read through FriendDao. A row action finds its record by
 * selectedRow_, and delete and accept hold it in pending_ until the server answers. The handlers
 * then change the store, the lists in memory and the tables, in that order. Both tables use this
 * object as data source and delegate and are told apart by pointer.
 */
#include "system/FriendLayer.h"

#include "Classes/Util/CustomCell.h"
#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/FriendDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scale9Sprite.h"
#include "system/FriendShowLayer.h"
#include "system/LenientJson.h"
#include "system/SubPageParts.h"

namespace {

const hub::PageRegistration kRegistration(pages::kFriendLayer,
                                          [](int) -> engine::Node* { return FriendLayer::create(); });

// The centres of the two tabs. add and list also compare the highlight's x with them to learn
// which tab is open.
constexpr float kListX = 180;
constexpr float kAddX = 540;
constexpr float kTabY = 880;
constexpr float kContainerY = 130;

// Returns its argument, so it can wrap a label where the label is created.
ui::Label* shadowed(ui::Label* label) {
    label->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return label;
}

// A text item of a menu in the game font.
engine::MenuItemLabel* textItem(const std::string& text, float size, engine::MenuCallback callback) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, hub::kFont, size);
    return engine::MenuItemLabel::create(label, std::move(callback));
}

// A cell line in the game font, starting at `x`.
engine::LabelTTF* cellLine(engine::Node* cell, int tag, float size, float x, float y) {
    engine::LabelTTF* label = engine::LabelTTF::create("", hub::kFont, size);
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(engine::Point(x, y));
    cell->addChild(label, 1, tag);
    return label;
}

// A green frame behind a row action (no handler of its own).
void actionFrame(engine::Node* cell, int tag, float x) {
    ui::Button* frame =
        ui::Button::create("btn_green.png", "btn_green_clicked.png", "", ui::TextureResType::Plist);
    frame->setScaleX(0.5f);
    frame->setScaleY(0.7f);
    // The menu items of tableCellAtIndex lie over these frames at the same x and at y 90; a frame
    // and its text item have to be moved together.
    frame->setPosition(engine::Point(x, 90));
    cell->addChild(frame, 1, tag);
}

void setText(engine::Node* cell, int tag, const std::string& text) {
    // A missing child, or one that is not a LabelTTF, is passed over.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(tag))) label->setString(text);
}

void setShown(engine::Node* cell, int tag, bool shown) {
    if (engine::Node* node = cell->getChildByTag(tag)) node->setVisible(shown);
}

}  // namespace

// Read from the settings at each call; it is the account key handed to FriendDao for both lists.
std::string FriendLayer::ownUuid() { return ConfigDao::getStringForKey("uuid"); }

bool FriendLayer::init() {
    // No ManageBaseLayer::init: `show(500)` places the page.
    if (!ui::Layout::init()) return false;
    setTouchEnabled(true);
    // Has to come before the request, because the answer handlers put their tables and labels into
    // the containers built here.
    buildLayout();
    hideMenu();
    ReplyWait::send(
        this, {{"a007", ""}}, [this](const ReplyWait::Result& result) { receiveDataA007(result); },
        ReplyWait::oneSecond());
    return true;
}

void FriendLayer::buildLayout() {
    tabpage::addTitleBar(this, "title_system.png");

    engine::Sprite* tabBar = engine::Sprite::create("player_list_menu_bg.png");
    tabBar->setScaleX(1.23f);
    tabBar->setScaleY(1.4f);
    tabBar->setPosition(Global::bhpz(360, kTabY));
    addChild(tabBar, 1);
    engine::Sprite* parts = engine::Sprite::create("player_list_menu_part.png");
    parts->setPosition(Global::bhpz(360, kTabY));
    addChild(parts, 2);
    tabHighlight_ = engine::Sprite::create("player_list_menu_clicked.png");
    tabHighlight_->setScaleX(1.75f);
    tabHighlight_->setScaleY(1.25f);
    tabHighlight_->setPosition(Global::bhpz(kListX, kTabY));
    addChild(tabHighlight_, 3);

    // The click area is a button without a picture, and its text is a separate label one level
    // above it. The handler is passed as a member pointer, so both tabs share this code.
    auto addTab = [this](const char* text, float x, void (FriendLayer::*handler)(engine::Node*)) {
        ui::Button* area = ui::Button::create();
        area->setContentSize(engine::Size(150, 100));
        area->setPosition(Global::bhpz(x, kTabY));
        area->addClickListener([this, handler](ui::Widget* sender) { (this->*handler)(sender); });
        addChild(area, 4);
        ui::Label* label = shadowed(hub::textLabel(text, 40));
        label->setPosition(Global::bhpz(x, kTabY));
        addChild(label, 5);
    };
    addTab("好友", kListX, &FriendLayer::list);
    addTab("添加", kAddX, &FriendLayer::add);

    listContainer_ = ui::Layout::create();
    listContainer_->setContentSize(engine::Size(720, 700));
    listContainer_->setPosition(Global::bhpz(0, kContainerY));
    addChild(listContainer_, 6, kListContainer);

    addContainer_ = ui::Layout::create();
    addContainer_->setContentSize(engine::Size(720, 700));
    addContainer_->setPosition(Global::bhpz(0, kContainerY));
    // It already stands at its open position and is merely hidden. The first call of add shows it
    // there while the friend list slides off it.
    addContainer_->setVisible(false);
    addChild(addContainer_, 6, kAddContainer);
    buildAddContainer();

    subpage::addBackButton(this, [this] { back(getChildByTag(subpage::kBackButtonTag)); });
}

// Positions in this method are relative to the 720 x 700 container, not to the frame, so they do
// not go through Global::bhpz.
void FriendLayer::buildAddContainer() {
    ui::Label* ownId =
        shadowed(hub::boxLabel(tabpage::format("您的ID：%i", ConfigDao::getIntForKey("userId")), 35,
                               engine::Size(320, 60), engine::TextHAlignment::Left));
    ownId->setAnchorPoint(engine::Point(0, 0));
    ownId->setPosition(engine::Point(10, 630));
    addContainer_->addChild(ownId, 1);

    idBox_ = ui::EditBox::create(engine::Size(240, 60), ui::Scale9Sprite::create("input.png"));
    idBox_->setFont(hub::kFont, 30);
    idBox_->setFontColor(engine::Color3B(255, 255, 255));
    idBox_->setPlaceHolder("输入好友ID添加");
    idBox_->setInputMode(ui::EditBoxInputMode::PhoneNumber);
    idBox_->setReturnType(ui::KeyboardReturnType::Done);
    idBox_->setMaxLength(20);
    idBox_->setDelegate(this);
    idBox_->setPosition(engine::Point(445, 670));
    addContainer_->addChild(idBox_, 1);

    // The frame is only the picture of a button and has no listener; the text item placed over it
    // starts the search.
    ui::Button* frame =
        ui::Button::create("btn_green.png", "btn_green_clicked.png", "", ui::TextureResType::Plist);
    frame->setScaleX(0.6f);
    frame->setScaleY(0.7f);
    frame->setAnchorPoint(engine::Point(0, 0));
    frame->setPosition(engine::Point(580, 640));
    addContainer_->addChild(frame, 1);
    engine::MenuItemLabel* search =
        textItem("添加", 32, [this](engine::Ref* sender) { find(dynamic_cast<engine::Node*>(sender)); });
    if (auto* label = dynamic_cast<engine::LabelTTF*>(search->getLabel()))
        label->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    search->setPosition(engine::Point(640, 670));
    engine::Menu* menu = engine::Menu::create({search});
    // With the menu at (0, 0), the item's position is in container coordinates, like that of the
    // frame under it.
    menu->setPosition(engine::Point(0, 0));
    addContainer_->addChild(menu, 2);
}

// ---- entry ----------------------------------------------------------------------------------------

void FriendLayer::receiveDataA007(const ReplyWait::Result& result) {
    // A failed or refused "a007" ends the entry here: "a010" is not sent, and neither container
    // gets a table or an empty label.
    if (result.outcome != ReplyWait::Outcome::Answered || result.code("a007") != 0) return;  // no list
    // The requests next, under the same overlay, its counter going on.
    result.wait->goOn(
        {{"a010", ""}},
        [this](const ReplyWait::Result& next) {
            if (next.outcome == ReplyWait::Outcome::Answered) receiveDataA010(next.code("a010"));
        },
        ReplyWait::Counter::Kept);
    // The friend list does not depend on how "a010" ends; it is read and shown within this call.
    friendList_ = FriendDao::friends(ownUuid());
    if (!friendList_.empty())
        buildFriendTable();
    else
        showEmptyLabel(listContainer_, "没有好友");
}

void FriendLayer::receiveDataA010(int code) {
    // On a refusal the add tab keeps its ID and search row but gets neither table nor label.
    if (code != 0) return;
    requestList_ = FriendDao::friendReqes(ownUuid());
    if (!requestList_.empty())
        buildRequestTable();
    else
        showEmptyLabel(addContainer_, "没有好友请求");
}

// ---- lists -----------------------------------------------------------------------------------------

void FriendLayer::buildFriendTable() {
    removeEmptyLabel(listContainer_);
    // The table is created once and afterwards only reloaded, so friendList_ must hold the new
    // rows before this method is called.
    if (friendTable_) {
        friendTable_->reloadData();
        return;
    }
    friendTable_ = ui::TableView::create(this, engine::Size(720, 700));
    friendTable_->setDirection(ui::ScrollDirection::Vertical);
    friendTable_->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    friendTable_->setDelegate(this);
    friendTable_->setPosition(engine::Point(0, 0));
    listContainer_->addChild(friendTable_, 1, kFriendTableTag);
    // While create runs, friendTable_ is still null and numberOfCellsInTableView would answer 0
    // for the new table. The rows come with this reload, after the pointer is set.
    friendTable_->reloadData();
}

void FriendLayer::buildRequestTable() {
    removeEmptyLabel(addContainer_);
    if (requestTable_) {
        requestTable_->reloadData();
        return;
    }
    // 630 high against 700 for the friend table: the upper 70 units of the container belong to the
    // ID and search row.
    requestTable_ = ui::TableView::create(this, engine::Size(720, 630));
    requestTable_->setDirection(ui::ScrollDirection::Vertical);
    requestTable_->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    requestTable_->setDelegate(this);
    requestTable_->setPosition(engine::Point(0, 0));
    addContainer_->addChild(requestTable_, 1, kRequestTableTag);
    requestTable_->reloadData();
}

void FriendLayer::showEmptyLabel(ui::Layout* container, const char* text) {
    // Repeated calls leave a single label in the container. receiveDataA008 also looks for this
    // tag to learn that the friend list was shown as empty.
    if (container->getChildByTag(kEmptyLabel)) return;
    ui::Label* label = hub::boxLabel(text, 60, engine::Size(720, 640), engine::TextHAlignment::Center);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(engine::Point(360, 30));
    container->addChild(label, 1, kEmptyLabel);
}

void FriendLayer::removeEmptyLabel(ui::Layout* container) { container->removeChildByTag(kEmptyLabel); }

// Reads the requests again and brings the add tab in line with them: a table when there are rows,
// otherwise the empty label. Replacing requestList_ drops its references to the old records, so a
// caller that still needs one must hold its own.
void FriendLayer::refreshRequests(const std::string& uuid) {
    requestList_ = FriendDao::friendReqes(uuid);
    if (!requestList_.empty()) {
        buildRequestTable();
        return;
    }
    if (requestTable_) {
        requestTable_->removeFromParent();
        // Cleared together with the removal, because later calls test this pointer to choose
        // between reloading and creating.
        requestTable_ = nullptr;
    }
    showEmptyLabel(addContainer_, "没有好友请求");
}

// Climbs from the tapped item to its menu and on to the cell, so it relies on the nesting made in
// tableCellAtIndex. A null item, another nesting or a cell without a valid index gives -1, which
// recordAt turns into null.
int FriendLayer::rowOf(engine::Node* item) {
    engine::Node* menu = item ? item->getParent() : nullptr;
    auto* cell = dynamic_cast<ui::TableViewCell*>(menu ? menu->getParent() : nullptr);
    if (!cell || cell->getIdx() == ui::TableViewCell::kInvalidIndex) return -1;
    return static_cast<int>(cell->getIdx());
}

// With three records, rows 0 to 2 give a record, and -1 or 3 gives null. The returned reference
// keeps the record alive even after the list is replaced.
engine::RefPtr<Friend> FriendLayer::recordAt(const FriendArray& list, int row) {
    if (row < 0 || static_cast<size_t>(row) >= list.size()) return nullptr;
    return list[static_cast<size_t>(row)];
}

// ---- tabs and back ---------------------------------------------------------------------------------

void FriendLayer::add(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    // The highlight's position is the only record of the open tab. While it is still moving it
    // matches neither tab, so a tap then is accepted.
    if (tabHighlight_->getPositionX() == Global::bhpz(kAddX, kTabY).x) return;
    tabHighlight_->stopAllActions();
    tabHighlight_->runAction(engine::MoveTo::create(0.1f, Global::bhpz(kAddX, kTabY)));
    slideTo(listContainer_, Global::bhpz(720, kContainerY));
    addContainer_->setVisible(true);
    slideTo(addContainer_, Global::bhpz(0, kContainerY));
    if (requestTable_) requestTable_->reloadData();
}

void FriendLayer::list(engine::Node*) {
    if (tabHighlight_->getPositionX() == Global::bhpz(kListX, kTabY).x) return;
    tabHighlight_->stopAllActions();
    tabHighlight_->runAction(engine::MoveTo::create(0.1f, Global::bhpz(kListX, kTabY)));
    // Both containers wait at x 720, just beyond the right edge of the frame. The add container
    // stays visible there; its position alone takes it out of view.
    slideTo(addContainer_, Global::bhpz(720, kContainerY));
    slideTo(listContainer_, Global::bhpz(0, kContainerY));
    if (friendTable_) friendTable_->reloadData();
}

void FriendLayer::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    tabpage::backToTabPage(hub::kSystemPage, hub::kFriendPage);
    // Kept last, since it may free the page.
    removeFromParent();
}

// ---- search ----------------------------------------------------------------------------------------

void FriendLayer::showOneButtonTip(const std::string& text) {
    if (UtilTips* tip = tip_.put(text)) tip->setHiddenButton(false);
}

// The common path of "a005", "a008" and "a009": the body goes out as JSON text and the member
// `done` gets the answer's code. Nothing else is passed on, so a handler takes what it needs from
// searchText_, pending_ or the shared status document.
void FriendLayer::request(const char* code, const Json::Value& body, void (FriendLayer::*done)(int)) {
    const std::string name = code;
    ReplyWait::ask(
        this, name, json::write(body), [this, done](int code) { (this->*done)(code); },
        ReplyWait::oneSecond());
}

void FriendLayer::find(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    // Kept in a member because the box is emptied next, while receiveDataA005 needs the typed text
    // when the answer comes.
    searchText_ = idBox_->getText();
    idBox_->setText("");
    if (searchText_.empty()) {
        showOneButtonTip("输入好友ID添加");
        return;
    }
    Json::Value body(Json::objectValue);
    body["i"] = searchText_;
    request("a005", body, &FriendLayer::receiveDataA005);
    engine::log(engine::LogLevel::Debug, "find");
}

void FriendLayer::receiveDataA005(int code) {
    // Code 1 is told to the player; other codes but 0 end without a tip.
    if (code == 1) {
        showOneButtonTip("您查找的好友不存在");
        return;
    }
    if (code != 0) return;
    // "friend" is a text holding the club object; anything else counts as missing.
    const Json::Value& shared = status;
    const Json::Value& stored = shared["friend"];
    Json::Value club;
    // The order matters: asString runs only on a text, and the members of club are read only once
    // it has parsed to an object.
    if (!stored.isString() || !json::parse(stored.asString(), club) || !club.isObject()) {
        engine::log(engine::LogLevel::Warn, "friend search: the club found is not readable");
        return;
    }
    engine::RefPtr<Friend> found = engine::makeRef<Friend>();
    found->typedId = searchText_;
    found->fuid = json::textOf(club, "clubID");
    if (found->fuid.empty()) {
        // A club without an id is no club found (a request to it could only be refused).
        showOneButtonTip("您查找的好友不存在");
        return;
    }
    found->clubname = json::textOf(club, "clubName");
    found->nickname = json::textOf(club, "nickName");
    found->flag = json::intOf(club, "flag");
    found->gameLevel = json::intOf(club, "gameLevel");
    found->power = json::intOf(club, "power");
    found->pvpRank = json::intOf(club, "pvpRank");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene no dialog is created, as there would be nothing to add it to.
    // Otherwise it is filled first and then added.
    FriendShowLayer* dialog = scene ? FriendShowLayer::create() : nullptr;
    if (!dialog) return;
    dialog->updateView(found.get());
    scene->addChild(dialog, hub::kDialogZ, hub::kDialogTag);
}

// ---- delete ----------------------------------------------------------------------------------------

void FriendLayer::delFriend(engine::Node* item) {
    SoundUtils::shareInstance()->clickEffect();
    engine::log(engine::LogLevel::Debug, "delFriend");
    // Only the row number is kept while the question is open; funFriendDel looks the record up
    // when the player confirms.
    selectedRow_ = rowOf(item);
    if (UtilTips* tip = tip_.put("确定删除此好友？")) tip->setLeftButton("确定", [this] { funFriendDel(); });
}

void FriendLayer::funFriendDel() {
    SoundUtils::shareInstance()->clickEffect();
    // Stays in pending_ until receiveDataA009 takes it. A row that the list does not have gives
    // null: the question still closes, but no request is sent.
    pending_ = recordAt(friendList_, selectedRow_);
    tip_.remove();
    if (!pending_) return;
    Json::Value body(Json::objectValue);
    body["f"] = pending_->fuid;
    request("a009", body, &FriendLayer::receiveDataA009);
}

void FriendLayer::receiveDataA009(int code) {
    // Taken out of pending_ on a failure as well. The local reference keeps the record alive while
    // friendList_ is replaced below.
    const engine::RefPtr<Friend> record = std::move(pending_);
    if (code != 0 || !record) return;
    showOneButtonTip("删除好友成功。");
    const std::string uuid = ownUuid();
    // The local store changes only after the server has agreed, and the list is then read back
    // from that store.
    FriendDao::delFriendByFid(uuid, record->fuid);
    friendList_ = FriendDao::friends(uuid);
    if (!friendList_.empty()) {
        buildFriendTable();
        return;
    }
    if (friendTable_) {
        friendTable_->removeFromParent();
        // A null pointer makes buildFriendTable create a new table when the list has rows again;
        // receiveDataA008 tests it too.
        friendTable_ = nullptr;
    }
    showEmptyLabel(listContainer_, "没有好友");
}

// ---- accept and refuse -----------------------------------------------------------------------------

void FriendLayer::acceptFriend(engine::Node* item) {
    SoundUtils::shareInstance()->clickEffect();
    engine::log(engine::LogLevel::Debug, "acceptFriend");
    // Accepting asks no question first, unlike deleting and refusing: the request goes out within
    // this call.
    selectedRow_ = rowOf(item);
    // The record is held here until its answer is handled: reading the requests again replaces the
    // list that holds it now.
    pending_ = recordAt(requestList_, selectedRow_);
    if (!pending_) return;
    Json::Value body(Json::objectValue);
    body["r"] = pending_->fuid;
    request("a008", body, &FriendLayer::receiveDataA008);
}

void FriendLayer::receiveDataA008(int code) {
    const engine::RefPtr<Friend> record = std::move(pending_);
    if (code == 0 && record) {
        // The store is changed first, because the request list, and in one branch the friend list,
        // are read back from it below.
        FriendDao::addFriendDeleFriendReq(record.get());
        refreshRequests(record->uuid);
        // With no friends shown so far, the list is read from the store and buildFriendTable
        // removes the label. Otherwise the accepted record is appended, so it stands as the last
        // row until the list is read again.
        if (listContainer_->getChildByTag(kEmptyLabel) || !friendTable_) {
            friendList_ = FriendDao::friends(record->uuid);
            buildFriendTable();
        } else {
            friendList_.push_back(record);
            friendTable_->reloadData();
        }
    }
    switch (code) {
        case 0:
            showOneButtonTip("您已通过该好友的添加好友请求。");
            break;
        case 1:
            showOneButtonTip("您的好友数已达上限");
            break;
        case 3:
            showOneButtonTip("您不能加自己为好友");
            break;
        default:
            showOneButtonTip("");
            break;
    }
}

void FriendLayer::refuseFriend(engine::Node* item) {
    SoundUtils::shareInstance()->clickEffect();
    engine::log(engine::LogLevel::Debug, "refuseFriend");
    selectedRow_ = rowOf(item);
    if (UtilTips* tip = tip_.put("确定拒绝此好友请求？"))
        tip->setLeftButton("确定", [this] { funFriendReqDel(); });
}

void FriendLayer::funFriendReqDel() {
    SoundUtils::shareInstance()->clickEffect();
    // Refusing sends no request through ReplyWait from here, so the record stays in a local
    // reference and pending_ is not used.
    const engine::RefPtr<Friend> record = recordAt(requestList_, selectedRow_);
    tip_.remove();
    if (!record) return;
    // The account is taken before the list that holds the record is read again.
    const std::string uuid = record->uuid;
    FriendDao::delFriendReq(ownUuid(), record.get());
    refreshRequests(uuid);
}

// ---- table -----------------------------------------------------------------------------------------

engine::Size FriendLayer::cellSizeForTable(ui::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

unsigned int FriendLayer::numberOfCellsInTableView(ui::TableView* table) {
    // The null test keeps a null table from matching a member that is itself still null.
    if (table && table == friendTable_) return static_cast<unsigned int>(friendList_.size());
    if (table && table == requestTable_) return static_cast<unsigned int>(requestList_.size());
    return 0;
}

// One cell layout serves both tables: a new cell gets the controls of friend rows and of request
// rows, and the part after the build shows those that fit its table. Texts, badge and visibility
// are set again for each record, because a dequeued cell still carries its former row.
ui::TableViewCell* FriendLayer::tableCellAtIndex(ui::TableView* table, unsigned int idx) {
    ui::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = CustomCell::create();
        engine::Sprite* badge = engine::Sprite::create(hub::kDefaultFlag);
        badge->setAnchorPoint(engine::Point(0, 0));
        badge->setPosition(engine::Point(10, 0));
        cell->addChild(badge, 1, kCellBadge);
        cellLine(cell, kCellName, 35, 190, 100);
        cellLine(cell, kCellClub, 25, 190, 55);
        cellLine(cell, kCellStrength, 25, 190, 20);
        actionFrame(cell, kDeleteFrame, 600);
        actionFrame(cell, kAcceptFrame, 660);
        actionFrame(cell, kRefuseFrame, 540);
        // The handlers receive the tapped item and no index, since a reused cell stands for
        // different rows over time; rowOf reads the index at the tap.
        engine::MenuItemLabel* remove = textItem(
            "删除", 30, [this](engine::Ref* sender) { delFriend(dynamic_cast<engine::Node*>(sender)); });
        remove->setPosition(engine::Point(600, 90));
        engine::Menu* deleteMenu = engine::Menu::create({remove});
        remove->setTag(kDeleteItem);
        deleteMenu->setPosition(engine::Point(0, 0));
        cell->addChild(deleteMenu, 2, kDeleteMenu);
        engine::MenuItemLabel* accept = textItem(
            "接受", 30, [this](engine::Ref* sender) { acceptFriend(dynamic_cast<engine::Node*>(sender)); });
        accept->setPosition(engine::Point(660, 90));
        engine::MenuItemLabel* refuse = textItem(
            "拒绝", 30, [this](engine::Ref* sender) { refuseFriend(dynamic_cast<engine::Node*>(sender)); });
        refuse->setPosition(engine::Point(540, 90));
        engine::Menu* requestMenu = engine::Menu::create({accept, refuse});
        accept->setTag(kAcceptItem);
        refuse->setTag(kRefuseItem);
        requestMenu->setPosition(engine::Point(0, 0));
        cell->addChild(requestMenu, 2, kRequestMenu);
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
        line->setPosition(engine::Point(360, 0));
        // The line has no tag because it is the same in every row and is not looked up again.
        cell->addChild(line, 1);
    }
    const bool friends = table == friendTable_;
    const engine::RefPtr<Friend> record =
        recordAt(friends ? friendList_ : requestList_, static_cast<int>(idx));
    // The table still gets a cell, not null, when the index lies outside the list.
    if (!record) return cell;
    // The badge sprite stays in the cell and only its picture is changed.
    if (auto* badge = dynamic_cast<engine::Sprite*>(cell->getChildByTag(kCellBadge)))
        badge->initWithFile(hub::flagPicture(record->flag));
    setText(cell, kCellName, tabpage::format("昵称：%s", record->nickname.c_str()));
    setText(cell, kCellClub, tabpage::format("%s|Lv.%i", record->clubname.c_str(), record->gameLevel));
    // Friend rows show the strength alone. A request with power 500 and pvpRank 3 reads
    // "综合实力：500｜排位赛等级：3".
    setText(cell, kCellStrength,
            friends ? tabpage::format("%s%i", "综合实力：", record->power)
                    : tabpage::format("综合实力：%d｜排位赛等级：%d", record->power, record->pvpRank));
    setShown(cell, kDeleteMenu, friends);
    setShown(cell, kDeleteFrame, friends);
    setShown(cell, kRequestMenu, !friends);
    setShown(cell, kAcceptFrame, !friends);
    setShown(cell, kRefuseFrame, !friends);
    return cell;
}

void FriendLayer::tableCellHighlight(ui::TableView*, ui::TableViewCell* cell) {
    engine::log(engine::LogLevel::Debug, "high light");
    // The tag test keeps a second call from stacking another highlight on the same cell.
    if (!cell || cell->getChildByTag(kCellHighlight)) return;
    engine::Sprite* select = engine::Sprite::createWithSpriteFrameName("select.png");
    select->setScaleX(2.4f);
    select->setScaleY(2.0f);
    select->setPosition(engine::Point(360, 83));
    // Level 0 puts the highlight behind the texts and frames at level 1 and the menus at level 2.
    cell->addChild(select, 0, kCellHighlight);
}

void FriendLayer::tableCellUnhighlight(ui::TableView*, ui::TableViewCell* cell) {
    engine::log(engine::LogLevel::Debug, "Unhighlight");
    if (cell) cell->removeChildByTag(kCellHighlight);
}
