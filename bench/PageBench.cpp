// Page opening: what a player waits for after each tap. Every registered page (but the match scene,
// which replaces the hub and has its own figures) is opened over the hub after the newcomer's walk,
// where its opener puts it, and timed to its first frame: the page made, added, and one frame of the
// director. The club's data is realistic before each opening: a squad of 150 for the player list and
// the pickers, 50 transfer offers, 20 friends and 20 requests, 100 mails (dispatched as their replies
// before the clock starts, as the server would have sent them); the shop lists and the road stages
// are the game's own.
//
// Floor of each page: as many nodes of the same kinds as the page has after its first frame at its
// last opening, each made by the engine's or the widget library's own create with what the page's
// node was made with (buttons with the same pictures and picture types, title, font and size; labels
// and bitmap-font labels with the same texts, fonts, sizes, boxes and alignment; sprites of the same
// frames or files; layouts of the same size, background colour or picture and clipping; image views,
// loading bars and nine-patches of the same pictures, sizes and percent; edit boxes of the same size
// and background; particle effects of the same file; menus, and menu items around a label of the same
// text; coloured layers of the same colours and sizes). The game's own classes are made as their
// nearest engine or widget class with the same content (the page itself as a layout or a layer, its
// cells as table cells, its rolling labels as labels). Table, list and scroll views are made empty
// with the same size and direction: their rows and items are counted as nodes of their own and made
// beside them. All are added flat to the first node (but a scroll view's inner container and a menu
// item's label, which come with their parent), the first over the hub, and one frame run. A class of
// the engine or the widget library the floor cannot make as itself is named on stderr. The ratio is on
// CPU time; the rows are printed by ratio, largest first.
#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "app/JsonUtil.h"
#include "bench/FloorTable.h"
#include "bench/HubWalk.h"
#include "net/Message.h"
#include "net/SocketHandler.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "tools/replies/GameData.h"

