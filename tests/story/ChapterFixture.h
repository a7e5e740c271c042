#pragma once
// Tests of the story tutorial's chapters on the real hub: the base fixture (a fresh database
// directory with the built preset, all shared state reset), the screen driver, the launch's design
// points for the 720 x 1200 window, the game link connected to a game-server double (the chapters'
// "a011" and "g002" arrive there), a club whose progress value starts the chapter under test, and a
// runner that plays a chapter frame by frame, tapping each prompt and recording what it shows.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "data/ConfigDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Engine.h"
#include "scenes/hub/Manage.h"
#include "story/ChapterLayer.h"
#include "story/ChapterThreeLayer.h"
#include "tests/support/Contrast.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/ReplyBuilder.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/ScreenDriver.h"

namespace storytest {

// One line the talk typed in full into the secretary's (1) or the player's (2) label.
struct TypedLine {
    int speaker;
    std::string text;
    bool operator==(const TypedLine& other) const { return speaker == other.speaker && text == other.text; }
};
inline void PrintTo(const TypedLine& line, std::ostream* out) {
    *out << line.speaker << " \"" << line.text << "\"";
}

// A close-up as it came up: when, how many talk lines were typed before it, its portrait and line,
// and when its tap prompt showed (-1 when it never did).
struct SeenCloseUp {
    double at = 0;
    size_t linesBefore = 0;
    std::string portrait;
    std::string line;
    double promptAt = -1;
};

// What a chapter showed while the runner played it.
struct ChapterRun {
    std::vector<TypedLine> lines;
    std::vector<SeenCloseUp> closeUps;
    std::vector<double> prompts;    // times the prompt came up
    std::vector<int> tappedStates;  // the state of each tap the runner made
    double endedAt = -1;            // when the chapter left the hub
    bool earlyTapsIgnored = true;   // taps before each prompt changed nothing
    bool hubTapsReachedHub = false;
};

class ChapterTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gameScale = 1.0f;
        pointZ = engine::Point(0, 0);
        pointC = engine::Point(360, 600);
        status["uuid"] = "acct-1";
        ConfigDao::setString("uuid", "acct-1");
        clubInfo["clubName"] = "测试";
        clubInfo["clubFlag"] = 3;
        clubInfo["gameLevel"] = 1;
        clubInfo["money"] = 1200;
        clubInfo["cash"] = 35;
        clubInfo["actionPoint"] = 20;
        clubInfo["actionPointMax"] = 40;
        clubInfo["nextUpdateTime"] = Global::timestamp() + 36000;
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(testsupport::GameServerDouble::ip(), server.port());
        ASSERT_TRUE(testsupport::pumpUntil([&] { return link->isConnected(); }, 120, &server));
        ASSERT_TRUE(server.waitForConnections(1));
    }

    void TearDown() override {
        SocketManager* link = SocketManager::getInstance();
        testsupport::pumpUntil([link] { return link->sendListSize() == 0; }, 60, &server);
        link->closeSocket();
        GameTest::TearDown();
    }

    // A new hub for a club at `statues`; the chapter it starts is hub child 600 + N.
    void enterHub(int statues, double seconds = 0.1) {
        clubInfo["statues"] = statues;
        driver.run(Manage::scene());
        driver.advance(seconds);
    }
    story::ChapterLayer* chapter(int number) const {
        return dynamic_cast<story::ChapterLayer*>(
            driver.find({hub::kHubLayerTag, hub::kChapterOneTag - 1 + number}));
    }
    engine::Node* hubChild(int tag) const { return driver.find({hub::kHubLayerTag, tag}); }

    // Frames until `done` holds or `seconds` have passed; true when it held.
    bool advanceUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            driver.frames(1);
        }
        return done();
    }
    static bool shown(const engine::Node* node) { return node && node->isVisibleInTree(); }

    // The speech bubbles ("bg_tips.png") among a node's children, in the order they were added.
    static std::vector<engine::Node*> bubblesIn(engine::Node* parent) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren())
            if (child->getPictureName() == "bg_tips.png") found.push_back(child);
        return found;
    }
    // A text lies inside its bubble and reads on it: every pixel it draws lies inside the bubble's
    // box, and the bubble under the text's box keeps a contrast of 4.5 to the text's colour.
    static void expectTextInBubble(engine::Node* text, engine::Node* bubble) {
        ASSERT_TRUE(shown(text));
        ASSERT_TRUE(shown(bubble));
        const engine::Rect bubbleBox = testsupport::wholeUnits(bubble->worldBoundingBox());
        const int drawn = testsupport::pixelsDrawnBy(text, engine::Rect(0, 0, 720, 1200));
        EXPECT_GT(drawn, 200);
        EXPECT_EQ(testsupport::pixelsDrawnBy(text, bubbleBox), drawn) << "the text runs out of its bubble";
        const engine::Rect textBox = testsupport::wholeUnits(text->worldBoundingBox());
        const float left = std::max(textBox.minX(), bubbleBox.minX());
        const float right = std::min(textBox.maxX(), bubbleBox.maxX());
        const float bottom = std::max(textBox.minY(), bubbleBox.minY());
        const float top = std::min(textBox.maxY(), bubbleBox.maxY());
        ASSERT_GT(right - left, 100);
        ASSERT_GT(top - bottom, 20);
        text->setVisible(false);
        const render::Image under = testsupport::scenePicture(engine::Rect(left, bottom, right - left, top - bottom));
        text->setVisible(true);
        EXPECT_GE(testsupport::worstContrast(under, text->getColor()), 4.5);
    }

    // The tap prompt (the finger and "点击继续") stands clear of a text: the text and both parts of
    // the prompt draw in their boxes, and the text draws nothing inside the prompt's boxes.
    static void expectPromptClearOf(story::ChapterLayer* layer, engine::Node* text) {
        ASSERT_TRUE(shown(text));
        EXPECT_GT(testsupport::pixelsDrawnBy(text, text->worldBoundingBox()), 300);
        for (engine::Node* prompt : {static_cast<engine::Node*>(layer->getFinger()), layer->getContinueLabel()}) {
            ASSERT_TRUE(shown(prompt));
            const engine::Rect box = testsupport::wholeUnits(prompt->worldBoundingBox());
            EXPECT_GT(testsupport::pixelsDrawnBy(prompt, box), 150);
            EXPECT_EQ(testsupport::pixelsDrawnBy(text, box), 0) << "the prompt lies over the text";
        }
    }

    // The request lines of a code the double has received, after frames have run the link.
    std::vector<std::string> requestsOf(const std::string& code) { return testsupport::requestLines(server, code); }
    bool answer(const std::string& line) {
        if (!server.push(line + "\n")) return false;
        testsupport::pumpFrames(5);
        return true;
    }

    // The tips on the running scene, the last added last.
    std::vector<UtilTips*> tips() const { return testsupport::tipsOn(driver); }
    std::string tipText() const { return testsupport::lastTipText(driver); }

    double now() const { return engine::Director::getInstance()->getTotalFrames() / 30.0; }

    // Plays the chapter to its end (or until `stopWhen` holds): the prompt is tapped as soon as it shows,
    // "关闭" (when the chapter has one) as soon as it is enabled; before each prompt one tap on the screen
    // must change nothing, and one tap on the hub's club tab must not reach it.
    ChapterRun play(int number, double limit = 400,
                    const std::function<bool(story::ChapterLayer*)>& stopWhen = nullptr) {
        ChapterRun run;
        engine::RefPtr<story::ChapterLayer> layer(chapter(number));
        if (!layer) {
            ADD_FAILURE() << "chapter " << number << " is not on the hub";
            return run;
        }
        auto* three = dynamic_cast<ChapterThreeLayer*>(layer.get());
        std::string seen[3];
        std::string closeUpText;
        bool promptUp = false;
        bool earlyTapDue = false;
        const int frames = static_cast<int>(limit * 30);
        for (int i = 0; i < frames; ++i) {
            if (!layer->getParent()) {
                run.endedAt = now();
                break;
            }
            if (stopWhen && stopWhen(layer.get())) return run;
            engine::Node* labels[3] = {nullptr, layer->getSecretaryLabel(), layer->getPlayerLabel()};
            for (int speaker = 1; speaker <= 2; ++speaker) {
                if (!labels[speaker]) continue;
                const std::string text = story::ChapterLayer::labelText(labels[speaker]);
                if (text == seen[speaker]) continue;
                seen[speaker] = text;
                // A line counts once it is typed in full where it can be seen.
                const bool complete = !layer->isTyping() || layer->getTargetLabel() != labels[speaker];
                if (complete && shown(labels[speaker]) && text.find_first_not_of(' ') != std::string::npos)
                    run.lines.push_back({speaker, text});
            }
            if (layer->getTargetLabel() == layer->getCloseUpLabel() && layer->getTypedText() != closeUpText) {
                closeUpText = layer->getTypedText();
                SeenCloseUp seenCloseUp;
                seenCloseUp.at = now();
                seenCloseUp.linesBefore = run.lines.size();
                seenCloseUp.portrait = layer->getCloseUpPortrait()->getTexture();
                seenCloseUp.line = closeUpText;
                run.closeUps.push_back(seenCloseUp);
                earlyTapDue = true;
            }
            const bool prompt = shown(layer->getContinueLabel());
            if (prompt && !promptUp) {
                run.prompts.push_back(now());
                if (!run.closeUps.empty() && run.closeUps.back().promptAt < 0)
                    run.closeUps.back().promptAt = now();
            }
            promptUp = prompt;
            if (earlyTapDue && !prompt) {
                // A tap on the screen and one on the hub's club tab before the prompt: nothing moves.
                earlyTapDue = false;
                const int before = layer->getState();
                driver.tapAt(engine::Point(360, 600));
                if (layer->getState() != before || !layer->getParent()) run.earlyTapsIgnored = false;
                driver.tapAt(engine::Point(220, 30));
                if (nowLayer != hub::kHomePage || hubChild(hub::kClubPage)) run.hubTapsReachedHub = true;
            }
            if (prompt) {
                run.tappedStates.push_back(layer->getState());
                driver.tap(layer->getContinueLabel());
                promptUp = shown(layer->getContinueLabel());
            } else if (three && shown(three->getRulePanel()) && three->getCloseButton()->isEnabled()) {
                run.tappedStates.push_back(layer->getState());
                driver.tap(three->getCloseButton());
            }
            driver.frames(1);
        }
        if (layer->getParent())
            ADD_FAILURE() << "chapter " << number << " did not end within " << limit << " s";
        return run;
    }

    testsupport::GameServerDouble server;
    testsupport::ScreenDriver driver;
    testsupport::LogCapture logs;
};

}  // namespace storytest
