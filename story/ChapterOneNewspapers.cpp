// Chapter one's opening after the tag lines: six newspapers telling how the club fell, the interlude
// texts on the title and the phone ringing.
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "platform/engine/Action.h"
#include "platform/ui/Label.h"
#include "story/ChapterOneLayer.h"

namespace {

// One newspaper as it waits, hidden, before its step runs. The start point and scale are only
// where the animation begins; the resting place, size and tilt are written in the steps below.
struct Paper {
    const char* headline;
    const char* secondLine;
    bool namesClub;  // the second line starts with the club's name
    engine::Point start;
    float scale;
};

// The order matters: the steps pick a paper by its position here, 0 to 5. All six come to rest at
// scale 0.9. The first grows from 0.1, the next two shrink from 2.9, and the last three have that
// size already and slide in from x -360 or 1080, half a frame width outside the 720-unit frame.
const Paper kPapers[] = {
    {"势不可挡！三冠王堪称伟大", "Mr.Big已步入传奇殿堂", false, {360, 600}, 0.1f},
    {"瓦尔德斯一射一传，球队豪取五连胜", "俱乐部六连霸几无悬念", true, {360, 600}, 2.9f},
    {"Mr.Big：审美疲劳？", "我们的时代才刚开始！", false, {360, 600}, 2.9f},
    {"王朝背后的黑幕？", "俱乐部涉嫌假球？", true, {-360, 880}, 0.9f},
    {"大量假球证据被查实", "俱乐部被勒令一降到底", true, {1080, 880}, 0.9f},
    {"急报Mr.Big已中风入院", "俱乐部大厦将倾？", true, {1080, 0}, 0.9f},
};

}  // namespace

// Has to run once, before the first newspaper step: the steps index the vector from 0 to 5 without
// checking its size, and a second call would append six more papers.
void ChapterOneLayer::setNewspapers() {
    const std::string club = json::textOf(clubInfo, "clubName");
    for (const Paper& paper : kPapers) {
        ui::ImageView* image = ui::ImageView::create("newspaper.png", ui::TextureResType::Local);
        image->setPosition(story::at(paper.start.x, paper.start.y));
        image->setScale(paper.scale);
        image->setVisible(false);
        // The lines are printed in black: they must read on the light paper.
        ui::Label* headline = story::plainLabel(paper.headline, 40);
        headline->setColor(engine::Color3B(0, 0, 0));
        headline->setAnchorPoint(engine::Point(0, 0));
        headline->setPosition(engine::Point(51, 154));
        image->addChild(headline);
        ui::Label* second =
            story::plainLabel(paper.namesClub ? clubLine(club, paper.secondLine) : paper.secondLine, 40);
        second->setColor(engine::Color3B(0, 0, 0));
        // Anchored by its lower-right corner, so a long club name makes the line grow leftwards
        // from x 690, while the headline grows rightwards from x 51.
        second->setAnchorPoint(engine::Point(1, 0));
        second->setPosition(engine::Point(690, 77));
        image->addChild(second);
        addChild(image);
        newspapers_.push_back(image);
    }
    // The first paper is the only one that fades in, so it alone starts transparent.
    newspapers_[0]->setOpacity(0);
}

// Runs while the title is faded out, so the swap of text isn't seen; the FadeIn that follows it in
// the sequence brings the new text up. The title also has to be made visible again because the
// first newspaper step hid it.
void ChapterOneLayer::changeText(engine::Node* node, const std::string& text) {
    node->setPosition(story::at(360, 600));
    setLabelText(node, text);
    node->setOpacity(0);
    node->setVisible(true);
}