namespace {

constexpr int kOpenings = 30;
constexpr double kDrainSeconds = 2;  // wall time the server's answers to a page may take at most

// Where a page is opened: on the hub layer, or on the running scene (the club statistics).
struct PageCase {
    hub::PageName name;
    int arg;
    int tag;
    int z;
    bool onScene = false;
};

const std::vector<PageCase>& pageCases() {
    static const std::vector<PageCase> cases = {
        {pages::kClubMainLayer, 0, hub::kClubPage, hub::kPageZ},
        {pages::kTeamMainLayer, 0, hub::kTeamPage, hub::kPageZ},
        {pages::kShopMainLayer, 0, hub::kShopPage, hub::kPageZ},
        {pages::kSystemMainLayer, 0, hub::kSystemPage, hub::kPageZ},
        {pages::kMatchupStartLayer, 1, hub::kMatchStartDialog, hub::kDialogOnHubZ},
        {pages::kMatchupChallengeLayer, 0, hub::kChallengeDialog, hub::kDialogOnHubZ},
        {pages::kMatchupGroupLayer, 0, hub::kGroupDialog, hub::kDialogOnHubZ},
        {pages::kMatchupRoadStageLayer, 0, hub::kRoadStagePage, hub::kPageZ},
        {pages::kMatchupRoadStepLayer, 1, hub::kRoadStepPage, hub::kPageZ},
        {pages::kSponsorLayer, hub::kHomePage, hub::kSponsorPage, hub::kPageZ},
        {pages::kChapterOneLayer, 0, hub::kChapterOneTag, hub::kChapterZ},
        {pages::kChapterTwoLayer, 0, hub::kChapterTwoTag, hub::kChapterZ},
        {pages::kChapterThreeLayer, 0, hub::kChapterThreeTag, hub::kChapterZ},
        {pages::kChapterFourLayer, 0, hub::kChapterFourTag, hub::kChapterZ},
        {pages::kSystemClubInfoLayer, 0, hub::kClubInfoTag, hub::kDialogZ, true},
        {pages::kTeamTrainLayer, 0, hub::kTeamTrainPage, hub::kPageZ},
        {pages::kTeamPlayerListLayer, 0, hub::kTeamPlayerListPage, hub::kPageZ},
        {pages::kTeamFormationLayer, 0, hub::kTeamFormationPage, hub::kPageZ},
        {pages::kTeamSquadLayer, 0, hub::kTeamSquadPage, hub::kPageZ},
        {pages::kUpdateGroundLayer, 0, hub::kDialogTag, hub::kDialogZ, true},
        {pages::kUpdateTrainLayer, 0, hub::kDialogTag, hub::kDialogZ, true},
        {pages::kClubTransferListLayer, 0, hub::kClubTransferListPage, hub::kPageZ},
        {pages::kClubScoutLayer, 0, hub::kClubScoutPage, hub::kPageZ},
        {pages::kRechargeLayer, 0, hub::kRechargePage, hub::kPageZ},
        {pages::kStudyAbroadLayer, 0, hub::kStudyAbroadPage, hub::kPageZ},
        {pages::kReplaceLayer, 0, hub::kReplacePage, hub::kPageZ},
        {pages::kInheritLayer, 0, hub::kInheritPage, hub::kPageZ},
        {pages::kBuyItemLayer, 0, hub::kBuyItemPage, hub::kPageZ},
        {pages::kGuideLayer, 0, hub::kGuidePage, hub::kPageZ},
        {pages::kCreditsLayer, 0, hub::kCreditsPage, hub::kPageZ},
        {pages::kSetting, 0, hub::kSettingPage, hub::kPageZ},
        {pages::kFriendLayer, 0, hub::kFriendPage, hub::kPageZ},
        {pages::kCDKeyLayer, 0, hub::kDialogTag, hub::kDialogZ, true},
    };
    return cases;
}

// ---- the club's content ----

std::vector<int> allTemplates() {
    std::vector<int> templates;
    for (int t = standin::kFirstTemplate; t <= standin::kLastTemplate; ++t) templates.push_back(t);
    return templates;
}

std::vector<standin::FriendEntry> clubs(const std::string& prefix, int count) {
    std::vector<standin::FriendEntry> list;
    for (int i = 0; i < count; ++i) {
        standin::FriendEntry club;
        club.clubId = prefix + std::to_string(i);
        club.clubName = "俱乐部" + std::to_string(i);
        club.nickName = "经理" + std::to_string(i);
        club.power = 300 + 7 * i;
        club.pvpRank = 1000 - i;
        club.gameLevel = 1 + i % 20;
        list.push_back(club);
    }
    return list;
}

// The reply lines that give the club its content, in the order the hub receives them.
const std::vector<std::pair<std::string, std::string>>& contentReplies() {
    static const std::vector<std::pair<std::string, std::string>> replies = [] {
        const std::vector<int> templates = allTemplates();
        const std::vector<standin::Player> squad = standin::makeOffers(templates, {}, 11, "page-squad", 150);
        Json::Value offers(Json::arrayValue);
        for (const standin::Player& p : standin::makeOffers(templates, {}, 12, "page-offer", 50))
            offers.append(standin::transferOffer(p, 3600));
        Json::Value transferList(Json::objectValue);
        transferList["transferList"] = offers;
        std::vector<standin::MailEntry> mails;
        for (int i = 0; i < 100; ++i) {
            standin::MailEntry mail;
            mail.content = "第" + std::to_string(i) + "封信：下周的比赛请准时到场。";
            mail.from = "club-" + std::to_string(i % 20);
            mail.fromName = "俱乐部" + std::to_string(i % 20);
            mail.issuedDate = "2027-01-0" + std::to_string(1 + i % 9) + " 10:00:00";
            mail.cash = i % 3;
            mail.money = 100 * (i % 5);
            mails.push_back(mail);
        }
        return std::vector<std::pair<std::string, std::string>>{
            {"t001", json::writeCompact(standin::squadReply(squad))},
            {"s012", json::writeCompact(transferList)},
            {"a007", json::writeCompact(standin::friendListReply(clubs("friend-", 20)))},
            {"a010", json::writeCompact(standin::friendListReply(clubs("asking-", 20)))},
            {"a003", json::writeCompact(standin::mailsReply(mails))},
        };
    }();
    return replies;
}

// Mails are appended by every reply that carries them (the server sends each mail once), so they are
// stored once: sent again before each opening they would pile up, and every count of the unread mail
// would grow through the run. The other replies replace what they carry.
void storeContent() {
    static bool mailsStored = false;
    for (const auto& [code, body] : contentReplies()) {
        if (code == "a003" && mailsStored) continue;
        mailsStored = mailsStored || code == "a003";
        Message message(code, body);
        SocketHandler::messageReceived(&message);
    }
}

// ---- opening and closing ----

engine::Node* placeOf(const PageCase& page) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    return page.onScene ? scene : scene->getChildByTag(hub::kHubLayerTag);
}

