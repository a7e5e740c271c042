// The chapter engine's typewriter and tick on their own, at 0.01 s frames: when the characters come,
// how a line started while another is typed takes over, and a tick that meets a broken table.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "platform/engine/Engine.h"
#include "tests/story/BareChapter.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScreenDriver.h"

namespace {

using storytest::BareChapter;

class TypewriterTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gameScale = 1.0f;
        driver.director()->setAnimationInterval(0.01);
    }

    // A running chapter with a label of its own to type into; `script` defaults to one that types
    // nothing by itself.
    BareChapter* start(story::ChapterScript script = BareChapter::quiet()) {
        engine::Scene* scene = engine::Scene::create();
        BareChapter* chapter = BareChapter::create(std::move(script));
        scene->addChild(chapter);
        label = engine::LabelTTF::create("旧的", "fonts/font.ttf", 24);
        chapter->addChild(label);
        driver.run(scene);
        driver.frames(1);
        return chapter;
    }
    std::string shown() const { return label->getString(); }

    testsupport::ScreenDriver driver;
    engine::LabelTTF* label = nullptr;
};

TEST_F(TypewriterTest, FirstCharacterAfterOnePointTwoSecondsThenOneEveryThreeHundredths) {
    BareChapter* chapter = start();
    const int index = chapter->getTalkIndex();
    chapter->writeTipsPara(label, "一二三");
    EXPECT_TRUE(chapter->isTyping());
    driver.frames(119);
    EXPECT_EQ(shown(), "旧的");  // the label keeps its text until the first character
    driver.frames(1);            // 1.20 s
    EXPECT_EQ(shown(), "一");
    driver.frames(2);
    EXPECT_EQ(shown(), "一");
    driver.frames(1);  // 1.23 s
    EXPECT_EQ(shown(), "一二");
    EXPECT_TRUE(chapter->isTyping());
    EXPECT_EQ(chapter->getTalkIndex(), index);
    driver.frames(3);  // 1.26 s: the line is done
    EXPECT_EQ(shown(), "一二三");
    EXPECT_FALSE(chapter->isTyping());
    EXPECT_EQ(chapter->getTalkIndex(), index + 1);
    driver.frames(30);
    EXPECT_EQ(shown(), "一二三");
    EXPECT_EQ(chapter->getTalkIndex(), index + 1);
}

TEST_F(TypewriterTest, ALineStartedWhileTypingShowsAtTheNextCall) {
    BareChapter* chapter = start();
    chapter->writeTipsPara(label, "一二三四五六");
    driver.frames(123);  // 1.23 s: two characters
    EXPECT_EQ(shown(), "一二");
    engine::LabelTTF* other = engine::LabelTTF::create("", "fonts/font.ttf", 24);
    chapter->addChild(other);
    chapter->writeTipsPara(other, "甲乙");
    driver.frames(3);  // 1.26 s, the next call: the new line's first character in the new label
    EXPECT_EQ(other->getString(), "甲");
    EXPECT_EQ(shown(), "一二");  // the first label keeps what it had
    driver.frames(3);
    EXPECT_EQ(other->getString(), "甲乙");
    EXPECT_FALSE(chapter->isTyping());
}

TEST_F(TypewriterTest, ALineStartedAfterTheLastOneEndedWaitsOnePointTwoSecondsAgain) {
    BareChapter* chapter = start();
    chapter->writeTipsPara(label, "一");
    driver.frames(120);
    EXPECT_EQ(shown(), "一");
    EXPECT_FALSE(chapter->isTyping());
    chapter->writeTipsPara(label, "二三");
    driver.frames(119);
    EXPECT_EQ(shown(), "一");
    driver.frames(1);
    EXPECT_EQ(shown(), "二");
}

// A chapter opened again finds its table built by the first opening; a script with other lines (under
// the same chapter number) gets a table of its own lines, never the other's.
TEST_F(TypewriterTest, ChaptersWithTheSameLinesShareOneTableAndOtherLinesGetTheirOwn) {
    story::ChapterScript first = BareChapter::quiet();
    first.dialogue = {{1, "甲"}, {2, "乙"}};
    story::ChapterScript other = BareChapter::quiet();
    other.dialogue = {{1, "甲"}, {2, "丙"}};
    engine::RefPtr<BareChapter> a(BareChapter::create(first));
    engine::RefPtr<BareChapter> b(BareChapter::create(first));
    engine::RefPtr<BareChapter> c(BareChapter::create(other));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(&a->getDialogue(), &b->getDialogue());
    EXPECT_NE(&a->getDialogue(), &c->getDialogue());
    EXPECT_EQ(story::dialogueEntry(a->getDialogue(), "2").content, "乙");
    EXPECT_EQ(story::dialogueEntry(c->getDialogue(), "2").content, "丙");
    EXPECT_EQ(story::dialogueEntry(c->getDialogue(), "1").position, 1);
}

// A talk state whose table entry is missing, not an object, or of the wrong member types types
// nothing; the close-up step still follows once the index is past the threshold, and nothing throws.
TEST_F(TypewriterTest, BrokenEntriesReadAsPositionZeroAndTheTickGoesOn) {
    story::ChapterScript script = BareChapter::quiet();
    script.talks = {{3, 3, "next", 1.0f}};
    script.lastState = 6;
    BareChapter* chapter = start(script);
    int steps = 0;
    chapter->step("next", [&] {
        ++steps;
        chapter->setState(5);
    });
    chapter->withTalk();
    Json::Value table(Json::objectValue);
    table["1"] = "not an object";
    table["2"]["position"] = "1";
    table["2"]["content"] = 5;
    table["3"] = Json::Value(Json::arrayValue);
    chapter->setDialogue(table);
    testsupport::LogCapture logs;
    for (int index : {1, 2, 3}) {
        chapter->setTalkIndex(index);
        driver.frames(100);
        EXPECT_FALSE(chapter->isTyping()) << index;
        EXPECT_EQ(story::ChapterLayer::labelText(chapter->getSecretaryLabel()), "") << index;
        EXPECT_EQ(story::ChapterLayer::labelText(chapter->getPlayerLabel()), "") << index;
    }
    EXPECT_EQ(steps, 0);
    chapter->setTalkIndex(4);  // past the threshold, no entry: the step follows, once
    driver.frames(300);
    EXPECT_EQ(steps, 1);
    chapter->setDialogue(Json::Value("not a table"));
    chapter->setState(3);
    chapter->setTalkIndex(1);
    driver.frames(300);
    EXPECT_FALSE(chapter->isTyping());
    EXPECT_FALSE(logs.contains("exception"));
}

}  // namespace
