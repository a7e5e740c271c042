/*
 * Shows the stored mails as a scrolling list and builds the page content for one opened mail.
 * MailDao supplies the mails, makeRow turns each into a row tagged with the mail id, and the
 * touch, open and delete handlers work from that tag. The id in hand lives in currentMailId_,
 * which the detail dialog, the confirm tip and deleteMail share, so it must stay unchanged between
 * a tap and its confirmation. dialogOpen_ tells the delete path whether that id is already set by
 * an open dialog or has to come from the tapped item. closePage ends the page and hands the hub
 * back to the home page.
 */
#include "scenes/hub/ManageMailLayer.h"

#include <cstdio>
#include <optional>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "data/MailDao.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr float kRowWidth = 720;
constexpr float kRowHeight = 200;
const engine::Color3B kUnreadBadge(0, 255, 0);
const engine::Color3B kReadBadge(255, 255, 255);

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// A text cut to `keep` characters and "..." when it is longer than `limit` characters.
std::string cut(const std::string& text, int limit, int keep) {
    return Global::strlenUTF8(text) > limit ? Global::substrUTF8(text, keep) + "..." : text;
}

// Returns the node it was given, so creating, placing and adding a widget fit in one addChild
// call. The default anchor centres the node on the point.
template <typename T>
T* placed(T* node, const engine::Point& at, const engine::Point& anchor = engine::Point(0.5f, 0.5f)) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    return node;
}

}  // namespace

// ---- detail ----

bool ManageMailDetailLayer::init() { return ui::Layout::init(); }

// Only adds children and clears none, so it is meant to be called once on a fresh layer. The mail
// is read during the call and the pointer is not kept.
void ManageMailDetailLayer::updateLayer(const Mail* mail) {
    if (!mail) return;
    const engine::Point left(0, 0.5f);
    addChild(placed(hub::textLabel("来自：" + mail->fromName, 30), Global::bhpz(25, 725), left));
    addChild(placed(hub::textLabel("日期：" + mail->date, 30), Global::bhpz(25, 670), left));
    addChild(placed(hub::textLabel("详情：", 30), Global::bhpz(25, 615), left));

    ui::ScrollView* scroll = ui::ScrollView::create();
    scroll->setDirection(ui::ScrollDirection::Vertical);
    scroll->setContentSize(engine::Size(650, 520));
    scroll->setAnchorPoint(engine::Point(0, 1));
    scroll->setPosition(Global::bhpz(25, 565));
    addChild(scroll, 99);

    // The width is fixed at 650 and the height left at 0, so the wrapped text determines the
    // height that is read next.
    engine::LabelTTF* content =
        engine::LabelTTF::create(mail->content, hub::kFont, 30, engine::Size(650, 0),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    const float height = content->getContentSize().height;
    // The inner area is never lower than the 520 view. A text 300 high gets an inner height of 520
    // and one 900 high gets 900; the label's top edge is placed at that height, so short and long
    // texts both start at the top.
    const engine::Size inner = height < 520 ? engine::Size(650, 520) : engine::Size(650, height);
    scroll->setInnerContainerSize(inner);
    content->setAnchorPoint(engine::Point(0, 1));
    content->setPosition(engine::Point(0, inner.height));
    scroll->addChild(content);
    scroll->jumpToTop();
}

// ---- list ----

std::string ManageMailLayer::senderText(const std::string& name) { return cut(name, 14, 13); }

std::string ManageMailLayer::summaryText(const std::string& content) { return cut(content, 15, 14); }

bool ManageMailLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    dialogOpen_ = false;
    tabpage::addTitleBar(this, "title_mail.png", 580);

    mailList_ = ui::ListView::create();
    mailList_->setDirection(ui::ScrollDirection::Vertical);
    mailList_->setContentSize(engine::Size(720, 800));
    placed(mailList_, Global::bhpz(360, 535));
    // Needs mailList_ to exist already, because it clears and fills that list.
    initMailList();
    mailList_->jumpToTop();
    addChild(mailList_);

    // The menu stays hidden while this page is open; closePage shows it again through the home
    // page.
    hideMenu();

    tabpage::addBackButton(this, kBackTag, [this](ui::Widget* sender) { onClickMailList(sender); });
    return true;
}

// Takes a fresh copy of the mails and restarts the deletion count with it. The two belong
// together: deleteMail compares the count with the size of this copy.
void ManageMailLayer::initMailList() {
    mails_ = MailDao::getAllMail();
    deletedCount_ = 0;
    mailList_->removeAllItems();
    for (const Mail& mail : mails_) mailList_->pushBackCustomItem(makeRow(mail));
}

