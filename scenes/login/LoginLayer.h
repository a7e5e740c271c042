#pragma once
// The e-mail account form of the login scene: an e-mail box, a password box, "登　录" (account login,
// "i006") and "注　册" (registration, "i002", followed by the login). The password leaves the form
// only as its MD5 digest; the typed text stays in its box and nowhere else. A successful account login
// replaces the form by the game-server screen.
#include <string>

#include "Classes/Util/ReplyWait.h"
#include "platform/engine/Layer.h"
#include "platform/ui/EditBox.h"

class UtilLoading;

class LoginLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(LoginLayer)
    bool init() override;

    // Validates the boxes (first failing check only, each with its own tip); copies the e-mail and
    // keeps the password only as its digest.
    bool checkData();
    void loginFunc();
    void registerFunc();
    void receiveLoginData(const ReplyWait::Result& result);
    void receiveRegisterData(const ReplyWait::Result& result);
    // True when `versionCheck` is 1; otherwise the must-upgrade pop-up.
    bool checkVersion();

    // Tags: the form in the login layer (or on the scene after a logout), its boxes in the form.
    static constexpr int kTag = 3100;
    static constexpr int kEmailBoxTag = 1;
    static constexpr int kPasswordBoxTag = 2;

    ui::EditBox* getEmailBox() const { return emailBox_; }
    ui::EditBox* getPasswordBox() const { return passwordBox_; }

protected:
    LoginLayer() = default;

private:
    // Both buttons: the gate, the click, the checks, the device code, then the request.
    void submit(bool registration);
    // The account request after the version step: "i006" for a login, "i002" with the client id for
    // a registration.
    void sendAccountRequest(bool registration);
    void showFormTip(const std::string& text);

    std::string email_;
    std::string password_;  // the digest of the typed password, once checked
    UtilLoading* loading_ = nullptr;
    ui::EditBox* emailBox_ = nullptr;
    ui::EditBox* passwordBox_ = nullptr;
};
