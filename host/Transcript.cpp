#include "host/Transcript.h"

#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "app/Global.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace host {

namespace {

// Children of the running scene at or above this z are pop-ups (dialogs 9000, tips and the loading
// overlay 9999).
constexpr int kPopupZ = 9000;
constexpr int kTipTag = 600;
constexpr int kDialogTag = 2;
constexpr int kLoadingTag = 700;

const char* popupKind(engine::Node* node) {
    switch (node->getTag()) {
        case kTipTag:
            return "tip";
        case kDialogTag:
            return "dialog";
        case kLoadingTag:
            return "loading";
        default:
            return node->getZOrder() >= 9999 ? "tip" : "pop-up";
    }
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

Transcript::Transcript(Output output) : output_(std::move(output)), startMicros_(engine::Clock::nowMicros()) {
    if (!output_) {
        output_ = [](const std::string& line) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        };
    }
    engine::setLogLevel(engine::LogLevel::Info);
    engine::setLogSink([this](engine::LogLevel level, const std::string& text) {
        if (level < engine::LogLevel::Info) return;
        if (startsWith(text, "request ")) {
            print("send", text.substr(8));
        } else if (startsWith(text, "reply ")) {
            print("recv", text.substr(6));
        } else {
            print("log", std::string(engine::logLevelName(level)) + " " + text);
        }
    });
}

Transcript::~Transcript() { engine::setLogSink(nullptr); }

void Transcript::print(const std::string& kind, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    const double seconds = static_cast<double>(engine::Clock::nowMicros() - startMicros_) / 1e6;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%9.3f %-8s ", seconds, kind.c_str());
    output_(stamp + text);
}

std::string Transcript::textsOf(engine::Node* node) {
    std::string joined;
    std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
        if (!n->isVisible()) return;
        const std::string text = n->getDescriptionText();
        const bool repeat = n != node && n->getParent() && n->getParent()->getDescriptionText() == text;
        if (!text.empty() && !repeat) {
            if (!joined.empty()) joined += " | ";
            joined += text;
        }
        for (engine::Node* child : n->getChildren()) visit(child);
    };
    visit(node);
    return joined;
}

void Transcript::observe() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    observeScene(scene);
    observePopups(scene);
    observePage(scene);
}

void Transcript::observePage(engine::Scene* scene) {
    // The hub is the scene whose layer has tag 1000; its page in front is `nowLayer`.
    bool hub = scene && scene->getChildByTag(1000) &&
               scene->getChildByTag(1000)->getTypeName() == std::string("Manage");
    int page = hub ? nowLayer : 0;
    if (page == page_) return;
    page_ = page;
    if (page != 0) print("page", std::to_string(page));
}

void Transcript::observeScene(engine::Scene* scene) {
    if (scene == scene_.get()) return;
    scene_ = scene;
    popups_.clear();
    if (!scene) {
        print("scene", "(none)");
        return;
    }
    std::string layers;
    for (engine::Node* child : scene->getChildren()) {
        layers += std::string(layers.empty() ? "" : ", ") + child->getTypeName() + "#" +
                  std::to_string(child->getTag());
    }
    print("scene", std::string(scene->getTypeName()) + (layers.empty() ? "" : " [" + layers + "]"));
}

void Transcript::observePopups(engine::Scene* scene) {
    std::set<engine::Node*> present;
    if (scene) {
        for (engine::Node* child : scene->getChildren()) {
            if (child->getZOrder() < kPopupZ) continue;
            present.insert(child);
            if (popups_.count(child)) continue;
            popups_.emplace(child, child);
            const std::string texts = textsOf(child);
            print(popupKind(child), std::string("shown") + (texts.empty() ? "" : ": " + texts));
        }
    }
    for (auto it = popups_.begin(); it != popups_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        print(popupKind(it->second.get()), "closed");
        it = popups_.erase(it);
    }
}

}  // namespace host
