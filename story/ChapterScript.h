#pragma once
// What a tutorial chapter tells the chapter engine (ChapterLayer.h): its dialogue, its intro lines,
// its states and what moves each of them on. The four chapters are these tables plus the few steps
// of their own (the masks, the rules panel, the newspapers) that they register by name.
//
// States. The tick (every 1.0 s) acts only while no line is being typed:
//   - intro state `intro[i].state`: types intro line i into its label, then the next state;
//   - `afterIntro.state`: state 999, `afterIntro.step` once, `afterIntro.delay` seconds later;
//   - a talk state: types the line under the talk index (position 1 into the secretary's label, 2 into
//     the player's, anything else nothing); once the talk index is past the threshold, the state's
//     step follows, once, `delay` seconds later (0: in the same tick);
//   - a tick state (`tickSteps`): runs its step;
//   - `lastState`: the tick stops itself;
//   - any other state (999 among them): nothing.
// A tap (the full-screen buttons, a chapter's own buttons, the skip) acts by the `taps` row of the
// state it comes in; in a state without a row it does nothing.
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "story/DialogueTable.h"

namespace story {

// How a chapter's typed texts are drawn: in the game font (chapters two to four) or in the bitmap
// font "string.fnt" (chapter one).
enum class TextStyle { Plain, Bitmap };

struct IntroLine {
    int state;
    std::string text;
    engine::Point at;  // design units from the bottom-left corner, the label's lower-left corner
};

// A step that follows a state: its name among the chapter's steps, and its delay in seconds.
struct StepAfter {
    int state;
    std::string step;
    float delay;
};

struct TalkState {
    int state;
    int threshold;
    std::string step;
    float delay;
};

// A close-up of the player: hides the two-person talk, shows the close-up layer, sets the portrait
// (unless empty), dims the chapter (unless `dimTo` is below 0), empties the close-up label first when
// asked, types the line, enters `stateAfter` (unless 0) and schedules `then` (by default the tap
// prompt) `thenDelay` seconds later.
struct CloseUp {
    std::string step;
    std::string portrait;
    std::string line;
    int stateAfter = 0;
    float thenDelay = 3.5f;
    std::string then = "setFingerVisible";
    int dimTo = -1;
    bool clearFirst = false;
};

// What a tap does in a state.
struct Tap {
    enum class Kind {
        Resume,  // back to the talk: prompt off, close-up hidden, talk shown, talk index, next state
        Step,    // runs the named step
        End,     // the chapter's end
    };
    int state;
    Kind kind;
    int talkIndex = 0;
    int nextState = 0;
    std::string step = std::string();
};

struct ChapterScript {
    int number = 0;         // 1 to 4
    std::string statusKey;  // "chapterOne" .. "chapterFour", true while the chapter runs
    std::string title;      // "第一章" .. "第四章"
    TextStyle style = TextStyle::Plain;
    std::vector<DialogueLine> dialogue;
    std::vector<IntroLine> intro;
    StepAfter afterIntro;
    std::vector<TalkState> talks;
    std::vector<StepAfter> tickSteps;
    std::vector<CloseUp> closeUps;
    std::vector<Tap> taps;
    int lastState = 0;
    std::string closeUpPortrait;  // the close-up portrait's first frame
    std::string skipTip;          // the skip's question; empty: the chapter has no skip
    bool background = false;      // "bg_manage.jpg" behind the talk
};

// The waiting state: no tick and no tap acts in it.
constexpr int kWaitingState = 999;

}  // namespace story