// Frames until the server has answered what the page asked (or the time is up).
void drain() {
    engine::Director* director = engine::Director::getInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDrainSeconds);
    director->mainLoop();
    while (SocketManager::getInstance()->isAwaitingServer() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director->mainLoop();
        bench::HubWalk::get().service();
    }
}

// What a page put beside itself (a panel on the scene, a tip, a picker) stays when the page is taken
// off; the nodes found on the scene and on the hub layer before an opening are kept, all others are
// taken off after it, so that each opening starts from the same hub.
struct HubChildren {
    std::vector<engine::Node*> scene, layer;

    static HubChildren now() {
        HubChildren found;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return found;
        found.scene.assign(scene->getChildren().begin(), scene->getChildren().end());
        if (engine::Node* layer = scene->getChildByTag(hub::kHubLayerTag))
            found.layer.assign(layer->getChildren().begin(), layer->getChildren().end());
        return found;
    }

    void removeOthers() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return;
        removeAdded(scene, this->scene);
        if (engine::Node* layer = scene->getChildByTag(hub::kHubLayerTag)) removeAdded(layer, this->layer);
    }

private:
    static void removeAdded(engine::Node* parent, const std::vector<engine::Node*>& kept) {
        std::vector<engine::Node*> added;
        for (engine::Node* child : parent->getChildren())
            if (std::find(kept.begin(), kept.end(), child) == kept.end()) added.push_back(child);
        for (engine::Node* child : added) child->removeFromParentAndCleanup(true);
    }
};

// ---- the floor's nodes ----

// One node of the page as the floor makes it again: by the engine's or the widget library's own
// create, with what the page's node was made with. `kind` is the class it makes: the page node's own
// class, or for a class of the game's its nearest engine or widget base.
struct NodeMaker {
    std::type_index kind;
    std::function<engine::Node*()> make;
};

template <typename Kind, typename Make>
NodeMaker maker(Make make) {
    return {std::type_index(typeid(Kind)), [make] { return static_cast<engine::Node*>(make()); }};
}

std::string className(const std::type_index& kind) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : kind.name();
}

// Whether a node's class is one of the engine's or the widget library's (not a class of the game's).
bool isLibraryKind(const engine::Node* node) {
    const std::string name = className(typeid(*node));
    return name.rfind("engine::", 0) == 0 || name.rfind("ui::", 0) == 0;
}

// The text of a label and how it is set (a widget label keeps it in an engine label of its own).
struct TextLook {
    std::string text, font;
    float size;
    engine::Size box;
    engine::TextHAlignment h;
    engine::TextVAlignment v;

    explicit TextLook(const engine::LabelTTF* label)
        : text(label->getString()),
          font(label->getFontName()),
          size(label->getFontSize()),
          box(label->getDimensions()),
          h(label->getHorizontalAlignment()),
          v(label->getVerticalAlignment()) {}
};

// What a layout (a panel, a scroll view, a page) shows behind its children.
struct LayoutLook {
    ui::LayoutBackGroundColorType colorType;
    engine::Color3B color, endColor;
    uint8_t opacity;
    std::string image;
    ui::TextureResType imageType;
    bool scale9;
    engine::Rect capInsets;
    bool clipping;