// Builds one row and derives the tags of its changeable parts from the mail id. For id 7 the row
// is 7, the highlight 200007, the read label 300007 and the badge 400007, which lets the handlers
// find each part again without storing pointers.
ui::Widget* ManageMailLayer::makeRow(const Mail& mail) {
    const int id = mail.id;
    ui::Button* row = ui::Button::create();
    row->setContentSize(engine::Size(kRowWidth, kRowHeight));
    row->setTag(id);
    // Began turns the highlight on and every other touch event turns it off, so a row does not
    // stay lit when the touch becomes a drag.
    row->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) {
        if (type == ui::TouchEventType::Began) {
            onTouchBegan(sender);
        } else {
            onTouchEnded(sender);
        }
    });
    row->addClickListener([this](ui::Widget* sender) { onClickMailDetail(sender); });

    ui::Layout* background =
        ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 80), engine::Size(kRowWidth, kRowHeight));
    // The panel covers the whole row, so it must not take the touches meant for the button below
    // it.
    background->setTouchEnabled(false);
    row->addChild(placed(background, engine::Point(360, 100)));
    row->addChild(placed(ui::ImageView::create("line_blue_bold.png", ui::TextureResType::Plist),
                         engine::Point(360, 0)));
    ui::ImageView* headFrame = ui::ImageView::create("bg_head.png", ui::TextureResType::Plist);
    headFrame->setScale(0.8f);
    row->addChild(placed(headFrame, engine::Point(100, 100)));
    // The buffer holds 63 characters and the terminator; snprintf cuts a longer path instead of
    // writing past the end.
    std::snprintf(imageName_, sizeof imageName_, "%s", hub::flagPicture(mail.flagId).c_str());
    ui::ImageView* flag = ui::ImageView::create(imageName_);
    flag->setScale(0.9f);
    row->addChild(placed(flag, engine::Point(100, 100)));

    // Any nonzero statue is drawn as unread.
    const bool unread = mail.statue != 0;
    ui::Layout* badge =
        ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255), engine::Size(150, 30));
    badge->setBackGroundColor(unread ? kUnreadBadge : kReadBadge);
    badge->setTouchEnabled(false);
    row->addChild(placed(badge, engine::Point(100, 40)), 0, id + kReadBadgeOffset);
    ui::Label* readLabel = hub::textLabel(unread ? "未读" : "已读", 20, engine::Color3B(0, 0, 0));
    row->addChild(placed(readLabel, engine::Point(100, 40)), 0, id + kReadLabelOffset);

    const engine::Point left(0, 0.5f);
    row->addChild(placed(hub::textLabel(senderText(mail.fromName), 35), engine::Point(200, 155), left));
    row->addChild(
        placed(hub::textLabel(mail.date, 25, engine::Color3B(255, 255, 0)), engine::Point(200, 100), left));
    row->addChild(placed(hub::textLabel(summaryText(mail.content), 30), engine::Point(200, 50), left));

    ui::ImageView* highlight = ui::ImageView::create("select.png", ui::TextureResType::Plist);
    highlight->setScaleX(2.4489796f);
    highlight->setScaleY(2.5f);
    highlight->setVisible(false);
    row->addChild(placed(highlight, engine::Point(360, 100)), 0, id + kHighlightOffset);

    // Carries no listener of its own; the menu item placed at the same point starts the deletion.
    ui::Button* backing = ui::Button::create("btn_green.png", "", "", ui::TextureResType::Plist);
    backing->setScale(0.7f);
    row->addChild(placed(backing, engine::Point(640, 105)));

    engine::LabelTTF* caption = engine::LabelTTF::create("删除", hub::kFont, 30);
    caption->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    engine::MenuItemLabel* item =
        engine::MenuItemLabel::create(caption, [this](engine::Ref* sender) { onClickMailDelete(sender); });
    // The item needs the mail id as its own tag, since onClickMailDelete gets the item and not the
    // row.
    item->setTag(id);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Point(640, 105));
    menu->ignoreAnchorPointForPosition(false);
    menu->setContentSize(engine::Size(0, 0));
    row->addChild(menu);
    return row;
}

void ManageMailLayer::onTouchBegan(ui::Widget* row) {
    if (engine::Node* highlight = row ? row->getChildByTag(row->getTag() + kHighlightOffset) : nullptr) {
        highlight->setVisible(true);
    }
}

void ManageMailLayer::onTouchEnded(ui::Widget* row) {
    if (engine::Node* highlight = row ? row->getChildByTag(row->getTag() + kHighlightOffset) : nullptr) {
        highlight->setVisible(false);
    }
}

