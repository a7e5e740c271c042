#pragma once
// The gift-code dialog (running scene z 9000, tag 2). A code of 17, 5 or 6 bytes goes to the server
// with "v001" {"sn": code}; any other length is refused here with "您输入的卡密无效！". The field is
// emptied at every OK. The answer shows as a one-button tip; on success the reply's "msg" carries
// three refresh flags ("s013", "t007", "s012", sent in that order without waiting for them) and then
// the message to show. The dialog stays open until Cancel.
#include <json/json.h>

#include <string>

#include "Classes/Util/PageKit/TabPageParts.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Layout.h"

class CDKeyLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(CDKeyLayer)
    // Fails when the frame picture "bg_friend.png" or the title frame "big_title_cdkey.png" cannot be
    // loaded.
    bool init() override;

    void ok(engine::Node* sender);
    void cancel(engine::Node* sender);
    // The answer to "v001" (the 1.0 s wait, which gives up silently at its seventh check).
    void receiveData(int code);

    // What a successful reply's "msg" asks for: the three refresh flags and the message. A "msg"
    // that is shorter than three characters (or no text) sets no flag and has no message.
    struct Exchange {
        bool refreshS013 = false;
        bool refreshT007 = false;
        bool refreshS012 = false;
        std::string message;
    };
    static Exchange readMessage(const Json::Value& msg);
    // The tip of an answer code; "" for a code that shows none (0 reads "msg" instead).
    static std::string tipForCode(int code, const Json::Value& limit);

    ui::EditBox* getCodeInput() const { return codeInput_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "CDKeyLayer"; }

    static constexpr int kMaxLength = 20;

protected:
    CDKeyLayer() = default;

private:
    void showTip(const std::string& text);

    ui::EditBox* codeInput_ = nullptr;
    tabpage::KeptTip tip_;
};
