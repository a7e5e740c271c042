#pragma once
// The game-server screen of the login scene (tag 3200 on the running scene): the current game server
// with its status and "开始游戏", the list of all servers to switch to, and "切换账号" to log the
// e-mail account out. Starting with a game account for the server begins the game-server login and
// hands its wait to the `Login` layer; without one the club-creation screen opens.
#include <optional>

#include "data/GameServer.h"
#include "platform/engine/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

class UtilLoading;
class UtilTips;

class ServerLoginLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ServerLoginLayer)
    bool init() override;
    ~ServerLoginLayer() override;

    void showWlayout1(bool initial);
    void showWlayout2();
    void onClickChoose();
    void onClickServer(engine::Ref* sender);
    void changeServer(float dt);
    void startFunc();
    void changeAccount();
    void changeAccountDo();

    int getCurrentServerId() const { return currentServerId_; }
    ui::Button* getStartButton() const { return startButton_; }
    ui::Layout* getServerView() const { return serverView_; }
    ui::Layout* getServerListView() const { return serverListView_; }

protected:
    ServerLoginLayer() = default;

private:
    std::optional<GameServer> currentServer_;
    ui::Layout* serverView_ = nullptr;
    ui::Layout* serverListView_ = nullptr;
    ui::Button* startButton_ = nullptr;
    int currentServerId_ = 0;
    UtilLoading* loading_ = nullptr;
    UtilTips* logoutTip_ = nullptr;
};
