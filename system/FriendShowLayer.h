#pragma once
// The club a friend search found (running scene z 9000, tag 2): its ID as typed, badge, nickname,
// club name, ranked-match rank, league level and strength, with "添加" (send it a friend request,
// "a006" {"u": club id}) and "关闭". The own club is refused here. The answer's tip closes the dialog
// with its OK.
#include <string>

#include "Classes/Util/PageKit/TabPageParts.h"
#include "data/Friend.h"
#include "platform/ui/Layout.h"

class FriendShowLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(FriendShowLayer)
    // The frame: the dimmed window, the card picture and the two buttons.
    bool init() override;
    // Fills the card with the club.
    void updateView(Friend* club);

    void sendFriendRequest(engine::Node* sender);
    void close(engine::Node* sender);
    // OK of this dialog's tips: the tip and the dialog close.
    void closeTips();
    // The answer to "a006" (the 1.0 s wait; a time-out leaves the dialog open).
    void receiveDataA006(int code);

    const std::string& getClubId() const { return clubId_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "FriendShowLayer"; }

protected:
    FriendShowLayer() = default;

private:
    void showTip(const std::string& text);
    void removeDialog();

    std::string clubId_;
    tabpage::KeptTip tip_;
};