    explicit LayoutLook(const ui::Layout* layout)
        : colorType(layout->getBackGroundColorType()),
          color(layout->getBackGroundColor()),
          endColor(layout->getBackGroundEndColor()),
          opacity(layout->getBackGroundColorOpacity()),
          image(layout->getBackGroundImage()),
          imageType(layout->getBackGroundImageResType()),
          scale9(layout->isBackGroundImageScale9Enabled()),
          capInsets(layout->getBackGroundImageCapInsets()),
          clipping(layout->isClippingEnabled()) {}

    void applyTo(ui::Layout* layout) const {
        if (colorType == ui::LayoutBackGroundColorType::Gradient) {
            layout->setBackGroundColor(color, endColor);
        } else if (colorType == ui::LayoutBackGroundColorType::Solid) {
            layout->setBackGroundColor(color);
        }
        layout->setBackGroundColorType(colorType);
        layout->setBackGroundColorOpacity(opacity);
        if (!image.empty()) layout->setBackGroundImage(image, imageType);
        layout->setBackGroundImageScale9Enabled(scale9);
        layout->setBackGroundImageCapInsets(capInsets);
        layout->setClippingEnabled(clipping);
    }
};

// The size a picture widget was given, when one was (else it follows its picture), and its nine-patch.
struct PictureLook {
    bool customSize, scale9;
    engine::Size size;
    engine::Rect capInsets;

    explicit PictureLook(const ui::PictureWidget* widget)
        : customSize(widget->hasCustomSize()),
          scale9(widget->isScale9Enabled()),
          size(widget->getContentSize()),
          capInsets(widget->getCapInsets()) {}

    void applyTo(ui::PictureWidget* widget) const {
        widget->setScale9Enabled(scale9);
        widget->setCapInsets(capInsets);
        if (customSize) widget->setSize(size);
    }
};

// Scroll views are made empty, with the same size and direction: what they hold is made beside them.
template <typename Kind>
NodeMaker scrollMaker(const ui::ScrollView* view, std::function<Kind*(const engine::Size&)> create) {
    const LayoutLook look(view);
    const engine::Size size = view->getViewSize();
    const ui::ScrollDirection direction = view->getDirection();
    return maker<Kind>([=] {
        Kind* made = create(size);
        made->setDirection(direction);
        look.applyTo(made);
        return made;
    });
}

