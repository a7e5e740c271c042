#pragma once
// The club-creation screen of the login scene (tag 3300 on the running scene): a club name, a
// nickname and one of 30 club flags. "开始游戏" sends "i004"; once the server accepts, the screen
// begins the game-server login and hands its wait to the `Login` layer. "返回" goes back to the
// game-server screen.
#include <string>

#include "Classes/Util/ReplyWait.h"
#include "platform/engine/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"

class UtilInfo;
class UtilLoading;

class ServerRegisterLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ServerRegisterLayer)
    bool init() override;

    bool checkData();
    void startFunc();
    void backFunc();
    void receiveRegisterData(const ReplyWait::Result& result);
    void chooseFlag();
    void closeFlagChoose();
    engine::Node* gridviewDataSource(engine::Node* convertCell, unsigned int index);
    void setFlag(engine::Ref* sender);

    static constexpr int kFlagCount = 30;
    // Tags: the boxes on the screen; the form layout, and in it the holder of the flag button (the
    // button's own tag is the flag number).
    static constexpr int kClubNameBoxTag = 1;
    static constexpr int kNickNameBoxTag = 2;
    static constexpr int kFormTag = 10;
    static constexpr int kFlagHolderTag = 3;
    static constexpr int kNameBoxLength = 20;

    ui::EditBox* getClubNameBox() const { return clubNameBox_; }
    ui::EditBox* getNickNameBox() const { return nickNameBox_; }
    ui::Button* getFlagButton() const { return flagButton_; }
    UtilInfo* getFlagPicker() const { return flagPicker_; }

protected:
    ServerRegisterLayer() = default;

private:
    std::string nickName_;
    std::string clubName_;
    UtilLoading* loading_ = nullptr;
    ui::EditBox* nickNameBox_ = nullptr;
    ui::EditBox* clubNameBox_ = nullptr;
    ui::Button* flagButton_ = nullptr;
    UtilInfo* flagPicker_ = nullptr;
};
