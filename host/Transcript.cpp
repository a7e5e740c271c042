/*
 * Turns what the game does into stamped, single-line events. Engine log messages arrive through a
 * sink installed by the constructor, and scene, pop-up and page changes are found by comparing the
 * running scene with the state kept from the last observe call. Both routes end in print, which
 * escapes the text and writes it under a mutex. The sink refers to this object, so the destructor
 * has to remove it.
 */
#include "host/Transcript.h"

#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "app/Global.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace host {

namespace {

// Children of the running scene at or above the dialogs' z are pop-ups (dialogs 9000, tips and the
// loading overlay 9999).
constexpr int kPopupZ = hub::kDialogZ;

// The tag decides first; only a node with none of the three tags is judged by its z order.
const char* popupKind(engine::Node* node) {
    switch (node->getTag()) {
        case hub::kNoticeTag:
            return "tip";
        case hub::kDialogTag:
            return "dialog";
        case hub::kLoadingTag:
            return "loading";
        default:
            return node->getZOrder() >= hub::kTipZ ? "tip" : "pop-up";
    }
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void appendHex(std::string& out, const char* form, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, form, value);
    out += text;
}

// The length of the well-formed UTF-8 sequence at `i` (RFC 3629: no overlong forms, no surrogates,
// nothing beyond U+10FFFF), or 0 when the byte there does not start one.
size_t sequenceLength(const std::string& text, size_t i, unsigned& codePoint) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    size_t length;
    // Only the second byte ever has a narrower range. After E0 it starts at A0, since E0 80 80
    // would be overlong; after ED it ends at 9F, since ED A0 80 would be a surrogate; F0 and F4
    // are limited likewise at the two ends of the four-byte range.
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned next = byte(i + k);
        if (k == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) return 0;
        // Each further byte adds six bits: E4 BD A0 gives 4, then 0x13D, then 0x4F60.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

Transcript::Transcript(Output output) : output_(std::move(output)), startMicros_(engine::Clock::nowMicros()) {
    if (!output_) {
        output_ = [](const std::string& line) {
            // The line and its line feed go out in one write, and the flush makes the line visible
            // even when stdout is a pipe.
            const std::string whole = line + "\n";
            std::fwrite(whole.data(), 1, whole.size(), stdout);
            std::fflush(stdout);
        };
    }
    engine::setLogLevel(engine::LogLevel::Info);
    engine::setLogSink(
        [this](engine::LogLevel level, const std::string& text) {
            // The prefixes "request " and "reply " are cut off by their lengths, 8 and 6, and
            // choose the kind; other messages keep their level name in front.
            if (startsWith(text, "request ")) {
                print("send", text.substr(8));
            } else if (startsWith(text, "reply ")) {
                print("recv", text.substr(6));
            } else {
                print("log", std::string(engine::logLevelName(level)) + " " + text);
            }
        },
        engine::LogLevel::Info);
}

Transcript::~Transcript() { engine::setLogSink(nullptr); }

std::string Transcript::escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned codePoint = 0;
        const size_t length = sequenceLength(text, i, codePoint);
        if (length == 0) {
            appendHex(out, "\\x%02X", static_cast<unsigned char>(text[i]));
            // Skips just the one bad byte, so a character right after it is still recognised: E4
            // 41 becomes "\xE4A".
            ++i;
            continue;
        }
        if (codePoint == '\n') {
            out += "\\n";
        } else if (codePoint == '\r') {
            out += "\\r";
        } else if (codePoint == '\t') {
            out += "\\t";
        } else if (codePoint < 0x20 || codePoint == 0x7F) {
            appendHex(out, "\\x%02X", codePoint);
        } else if ((codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029) {
            appendHex(out, "\\u%04X", codePoint);
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

void Transcript::print(const std::string& kind, const std::string& text) {
    // Taken before the clock is read, so that lines from several threads come out in the order of
    // their stamps. The mutex is not recursive: an output function must not call print.
    std::lock_guard<std::mutex> lock(mutex_);
    const double seconds = static_cast<double>(engine::Clock::nowMicros() - startMicros_) / 1e6;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%9.3f ", seconds);
    std::string name = escaped(kind);
    // Pads short kinds to eight columns so that the texts line up; a longer kind is kept whole.
    if (name.size() < 8) name.resize(8, ' ');
    output_(stamp + name + " " + escaped(text));
}

std::string Transcript::textsOf(engine::Node* node) {
    std::string joined;
    std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
        // A hidden node hides its whole subtree, so its children are not visited.
        if (!n->isVisible()) return;
        const std::string text = n->getDescriptionText();
        // The starting node is exempt because its parent lies outside the subtree asked for.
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
    // Has to run before observePopups: a new scene empties popups_, and the pop-ups already on it
    // are then reported as shown.
    observeScene(scene);
    observePopups(scene);
    observePage(scene);
}

void Transcript::observePage(engine::Scene* scene) {
    // The hub is the scene whose layer has tag 1000; its page in front is `nowLayer`.
    engine::Node* layer = scene ? scene->getChildByTag(hub::kHubLayerTag) : nullptr;
    const bool inHub = layer && layer->getTypeName() == std::string("Manage");
    // Outside the hub the page falls back to 0 without a line, so coming back to the same page is
    // reported again.
    int page = inHub ? nowLayer : 0;
    if (page == page_) return;
    page_ = page;
    if (page != 0) print("page", std::to_string(page));
}

void Transcript::observeScene(engine::Scene* scene) {
    if (scene == scene_.get()) return;
    scene_ = scene;
    // Pop-ups of the scene that was left are forgotten without a "closed" line.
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
        // The node has already left the scene; the reference held in popups_ lets its tag and z
        // order still be read here.
        print(popupKind(it->second.get()), "closed");
        it = popups_.erase(it);
    }
}

}  // namespace host
