/*
 * Runs the launch sequence and the background and foreground switches. The launch fills the
 * globals first (device fields, writable path, settings, scale), then loads the sprite sheets,
 * shows the first scene, opens the databases and starts the server link, with music last. The
 * order matters, since later steps read what earlier ones stored. Which scene comes first depends
 * on a replaceable factory, which has to be set before launch.
 */
#include "app/GameApplication.h"

#include <optional>

#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/RuleTables.h"
#include "app/Settings.h"
#include "data/GameServer.h"
#include "data/GameServerDao.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/UserDefault.h"

#if __has_include("scenes/login/Login.h")
#include "scenes/login/Login.h"
// Defined only when the login header exists at build time, so the same source also builds without
// the login screens.
#define BREVINOR_HAS_LOGIN_SCENE 1
#endif

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1200;
constexpr double kFrameInterval = 1.0 / 30.0;

engine::Scene* defaultFirstScene() {
#ifdef BREVINOR_HAS_LOGIN_SCENE
    return Login::scene();
#else
    engine::log(engine::LogLevel::Warn, "launch: the login scene is not built yet; showing an empty scene");
    return engine::Scene::create();
#endif
}

GameApplication::SceneFactory& firstSceneFactory() {
    // Empty until `setFirstSceneFactory` is called; the launch takes an empty factory to mean the
    // default scene.
    static GameApplication::SceneFactory factory;
    return factory;
}

// The current server of the local server table, where the link connects instead of the default.
std::optional<ServerAddress> currentServer() {
    std::optional<GameServer> server = GameServerDao::getCurrentServer();
    // No stored server gives an empty result rather than an address with blank fields.
    if (!server) return std::nullopt;
    return ServerAddress{server->ip, server->port};
}

}  // namespace

void GameApplication::setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }

const std::vector<std::string>& GameApplication::spriteSheets() {
    static const std::vector<std::string> sheets = {
        "progress.plist",     "button.plist",        "title.plist",        "title_reflection.plist",
        "manage.plist",       "icon_facility.plist", "icon_sponsor.plist", "icon_road.plist",
        "layer_manage.plist", "card.plist",          "game_level.plist",   "shadow.plist",
    };
    return sheets;
}

// Cuts at every bar and keeps empty pieces: "a||c" gives "a", "", "c", and an empty text gives one
// empty field. `Global::split` would drop the empty piece and shift "c" forward.
std::vector<std::string> GameApplication::splitDeviceFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

void GameApplication::readDeviceFields() {
    std::string text;
    if (!android::ActivityBridge::callStaticString("getUC", "()Ljava/lang/String;", text)) {
        engine::log(engine::LogLevel::Warn,
                    "launch: the activity has no getUC; the device fields stay empty");
        return;
    }
    std::vector<std::string> fields = splitDeviceFields(text);
    // Pads a short answer with empty strings and drops extra fields, so the indexes 0 to 3 below
    // exist whatever the activity returned.
    fields.resize(4);
    uniqueCode = fields[0];
    deviceDpi = fields[1];
    deviceSystemVersion = fields[2];
    deviceName = fields[3];
}

void GameApplication::initResources() {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey("readWeeklyReports", 0);
    defaults->flush();
    loadSpriteSheets();
}

void GameApplication::loadSpriteSheets() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : spriteSheets()) cache->addSpriteFramesWithFile(sheet);
}

bool GameApplication::applicationDidFinishLaunching() {
    SoundUtils* sound = SoundUtils::shareInstance();

    readDeviceFields();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    writablePath = files->getWritablePath();
    // The deployment settings (default game server, web hosts, payment information) ship with the
    // assets; without the file the compiled-in defaults hold.
    Settings::load(files->fullPathForFilename(Settings::kFileName));

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    director->setOpenGLView(view);
    director->setDisplayStats(false);
    setAnimationInterval(kFrameInterval);

    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);

    const engine::Size visible = director->getVisibleSize();
    // A visible size of 720 x 1200 gives `gameScale` 1200 / 1200 = 1 and `pointC` (360, 600).
    // These globals are set before the first scene is made, because `Global::bhpz` and
    // `Global::bhpc` compute positions from them.
    gameScale = visible.height / kDesignHeight;
    pointZ = engine::Point(0, 0);
    pointC = engine::Point(visible.width / 2, visible.height / 2);

    // The sheets have to be in the cache before the first scene looks up its frames by name.
    initResources();

    const SceneFactory& factory = firstSceneFactory();
    engine::Scene* first = factory ? factory() : defaultFirstScene();
    if (first) {
        director->runWithScene(first);
    } else {
        // A missing scene is only logged; the databases, the link and the sound are still started.
        engine::log(engine::LogLevel::Error, "launch: no first scene");
    }

    // Called for its effect alone: the first use opens the databases, ahead of the link whose
    // provider reads the server table.
    KompexSQLiteManage::getInstance();

    SocketManager* link = SocketManager::getInstance();
    // The provider is handed over before the start, so that the first connection can already go to
    // the stored server. The address and port passed below are the default.
    link->setCurrentServerProvider(currentServer);
    link->startSocket(DEFAULT_IP, Settings::serverPort());

    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The default of -1 marks a key that was never stored. A first launch therefore switches music
    // and effects on, while a stored 0, the player's choice of silence, stays. Only the music key
    // is tested, and it decides for both.
    if (defaults->getIntegerForKey(SoundUtils::kMusicKey, -1) == -1) {
        defaults->setIntegerForKey(SoundUtils::kMusicKey, 1);
        defaults->setIntegerForKey(SoundUtils::kEffectKey, 1);
    }

    sound->matchupStartEffect();
    sound->playBg();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Music that is switched off is left alone here and on the return, so coming back does not
    // start it.
    if (SoundUtils::musicOn()) SoundUtils::shareInstance()->pauseBg();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (SoundUtils::musicOn()) SoundUtils::shareInstance()->resumeBg();
}
