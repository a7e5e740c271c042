#pragma once
// The layer of the application's first scene. It plays the two start logos, asks the game server for
// the announcement data and the server list, shows the e-mail account form or the game-server screen,
// and owns the chain that follows a game-server login: the login wait, the daily sign-in panel, the
// notices, the wait for the start-up data and the switch to the hub scene.
//
// The game-server screen (tag 3200) and the club-creation screen (tag 3300) start a game-server login
// with `beginGameServerLogin`, which hands the wait to the `Login` layer at tag 3000 of the running
// scene; everything after that runs with that layer as its owner.
#include <functional>
#include <map>
#include <string>

#include "Classes/Util/ReplyWait.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"

class UtilLoading;

class Login : public engine::LayerColor {
public:
    ENGINE_CREATE_FUNC(Login)
    bool init() override;
    void keyBackClicked() override;

    // A new scene holding a new `Login` at tag 3000, z 0.
    static engine::Scene* scene();

    // The scene the chain switches to: the hub by default. Replaceable (an empty function restores
    // the default).
    using SceneFactory = std::function<engine::Scene*()>;
    static void setNextSceneFactory(SceneFactory factory);

    // Re-initialises the sprite from the image file (its size follows the image, full opacity).
    void changeTex(engine::Node* node, const std::string& path);
    void initServerList();
    void initLoginUi();
    // True when `versionCheck` is 1; otherwise puts up the must-upgrade pop-up and returns false.
    static bool checkVersion();

    // The game-server login of the account `uuid` on the current server: "i005", the version request
    // when the version is not known yet, "i003"; the wait (overlay tag 700 from -25000) is handed to
    // the `Login` layer of the running scene. False (logged) when that layer is missing.
    static bool beginGameServerLogin(const std::string& uuid);

    // The end of the game-server login wait ("i005", "i001", "i003"): "exception", time-out, or the
    // three replies in, acted on by the "i005" result.
    void receiveLoginServerData(const ReplyWait::Result& result);
    // The end of the start-up data wait (the eight start-up replies).
    void receiveLoginGameData(const ReplyWait::Result& result);
    void signIn();
    void delSignInPanel();
    void checkLogin(float dt);
    void startManageScene(float dt);

    // The notices for the activity from the config value "urls": key "j", value "title,url" with the
    // client id added to the query. Only http and https addresses are kept (the others are logged
    // and skipped; the keys stay consecutive). False when the text is not a JSON array.
    static bool noticeMap(const std::string& urls, std::map<std::string, std::string>& notices);
    // The picture of a sign-in reward type; empty for a type outside the table.
    static std::string signInRewardImage(int type);

    // Tags and z orders.
    static constexpr int kTag = 3000;
    static constexpr int kServerLoginTag = 3200;
    static constexpr int kServerRegisterTag = 3300;
    static constexpr int kSignLayoutTag = 10008;
    static constexpr int kSignLayoutZ = 2000;
    static constexpr int kSignPanelTag = 10010;
    static constexpr int kSignPanelZ = 9100;
    static constexpr int kSignBonusZ = 2100;
    static constexpr int kMaxSignCells = 25;

protected:
    Login() = default;

private:
    void sendStartupRequests();
    void buildSignInPanel();
    void addSignInCells(engine::Node* panel, int daysSigned);
    void showNotices();
    // Waits for the eight start-up replies with the start-up overlay.
    void awaitStartupData(engine::Node* coverParent, int coverZ, int startElapsed, float firstDelay);
    void removeStartupOverlay();

    UtilLoading* loading_ = nullptr;       // the start-up overlay
    engine::Sprite* thirdLogo_ = nullptr;  // the third logo, removed when the login interface comes up
    bool switchScheduled_ = false;
};