NodeMaker widgetMakerOf(const ui::Widget* widget) {
    if (auto* table = dynamic_cast<const ui::TableView*>(widget)) {
        const ui::TableViewFillOrder order = table->getVerticalFillOrder();
        return scrollMaker<ui::TableView>(table, [order](const engine::Size& size) {
            ui::TableView* made = ui::TableView::create(nullptr, size);
            made->setVerticalFillOrder(order);
            return made;
        });
    }
    if (auto* list = dynamic_cast<const ui::ListView*>(widget)) {
        return scrollMaker<ui::ListView>(list, [](const engine::Size& size) {
            ui::ListView* made = ui::ListView::create();
            made->setSize(size);
            return made;
        });
    }
    if (auto* scroll = dynamic_cast<const ui::ScrollView*>(widget)) {
        return scrollMaker<ui::ScrollView>(scroll, [](const engine::Size& size) {
            ui::ScrollView* made = ui::ScrollView::create();
            made->setSize(size);
            return made;
        });
    }
    if (auto* layout = dynamic_cast<const ui::Layout*>(widget)) {
        const LayoutLook look(layout);
        const engine::Size size = layout->getContentSize();
        return maker<ui::Layout>([=] {
            ui::Layout* made = ui::Layout::create();
            look.applyTo(made);
            made->setContentSize(size);
            return made;
        });
    }
    if (auto* button = dynamic_cast<const ui::Button*>(widget)) {
        const PictureLook look(button);
        const std::string normal = button->getNormalTexture(), pressed = button->getPressedTexture(),
                          disabled = button->getDisabledTexture();
        const ui::TextureResType normalType = button->getNormalTextureResType(),
                                 pressedType = button->getPressedTextureResType(),
                                 disabledType = button->getDisabledTextureResType();
        const std::string title = button->getTitleText(), font = button->getTitleFontName();
        const float fontSize = button->getTitleFontSize();
        return maker<ui::Button>([=] {
            ui::Button* made = ui::Button::create();
            made->loadTextureNormal(normal, normalType);
            made->loadTexturePressed(pressed, pressedType);
            made->loadTextureDisabled(disabled, disabledType);
            look.applyTo(made);
            if (!title.empty()) {
                made->setTitleFontName(font);
                made->setTitleFontSize(fontSize);
                made->setTitleText(title);
            }
            return made;
        });
    }
    if (auto* image = dynamic_cast<const ui::ImageView*>(widget)) {
        const PictureLook look(image);
        const std::string texture = image->getTexture();
        const ui::TextureResType type = image->getTextureResType();
        return maker<ui::ImageView>([=] {
            ui::ImageView* made = ui::ImageView::create(texture, type);
            look.applyTo(made);
            return made;
        });
    }
    if (auto* bar = dynamic_cast<const ui::LoadingBar*>(widget)) {
        const PictureLook look(bar);
        const std::string texture = bar->getTexture(), background = bar->getBackGroundTexture();
        const ui::TextureResType type = bar->getTextureResType(), backgroundType = bar->getBackGroundTextureResType();
        const float percent = bar->getPercent();
        const ui::LoadingBarDirection direction = bar->getDirection();
        return maker<ui::LoadingBar>([=] {
            ui::LoadingBar* made = ui::LoadingBar::create(texture, percent, type);
            if (!background.empty()) made->loadBackGroundTexture(background, backgroundType);
            made->setDirection(direction);
            look.applyTo(made);
            return made;
        });
    }
    if (auto* label = dynamic_cast<const ui::Label*>(widget)) {
        const TextLook look(label->getVirtualRenderer());
        return maker<ui::Label>([look] {
            ui::Label* made = ui::Label::create(look.text, look.font, look.size);
            if (look.box.width > 0 || look.box.height > 0) made->setTextAreaSize(look.box);
            made->setTextHorizontalAlignment(look.h);
            made->setTextVerticalAlignment(look.v);
            return made;
        });
    }
    if (auto* box = dynamic_cast<const ui::EditBox*>(widget)) {
        const engine::Size size = box->getContentSize();
        const ui::Scale9Sprite* background = box->getBackground();
        if (!background) return maker<ui::EditBox>([size] { return ui::EditBox::create(size, nullptr); });
        const std::string picture = background->getPicture();
        const ui::TextureResType type = background->getPictureResType();
        return maker<ui::EditBox>([=] { return ui::EditBox::create(size, picture, type); });
    }
    return maker<ui::Widget>([] { return ui::Widget::create(); });
}

