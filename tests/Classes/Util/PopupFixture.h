#pragma once
// The UI kit's tests: the base fixture (a fresh database directory, all shared state reset) and a
// running scene under the screen driver.
#include <gtest/gtest.h>

#include <memory>

#include "app/Global.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScreenDriver.h"

namespace uikit {

class PopupTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        driver = std::make_unique<testsupport::ScreenDriver>();
        scene = engine::Scene::create();
        driver->run(scene);
    }
    void TearDown() override {
        driver.reset();
        GameTest::TearDown();
    }

    static engine::TouchDispatcher* touches() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }

    // A screen below the pop-ups: a layout root at priority 0 with a button at `at` counting clicks.
    ui::Button* addScreenButton(const engine::Point& at, int* clicks) {
        ui::Layout* screen = ui::Layout::create();
        screen->setContentSize(engine::Size(720, 1200));
        screen->setTouchEnabled(true);
        ui::Button* button = ui::Button::create("btn_screen.png");
        button->setContentSize(engine::Size(200, 80));
        button->setPosition(at);
        button->addClickListener([clicks](ui::Widget*) { ++*clicks; });
        screen->addChild(button);
        scene->addChild(screen, 10);
        return button;
    }

    testsupport::LogCapture logs;  // keeps the placeholder-picture lines out of the output
    std::unique_ptr<testsupport::ScreenDriver> driver;
    engine::Scene* scene = nullptr;
};

}  // namespace uikit
