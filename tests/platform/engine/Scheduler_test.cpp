#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Target : public engine::Ref {
public:
    std::vector<std::string>* log = nullptr;
    engine::Scheduler* scheduler = nullptr;
    void tickA(float) { log->push_back("A"); }
    void tickB(float) { log->push_back("B"); }
    void once(float) {
        log->push_back("once");
        scheduler->unschedule(schedule_selector(Target::once), this);
    }
};

constexpr int64_t kFrame = 33333;

void frames(engine::Scheduler& s, int n) {
    for (int i = 0; i < n; ++i) s.update(i % 3 == 2 ? kFrame + 1 : kFrame);
}

}  // namespace

TEST(Scheduler, FiresInScheduleOrderAfterOneInterval) {
    engine::Scheduler s;
    std::vector<std::string> log;
    Target t;
    t.log = &log;
    s.schedule(schedule_selector(Target::tickB), &t, 0.5f, engine::kRepeatForever, 0, false);
    s.schedule(schedule_selector(Target::tickA), &t, 0.5f, engine::kRepeatForever, 0, false);
    frames(s, 14);
    EXPECT_TRUE(log.empty());
    frames(s, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    frames(s, 15);
    EXPECT_EQ(log.size(), 4u);
}

TEST(Scheduler, RescheduleKeepsOneEntryAndUnscheduleInsideCallback) {
    engine::Scheduler s;
    std::vector<std::string> log;
    Target t;
    t.log = &log;
    t.scheduler = &s;
    s.schedule(schedule_selector(Target::tickA), &t, 1.0f, engine::kRepeatForever, 0, false);
    s.schedule(schedule_selector(Target::tickA), &t, 1.0f, engine::kRepeatForever, 0, false);
    EXPECT_EQ(s.timerCount(), 1u);
    s.schedule(schedule_selector(Target::once), &t, 0.1f, engine::kRepeatForever, 0, false);
    frames(s, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "A"}));
    EXPECT_FALSE(s.isScheduled(schedule_selector(Target::once), &t));
}

TEST(Scheduler, ACallbackThatSchedulesItsKeyAnewRunsToItsEndAndTheNewOneFiresNext) {
    engine::Scheduler s;
    Target t;
    std::vector<std::string> log;
    // Captures large enough to live outside the function's own buffer; read after the replacement.
    const std::string first(64, 'a'), second(64, 'b');
    s.schedule(
        [&, first](float) {
            s.schedule([&log, second](float) { log.push_back(second); }, &t, "tick", 0,
                       engine::kRepeatForever, 0, false);
            log.push_back(first);
        },
        &t, "tick", 0, engine::kRepeatForever, 0, false);
    frames(s, 3);
    EXPECT_EQ(log, (std::vector<std::string>{first, second, second}));
    EXPECT_EQ(s.timerCount(), 1u);

    // The same for the per-frame update.
    log.clear();
    s.scheduleUpdate(
        [&, first](float) {
            s.scheduleUpdate([&log, second](float) { log.push_back("u" + second); }, &t, false);
            log.push_back("u" + first);
        },
        &t, false);
    s.unschedule("tick", &t);
    frames(s, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"u" + first, "u" + second}));
}

TEST(Scheduler, DelayRepeatAndPause) {
    engine::Scheduler s;
    int count = 0;
    Target t;
    s.schedule([&](float) { ++count; }, &t, "k", 1.0f, 2, 0.2f, true);
    frames(s, 60);
    EXPECT_EQ(count, 0);  // paused target counts no time
    s.resumeTarget(&t);
    frames(s, 6);
    EXPECT_EQ(count, 1);  // first after the delay
    frames(s, 90);
    EXPECT_EQ(count, 3);  // then two repeats, then done
    EXPECT_FALSE(s.isScheduled("k", &t));
}

TEST(Scheduler, ExceptionInCallbackIsDropped) {
    engine::Scheduler s;
    int after = 0;
    Target t;
    s.schedule([](float) { throw std::runtime_error("boom"); }, &t, "bad", 0, engine::kRepeatForever, 0,
               false);
    s.schedule([&](float) { ++after; }, &t, "good", 0, engine::kRepeatForever, 0, false);
    EXPECT_NO_THROW(frames(s, 3));
    EXPECT_EQ(after, 3);
}

TEST(Scheduler, MainThreadQueueRunsInOrder) {
    engine::Scheduler s;
    std::vector<int> seen;
    s.performFunctionInMainThread([&] { seen.push_back(1); });
    s.performFunctionInMainThread([&] { seen.push_back(2); });
    s.runQueuedFunctions();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// A finished timer whose callback holds the last reference to an object that unschedules its own
// timers when destroyed: the lists are walked again while the dead entries go.
TEST(Scheduler, DestroyingADeadEntryMayUnscheduleOtherTimers) {
    struct Holder : engine::Ref {
        engine::Scheduler* scheduler = nullptr;
        ~Holder() override { scheduler->unscheduleAllForTarget(this); }
    };
    engine::Scheduler s;
    std::vector<std::string> log;
    auto* holder = new Holder();
    holder->scheduler = &s;
    engine::RefPtr<Holder> kept(holder);
    holder->release();  // `kept` holds the one reference
    Target owner;
    // The dead entry comes first, so that the live ones behind it move while it goes.
    s.schedule([kept](float) {}, &owner, "wait", 0, engine::kRepeatForever, 0, false);
    kept.reset();  // now the "wait" callback holds the holder
    s.schedule([](float) {}, holder, "own", 0, engine::kRepeatForever, 0, false);
    Target other;
    other.log = &log;
    s.schedule(schedule_selector(Target::tickA), &other, 0, engine::kRepeatForever, 0, false);
    frames(s, 2);
    s.unscheduleAllForTarget(&owner);
    frames(s, 2);               // the dead "wait" entry goes and takes the holder with it
    EXPECT_EQ(4u, log.size());  // the other timer kept firing throughout
    EXPECT_TRUE(s.isScheduled(schedule_selector(Target::tickA), &other));
    EXPECT_FALSE(s.isScheduled("wait", &owner));
}