// Opens the tapped mail. A mail with statue 1 is marked read in the table, and its row is then
// recoloured in place, so the list keeps its scroll position and is not rebuilt.
void ManageMailLayer::onClickMailDetail(ui::Widget* row) {
    if (!row) return;
    currentMailId_ = row->getTag();
    const std::optional<Mail> mail = MailDao::getMailById(currentMailId_);
    if (!mail) return;
    if (mail->statue == 1) {
        MailDao::setMailReadedById(currentMailId_);
        if (ui::Widget* shown = getCurrentNode()) {
            if (auto* label =
                    dynamic_cast<ui::Label*>(shown->getChildByTag(currentMailId_ + kReadLabelOffset))) {
                label->setText("已读");
            }
            if (auto* badge =
                    dynamic_cast<ui::Layout*>(shown->getChildByTag(currentMailId_ + kReadBadgeOffset))) {
                badge->setBackGroundColor(kReadBadge);
            }
        }
    }
    ManageMailDetailLayer* detail = ManageMailDetailLayer::create();
    // The pointer refers to a local copy that ends with this method, which is enough because
    // updateLayer only reads it while it runs.
    detail->updateLayer(&*mail);

    UtilDialog* box = UtilDialog::create();
    engine::Scene* running = runningScene();
    if (!box || !running) return;
    box->setContentLayer(detail);
    box->setTitle("信息详情");
    dialogOpen_ = true;
    // Null is passed because no list item was tapped; with dialogOpen_ set, the deletion uses
    // currentMailId_ from this method.
    box->setRightButton("删除", [this] { onClickMailDelete(nullptr); });
    box->setLeftButton("确定", this, callfunc_selector(ManageMailLayer::onClickCloseDialog));
    running->addChild(box, hub::kDialogZ, hub::kDialogTag);
    dialog_ = box;
}

// Works without a dialog too. Clearing dialogOpen_ makes the next delete tap take its id from the
// list item again.
void ManageMailLayer::onClickCloseDialog() {
    if (dialog_) dialog_->removeFromParentAndCleanup(true);
    dialog_.reset();
    dialogOpen_ = false;
}

// Asks for confirmation and deletes nothing itself. With no dialog open the id comes from the
// sender's tag, and a sender that is not a node ends the call.
void ManageMailLayer::onClickMailDelete(engine::Ref* sender) {
    if (!dialogOpen_) {
        engine::Node* item = dynamic_cast<engine::Node*>(sender);
        if (!item) return;
        currentMailId_ = item->getTag();
    }
    UtilTips* confirm = UtilTips::create();
    engine::Scene* running = runningScene();
    if (!confirm || !running) return;
    confirm->setTip("确定删除此信息？");
    confirm->setLeftButton("确定", this, callfunc_selector(ManageMailLayer::deleteMail));
    running->addChild(confirm, hub::kTipZ);
    tip_ = confirm;
}

// Runs when the confirm tip is accepted. It closes the dialog and the tip, deletes the mail from
// the table and then takes its row out of the list; closing the dialog leaves currentMailId_ as it
// was.
void ManageMailLayer::deleteMail() {
    if (dialogOpen_) onClickCloseDialog();
    if (tip_) tip_->removeFromParentAndCleanup(true);
    tip_.reset();
    MailDao::deleteMailById(currentMailId_);
    if (ui::Widget* row = getCurrentNode()) {
        long index = mailList_->getIndex(row);
        if (index >= 0) mailList_->removeItem(static_cast<size_t>(index));
    }
    ++deletedCount_;
    // mails_ is not shortened by a deletion, so the count is measured against the number loaded.
    // With three mails loaded, the third deletion brings up the closing tip, whose button leaves
    // the page.
    if (deletedCount_ >= static_cast<int>(mails_.size())) {
        UtilTips* closing = UtilTips::create();
        engine::Scene* running = runningScene();
        if (!closing || !running) return;
        closing->setTip("暂时没有您的信息");
        closing->setHiddenButton(false);
        closing->setLeftButton("确定", this, callfunc_selector(ManageMailLayer::closeLayer));
        running->addChild(closing, hub::kTipZ);
        tip_ = closing;
    }
}

void ManageMailLayer::onClickMailList(engine::Ref* sender) {
    SoundUtils::shareInstance()->clickEffect();
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == kBackTag) closePage();
}

void ManageMailLayer::closeLayer() {
    if (tip_) tip_->removeFromParentAndCleanup(true);
    tip_.reset();
    closePage();
}

// Shows the home page and its menu first, then takes this page apart.
void ManageMailLayer::closePage() {
    engine::Node* layer = hubLayer();
    if (auto* home = dynamic_cast<ManageBaseLayer*>(layer ? layer->getChildByTag(hub::kHomePage) : nullptr)) {
        home->show(hub::kMailPage);
        home->showMenu();
    }
    // Holds a reference to this page until the method returns, since removing it from its parent
    // could otherwise destroy it in the middle of the call.
    engine::RefPtr<ManageMailLayer> keep(this);
    if (mailList_) {
        mailList_->removeAllItems();
        mailList_->removeAllChildrenWithCleanup(true);
        // The list is removed with the other children, so the pointer is cleared; getCurrentNode
        // then answers null.
        mailList_ = nullptr;
    }
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

ui::Widget* ManageMailLayer::getCurrentNode() {
    if (!mailList_) return nullptr;
    for (ui::Widget* row : mailList_->getItems()) {
        if (row->getTag() == currentMailId_) return row;
    }
    return nullptr;
}
