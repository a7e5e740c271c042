#pragma once
// A chapter of the engine with a script of the test's own and nothing else (no close-up layer, no
// skip unless the test builds them), for the typewriter and the tick on their own.
#include <json/json.h>

#include <memory>

#include "story/ChapterLayer.h"

namespace storytest {

class BareChapter : public story::ChapterLayer {
public:
    static BareChapter* create(story::ChapterScript script) {
        auto* chapter = new BareChapter(std::move(script));
        if (chapter->initChapter()) {
            chapter->autorelease();
            return chapter;
        }
        delete chapter;
        return nullptr;
    }
    void setDialogue(const Json::Value& table) { dialogue_ = std::make_shared<const Json::Value>(table); }
    using story::ChapterLayer::setState;
    void setTalkIndex(int index) { talkIndex_ = index; }
    void withTalk() { startTalk(); }
    void withCloseUp() { initOneboyTalkLayer(); }
    void step(const std::string& name, std::function<void()> fn) { addStep(name, std::move(fn)); }

    // A script whose tick stops at once (state 1 is its last state).
    static story::ChapterScript quiet() {
        story::ChapterScript s;
        s.number = 9;
        s.statusKey = "bareChapter";
        s.title = "T";
        s.lastState = 1;
        s.closeUpPortrait = "my3.png";
        return s;
    }

private:
    explicit BareChapter(story::ChapterScript script) : story::ChapterLayer(std::move(script)) {}
};

}  // namespace storytest
