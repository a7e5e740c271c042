#pragma once
// What the match pages tell the story tutorial's chapter one about the club's first league match.
// Chapter one runs as the hub layer's child 601 (z 1000) while `status` "chapterOne" is true; its
// layer implements this interface, so the pre-match dialog reaches it without knowing the chapter.
// The match scene itself tells the chapter through `status`: on every close it sets "chapterOne"
// false and "chapterOneGameOver" true, which the chapter reads when the hub is back.
#include "platform/engine/Node.h"

namespace hub {

class ChapterOneHook {
public:
    virtual ~ChapterOneHook() = default;
    // The pre-match dialog has closed: the chapter goes on with its part after the match.
    virtual void matchUpEnd() = 0;
};

// The chapter-one layer of the running hub (running scene, child 1000, child 601) when it implements
// the interface; null when no hub runs, chapter one is not up, or the node there is something else.
ChapterOneHook* runningChapterOne();

}  // namespace hub
