// The match scene's minute tick, its part feed and the score board.
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "match/Matchup.h"
#include "match/MatchupParts.h"
#include "platform/engine/Action.h"
#include "platform/engine/Guard.h"

namespace {

// The flags run along 550 points of their strip.
constexpr float kFlagTrack = 550;
constexpr float kFlagHeight = 115;
constexpr float kBannerY = 789;

}  // namespace

// Plays one match minute per timer tick: the first part of the minute is shown at once, and the
// others go to the timed feed or, while skipping, straight after it. Each minute must carry at
// least one part, since front() needs one.
void Matchup::doEvent() {
    if (ended_) return;
    engine::guardedCall("match tick", [this] {
        MatchMinute minute = play_.next();
        if (minute.ended) {
            unschedule("doEvent");
            // Parts of the previous minute may still wait in the feed; they go in first, so the
            // closing line comes after them.
            flushParts();
            appendLine(minute.parts.front(), kSideNeutral);
            matchupEnd();
        } else {
            // While skipping, a move would be stopped by the end of the match in the same click.
            if (!skipping_) moveFlags(minute.flagPosition, minute.flagLift);
            if (minute.type == static_cast<int>(MatchEventType::Goal) && !skipping_)
                playGoalBanner(minute.side);
            // Called while skipping too, because it sets partSide_, which the loop below reads.
            if (minute.type != 0) queueParts(minute.parts, minute.side);
            appendLine(minute.parts.front(), minute.side);
            if (skipping_) {
                for (size_t k = 1; k < minute.parts.size(); ++k) appendLine(minute.parts[k], partSide_);
            }
        }
        if (!skipping_) {
            updateInfo();
            reloadTable();
        }
    });
}

// The position is a percentage of the track: position 50 with lift 20 gives x = 275 and y = 135,
// so the home flag heads for 285 and the guest flag for 265. The move lasts one tick interval, so
// a flag arrives about when the next minute is due.
void Matchup::moveFlags(int position, int lift) {
    const float x = static_cast<float>(position) * kFlagTrack / 100;
    const float y = kFlagHeight + static_cast<float>(lift);
    if (homeFlag_) homeFlag_->runAction(engine::MoveTo::create(tickInterval_, Global::bhpz(x + 10, y)));
    if (guestFlag_) guestFlag_->runAction(engine::MoveTo::create(tickInterval_, Global::bhpz(x - 10, y)));
}

void Matchup::playGoalBanner(int side) {
    if (!goalBanner_ || !homeFlag_ || !guestFlag_) return;
    const bool home = side == kSideHome;
    // A goal during a running banner restarts it. The old sequence goes together with its
    // callback, which would otherwise show the flags too early.
    goalBanner_->stopAllActions();
    homeFlag_->setVisible(false);
    guestFlag_->setVisible(false);
    goalBanner_->setPosition(Global::bhpz(home ? -720 : 720, kBannerY));
    goalBanner_->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, Global::bhpz(0, kBannerY)), engine::Blink::create(3, 12),
        engine::MoveTo::create(0.2f, Global::bhpz(home ? 720 : -720, kBannerY)),
        engine::CallFunc::create([this] { showFight(); })));
    SoundUtils::shareInstance()->goalEffect();
}

void Matchup::queueParts(const std::vector<std::string>& parts, int side) {
    partSide_ = side;
    if (skipping_) return;
    partQueue_.clear();
    partIndex_ = 0;
    partQueue_.assign(parts.begin() + 1, parts.end());
    unschedule("multiEvent");
    if (partQueue_.empty()) return;
    // The divisor counts the first part as well, so the feed ends before the next tick: 4 parts in
    // a 2 second tick give 0.5, and the 3 queued lines come at 0.5, 1 and 1.5 seconds.
    const float interval = tickInterval_ / static_cast<float>(parts.size());
    schedule([this](float) { multiEvent(); }, "multiEvent", interval);
}

void Matchup::multiEvent() {
    engine::guardedCall("match part feed", [this] {
        if (partIndex_ < partQueue_.size()) {
            appendLine(partQueue_[partIndex_], partSide_);
            ++partIndex_;
            reloadTable();
        }
        // Tested after the increment, so the call that shows the last line also stops the timer.
        if (partIndex_ >= partQueue_.size()) unschedule("multiEvent");
    });
}

void Matchup::flushParts() {
    unschedule("multiEvent");
    // Goes on from partIndex_, so lines the feed has already shown are not repeated.
    for (; partIndex_ < partQueue_.size(); ++partIndex_) appendLine(partQueue_[partIndex_], partSide_);
    partQueue_.clear();
    partIndex_ = 0;
}

void Matchup::updateInfo() {
    using matchparts::format;
    // Index 11 is the highest one used below; testing it alone relies on the lower labels existing
    // whenever it does.
    if (!clockLabel_ || !homeScoreLabel_ || !guestScoreLabel_ || !statLabels_[11]) return;
    const MatchCounts& home = play_.counts(kSideHome);
    const MatchCounts& guest = play_.counts(kSideGuest);
    homeScoreLabel_->setString(format("%d", play_.goals(kSideHome)));
    guestScoreLabel_->setString(format("%d", play_.goals(kSideGuest)));
    const MatchCounts* sides[2] = {&home, &guest};
    const int possession[2] = {play_.possession(kSideHome), play_.possession(kSideGuest)};
    // The labels lie in pairs, home at the even index and guest at the odd one: fouls and offsides
    // go to 2 and 3.
    for (int s = 0; s < 2; ++s) {
        const MatchCounts& c = *sides[s];
        statLabels_[0 + s]->setString(format("%d/%d", c.shots, c.shotsOnTarget));
        statLabels_[2 + s]->setString(format("%d/%d", c.fouls, c.offsides));
        statLabels_[4 + s]->setString(format("%d", c.freeKicks));
        statLabels_[6 + s]->setString(format("%d", c.corners));
        statLabels_[8 + s]->setString(format("%d/%d", c.yellowCards, c.redCards));
        statLabels_[10 + s]->setString(format("%d%%", possession[s]));
    }
    clockLabel_->setString(format("%d", MatchPlay::clockMinute(play_.minuteIndex(), play_.fit())));
}

void Matchup::showFight() {
    if (homeFlag_) homeFlag_->setVisible(true);
    if (guestFlag_) guestFlag_->setVisible(true);
}
