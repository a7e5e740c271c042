#pragma once
// A running scene and raw touch steps for the widget tests.
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->resetForTests();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override { director()->resetForTests(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    void press(const engine::Point& p, int id = 1) { touches()->touchBegan(id, p); }
    void move(const engine::Point& p, int id = 1) { touches()->touchMoved(id, p); }
    void release(const engine::Point& p, int id = 1) { touches()->touchEnded(id, p); }
    void tap(const engine::Point& p) {
        press(p);
        release(p);
    }
    // A finger pressed at `from`, moved to `to` in small steps, lifted there.
    void drag(const engine::Point& from, const engine::Point& to, int steps = 10) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            move(from + (to - from) * t);
        }
        release(to);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace uitest