NodeMaker makerOf(const engine::Node* node) {
    if (auto* widget = dynamic_cast<const ui::Widget*>(node)) return widgetMakerOf(widget);
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
        const TextLook look(label);
        return maker<engine::LabelTTF>([look] {
            return engine::LabelTTF::create(look.text, look.font, look.size, look.box, look.h, look.v);
        });
    }
    if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node)) {
        const std::string text = label->getString(), font = label->getFntFile();
        const float width = label->getWidth();
        const engine::TextHAlignment alignment = label->getAlignment();
        const bool breakWithoutSpace = label->isLineBreakWithoutSpace();
        return maker<engine::LabelBMFont>([=] {
            engine::LabelBMFont* made = engine::LabelBMFont::create(text, font, width, alignment);
            if (breakWithoutSpace) made->setLineBreakWithoutSpace(true);
            return made;
        });
    }
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        const std::string frame = sprite->getSpriteFrameName();
        if (!frame.empty())
            return maker<engine::Sprite>([frame] { return engine::Sprite::createWithSpriteFrameName(frame); });
        const std::string file = sprite->getTextureFileName();
        if (!file.empty()) return maker<engine::Sprite>([file] { return engine::Sprite::create(file); });
        return maker<engine::Sprite>([] { return engine::Sprite::create(); });
    }
    if (auto* nine = dynamic_cast<const ui::Scale9Sprite*>(node)) {
        const std::string picture = nine->getPicture();
        const ui::TextureResType type = nine->getPictureResType();
        const engine::Rect insets = nine->getCapInsets();
        const engine::Size size = nine->getPreferredSize();
        return maker<ui::Scale9Sprite>([=] {
            ui::Scale9Sprite* made = ui::Scale9Sprite::createWith(picture, type, insets);
            made->setPreferredSize(size);
            return made;
        });
    }
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(node)) {
        const std::string file = particles->getFileName();
        return maker<engine::ParticleSystem>([file] { return engine::ParticleSystem::create(file); });
    }
    if (auto* item = dynamic_cast<const engine::MenuItemLabel*>(node)) {
        // The label is the item's child, made with the item: the item is made around it.
        if (!item->getLabel())
            return maker<engine::MenuItemLabel>([] { return engine::MenuItemLabel::create(nullptr); });
        const NodeMaker label = makerOf(item->getLabel());
        return maker<engine::MenuItemLabel>([label] { return engine::MenuItemLabel::create(label.make()); });
    }
    if (dynamic_cast<const engine::MenuItem*>(node))
        return maker<engine::MenuItem>([] { return engine::MenuItem::create(); });
    if (dynamic_cast<const engine::Menu*>(node)) return maker<engine::Menu>([] { return engine::Menu::create(); });
    if (auto* layer = dynamic_cast<const engine::LayerColor*>(node)) {
        const engine::Color3B colour = layer->getColor();
        const engine::Size size = layer->getContentSize();
        const auto opacity = layer->getOpacity();
        return maker<engine::LayerColor>([=] {
            return engine::LayerColor::create(engine::Color4B(colour.r, colour.g, colour.b, opacity),
                                              size.width, size.height);
        });
    }
    if (dynamic_cast<const engine::Layer*>(node)) return maker<engine::Layer>([] { return engine::Layer::create(); });
    if (dynamic_cast<const ui::TableViewCell*>(node))
        return maker<ui::TableViewCell>([] { return ui::TableViewCell::create(); });
    return maker<engine::Node>([] { return engine::Node::create(); });
}

// Whether a node comes with its parent when the floor makes the parent: the inner container of a
// scroll view, the label of a menu item.
bool madeWithParent(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    if (auto* view = dynamic_cast<const ui::ScrollView*>(parent)) return view->getInnerContainer() == node;
    if (auto* item = dynamic_cast<const engine::MenuItemLabel*>(parent)) return item->getLabel() == node;
    return false;
}

struct PageFigures {
    std::vector<NodeMaker> makers;  // the page's nodes after its first frame (but those made with their parent)
    size_t nodes = 0;
    std::map<std::string, int> kinds;
    // Classes of the engine or the widget library that the floor makes as another class (the page's
    // class, the class made).
    std::set<std::pair<std::string, std::string>> notAsItself;
};

void collect(const engine::Node* node, PageFigures& figures) {
    ++figures.nodes;
    ++figures.kinds[node->getTypeName()];
    NodeMaker made = makerOf(node);
    if (made.kind != std::type_index(typeid(*node)) && isLibraryKind(node))
        figures.notAsItself.insert({className(typeid(*node)), className(made.kind)});
    if (!madeWithParent(node)) figures.makers.push_back(std::move(made));
    for (const engine::Node* child : node->getChildren()) collect(child, figures);
}

std::map<std::string, PageFigures>& figures() {
    static std::map<std::string, PageFigures> byPage;
    return byPage;
}

// ---- the benchmarks ----