// Each step schedules the next by name, with a delay that covers its own animation plus reading
// time. From the first paper to the closing texts that makes 3.5 + 4 x 2.5 + 4.5 = 18 seconds.
void ChapterOneLayer::addNewspaperSteps() {
    addStep("showNewspapers1", [this] {
        SoundUtils::shareInstance()->goalEffect();
        title_->setVisible(false);
        for (engine::Node* line : introLabels_) line->setVisible(false);
        // The flag is stored per uuid. When it is set, returning before anything is scheduled ends
        // the newspaper chain here, and the tick carries on from the new state.
        if (ConfigDao::getBoolForKey("isNotFirstGame" + ConfigDao::getStringForKey("uuid"))) {
            // The club has played its first match: straight on to the part after it.
            setState(kAfterTheMatch);
            return;
        }
        newspapers_[0]->setVisible(true);
        newspapers_[0]->runAction(
            engine::Spawn::create(engine::ScaleTo::create(1.0f, 0.9f), engine::FadeIn::create(1.0f)));
        scheduleStep("showNewspapers2", 3.5f);
    });
    addStep("showNewspapers2", [this] {
        newspapers_[1]->setVisible(true);
        // 335 degrees is a tilt of 25 degrees the other way, mirroring the third paper's 25.
        newspapers_[1]->runAction(
            engine::Spawn::create(engine::ScaleTo::create(1.2f, 0.9f), engine::RotateTo::create(1.2f, 335)));
        scheduleStep("showNewspapers3", 2.5f);
    });
    addStep("showNewspapers3", [this] {
        newspapers_[2]->setVisible(true);
        newspapers_[2]->runAction(
            engine::Spawn::create(engine::ScaleTo::create(1.2f, 0.9f), engine::RotateTo::create(1.2f, 25)));
        scheduleStep("showNewspapers4", 2.5f);
    });
    addStep("showNewspapers4", [this] {
        newspapers_[3]->setVisible(true);
        // A full turn on the way in leaves the paper upright.
        newspapers_[3]->runAction(engine::Spawn::create(engine::MoveTo::create(1.2f, story::at(360, 600)),
                                                        engine::RotateBy::create(1.2f, 360)));
        scheduleStep("showNewspapers5", 2.5f);
    });
    addStep("showNewspapers5", [this] {
        newspapers_[4]->setVisible(true);
        newspapers_[4]->runAction(engine::Spawn::create(engine::MoveTo::create(1.2f, story::at(360, 520)),
                                                        engine::RotateBy::create(1.2f, 360)));
        scheduleStep("showNewspapers6", 2.5f);
    });
    addStep("showNewspapers6", [this] {
        // Clears the pile so that the last headline stands alone.
        for (int i = 0; i < 5; ++i) newspapers_[i]->setVisible(false);
        newspapers_[5]->setVisible(true);
        // The three turns add up to zero (-10 + 20 - 10), so repeating them leaves the paper
        // straight. Three rounds take 0.45 s after the 1.2 s slide.
        auto* shake = engine::Sequence::create(engine::RotateBy::create(0.05f, -10),
                                               engine::RotateBy::create(0.05f, 20),
                                               engine::RotateBy::create(0.05f, -10));
        newspapers_[5]->runAction(engine::Sequence::create(engine::MoveTo::create(1.2f, story::at(360, 600)),
                                                           engine::Repeat::create(shake, 3)));
        scheduleStep("showNewspapersEnd", 4.5f);
    });
    addStep("showNewspapersEnd", [this] {
        newspapers_[5]->setVisible(false);
        engine::Node* title = title_;
        // An action still running on the title would compete with the sequence below for its
        // opacity.
        title->stopAllActions();
        // Each text takes 2.6 s (0.8 in, 1.0 held, 0.8 out). The ring is started by the sequence's
        // last action instead of a timer, so it can't come before the second text has faded.
        title->runAction(engine::Sequence::create(
            engine::CallFuncN::create([this](engine::Node* node) { changeText(node, "三个月后…"); }),
            engine::FadeIn::create(0.8f), engine::DelayTime::create(1.0f), engine::FadeOut::create(0.8f),
            engine::CallFuncN::create([this](engine::Node* node) { changeText(node, "电话铃声响起…"); }),
            engine::FadeIn::create(0.8f), engine::DelayTime::create(1.0f), engine::FadeOut::create(0.8f),
            engine::CallFunc::create([this] { runStep("startRing"); })));
    });
    addStep("startRing", [this] {
        SoundUtils::shareInstance()->ringEffect();
        scheduleStep("startPhone", 1.5f);
    });
}
