#pragma once
// The application object the engine starts. Its launch hook sets up the design frame, the device
// fields, the writable directory and the sprite sheets, shows the first scene, opens the local
// databases and starts the game-server link; its background and foreground hooks stop and restart
// the frame loop and the music.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"

namespace engine {
class Scene;
}

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Resets "readWeeklyReports" and loads the sprite sheets every screen draws from.
    static void initResources();

    // The scene the launch shows first; the login scene by default. Replaceable for tests and for a
    // build that lacks the login screens.
    using SceneFactory = std::function<engine::Scene*()>;
    static void setFirstSceneFactory(SceneFactory factory);

    // The sprite sheets `initResources` loads, in order.
    static const std::vector<std::string>& spriteSheets();
    // Adds those sheets to the sprite-frame cache, in order (the part of `initResources` that tests
    // of real screens need).
    static void loadSpriteSheets();
    // The four "|"-separated device fields the activity's getUC returns, empty fields kept (an empty
    // field must not move the later ones into the wrong globals).
    static std::vector<std::string> splitDeviceFields(const std::string& text);
    // Reads getUC from the activity into uniqueCode, deviceDpi, deviceSystemVersion and deviceName.
    static void readDeviceFields();
};