void openPage(benchmark::State& state, const PageCase& page) {
    if (!bench::HubWalk::get().hub()) {
        state.SkipWithError(bench::HubWalk::get().failure.c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const HubChildren before = HubChildren::now();
    for (auto _ : state) {
        state.PauseTiming();
        storeContent();
        engine::Node* parent = placeOf(page);
        if (!parent) {
            state.SkipWithError("the hub is not running");
            break;
        }
        state.ResumeTiming();
        engine::Node* made = hub::PageFactory::make(page.name, page.arg);
        if (made) parent->addChild(made, page.z, page.tag);
        director->mainLoop();
        state.PauseTiming();
        if (!made) {
            state.SkipWithError("the page could not be made");
            break;
        }
        // The nodes of the last opening: later openings find the content of earlier ones in place
        // (the server's answers), as a player opening the page again does.
        PageFigures& kept = figures()[page.name.str()];
        kept = PageFigures();
        collect(made, kept);
        made->removeFromParent();
        drain();
        before.removeOthers();
        state.ResumeTiming();
    }
    const PageFigures& kept = figures()[page.name.str()];
    // Whether the link was still up at the end: while it is down, each frame tries to reconnect.
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(kept.nodes);
    std::string kinds;
    for (const auto& [kind, count] : kept.kinds)
        kinds += (kinds.empty() ? "" : " ") + std::to_string(count) + " " + kind;
    state.SetLabel(kinds);
    // A kind of the engine or the widget library that the floor makes as another kind (one added
    // since the floor was written) is named, so that the floor learns to make it.
    static std::set<std::string> named;
    for (const auto& [kind, made] : kept.notAsItself) {
        if (named.insert(page.name.str() + " " + kind).second)
            std::fprintf(stderr, "page_bench: the floor of %s cannot make %s as itself (made as %s)\n",
                         page.name.str().c_str(), kind.c_str(), made.c_str());
    }
}

void floorOfPage(benchmark::State& state, const PageCase& page) {
    const auto found = figures().find(page.name.str());
    if (found == figures().end() || found->second.makers.empty()) {
        state.SkipWithError("the page was not opened");
        return;
    }
    const std::vector<NodeMaker>& makers = found->second.makers;
    engine::Director* director = engine::Director::getInstance();
    const HubChildren before = HubChildren::now();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = placeOf(page);
        if (!parent) {
            state.SkipWithError("the hub is not running");
            break;
        }
        state.ResumeTiming();
        engine::Node* root = makers.front().make();
        for (size_t i = 1; i < makers.size(); ++i) {
            if (engine::Node* node = makers[i].make()) root->addChild(node);
        }
        parent->addChild(root, page.z, page.tag);
        director->mainLoop();
        state.PauseTiming();
        root->removeFromParent();
        drain();
        before.removeOthers();
        state.ResumeTiming();
    }
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::RowOptions options;
    options.basis = bench::Basis::Cpu;
    options.goal = 2;
    options.group = "page open";
    for (const PageCase& page : pageCases()) {
        const std::string name = page.name.str();
        benchmark::RegisterBenchmark(("BM_PageOpen/" + name).c_str(),
                                     [page](benchmark::State& state) { openPage(state, page); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kOpenings);
        benchmark::RegisterBenchmark(("BM_PageFloor/" + name).c_str(),
                                     [page](benchmark::State& state) { floorOfPage(state, page); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kOpenings);
        bench::pairWithFloor("page open: " + name + " (floor: its nodes, engine alone)",
                             "BM_PageOpen/" + name + "/iterations:30",
                             "BM_PageFloor/" + name + "/iterations:30", options);
    }
    // Registered pages this program does not open (a page added since) are named, so none is missed.
    for (const std::string& name : hub::PageFactory::registeredNames()) {
        bool opened = name == pages::kMatchup.str();
        for (const PageCase& page : pageCases()) opened = opened || page.name.str() == name;
        if (!opened)
            std::fprintf(stderr, "page_bench: the registered page %s is not opened here\n", name.c_str());
    }
    return bench::run(argc, argv);
}
