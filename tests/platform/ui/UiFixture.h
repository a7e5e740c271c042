#pragma once
// A running scene under the screen-test driver, plus raw touch steps (press, move, release) for the
// widget tests that hold a finger down.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<testsupport::ScreenDriver>();
        scene = engine::Scene::create();
        driver->run(scene);
    }
    void TearDown() override { driver.reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    // Raw steps of one finger (id 1000 keeps clear of the driver's own ids).
    void press(const engine::Point& p) { touches()->touchBegan(kFinger, p); }
    void move(const engine::Point& p) { touches()->touchMoved(kFinger, p); }
    void release(const engine::Point& p) { touches()->touchEnded(kFinger, p); }
    void tap(const engine::Point& p) { driver->tapAt(p); }
    void drag(const engine::Point& from, const engine::Point& to) { driver->drag(from, to, 10); }

    static constexpr int kFinger = 1000;
    std::unique_ptr<testsupport::ScreenDriver> driver;
    engine::Scene* scene = nullptr;
};

}  // namespace uitest
