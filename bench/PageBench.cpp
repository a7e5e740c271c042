// Page opening: what a player waits for after each tap. Every registered page (but the match scene,
// which replaces the hub and has its own figures) is opened over the hub after the newcomer's walk,
// where its opener puts it, and timed to its first frame: the page made, added, and one frame of the
// director. The club's data is realistic before each opening: a squad of 150 for the player list and
// the pickers, 50 transfer offers, 20 friends and 20 requests, 100 mails (dispatched as their replies
// before the clock starts, as the server would have sent them); the shop lists and the road stages
// are the game's own.
//
// Floor of each page: as many nodes of the same kinds as the page has after its first frame at its
// last opening (labels of the same texts, fonts and boxes; sprites of the same frames or files;
// coloured layers of the same sizes; any other node as a plain node), made by the engine alone, added
// over the hub and one frame run. The ratio is on CPU time; the rows are printed by ratio, largest first.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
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
#include "platform/ui/Label.h"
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

// One node as the floor makes it again.
using NodeMaker = std::function<engine::Node*()>;

NodeMaker makerOf(const engine::Node* node) {
    if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
        const std::string text = label->getString(), font = label->getFontName();
        const float size = label->getFontSize();
        const engine::Size box = label->getDimensions();
        const engine::TextHAlignment h = label->getHorizontalAlignment();
        const engine::TextVAlignment v = label->getVerticalAlignment();
        return [=] { return engine::LabelTTF::create(text, font, size, box, h, v); };
    }
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        const std::string frame = sprite->getSpriteFrameName();
        if (!frame.empty()) return [frame] { return engine::Sprite::createWithSpriteFrameName(frame); };
        const std::string file = sprite->getTextureFileName();
        if (!file.empty()) return [file] { return engine::Sprite::create(file); };
        return [] { return engine::Sprite::create(); };
    }
    if (auto* layer = dynamic_cast<const engine::LayerColor*>(node)) {
        const engine::Color3B colour = layer->getColor();
        const engine::Size size = layer->getContentSize();
        const auto opacity = layer->getOpacity();
        return [=] {
            return engine::LayerColor::create(engine::Color4B(colour.r, colour.g, colour.b, opacity),
                                              size.width, size.height);
        };
    }
    return [] { return engine::Node::create(); };
}

void collect(const engine::Node* node, std::vector<NodeMaker>& makers) {
    makers.push_back(makerOf(node));
    for (const engine::Node* child : node->getChildren()) collect(child, makers);
}

struct PageFigures {
    std::vector<NodeMaker> makers;  // the page's nodes after its first frame
    std::map<std::string, int> kinds;
};

std::map<std::string, PageFigures>& figures() {
    static std::map<std::string, PageFigures> byPage;
    return byPage;
}

void countKinds(const engine::Node* node, std::map<std::string, int>& kinds) {
    ++kinds[node->getTypeName()];
    for (const engine::Node* child : node->getChildren()) countKinds(child, kinds);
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
        collect(made, kept.makers);
        countKinds(made, kept.kinds);
        made->removeFromParent();
        drain();
        before.removeOthers();
        state.ResumeTiming();
    }
    const PageFigures& kept = figures()[page.name.str()];
    // Whether the link was still up at the end: while it is down, each frame tries to reconnect.
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(kept.makers.size());
    std::string kinds;
    for (const auto& [kind, count] : kept.kinds)
        kinds += (kinds.empty() ? "" : " ") + std::to_string(count) + " " + kind;
    state.SetLabel(kinds);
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
        engine::Node* root = makers.front()();
        for (size_t i = 1; i < makers.size(); ++i) {
            if (engine::Node* node = makers[i]()) root->addChild(node);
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
