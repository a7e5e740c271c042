#pragma once
// The league season page: the fixture list ("赛程表") with matchday, opponent, home or away and
// result, and the league table ("积分榜") with rank, club, matches, wins, draws, losses and points.
// One button switches between the two lists, "关闭" removes the page. It reads the local tables once,
// when it is built, and sends no request. The home tab adds it to the hub layer at z 100, tag 101.
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"

class ManageScheduleLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(ManageScheduleLayer)
    bool init() override;

    void showSchedule();
    void showScoreboard();
    void closeLayer();

    ui::ListView* getScheduleList() const { return scheduleList_; }
    ui::ListView* getScoreboardList() const { return scoreboardList_; }
    ui::Layout* getScoreboardHeader() const { return scoreboardHeader_; }
    ui::Button* getScheduleButton() const { return scheduleButton_; }
    ui::Button* getScoreboardButton() const { return scoreboardButton_; }
    engine::Sprite* getTitleImage() const { return titleImage_; }

    // Colours of the rows.
    static engine::Color3B resultColour(int isWin);
    static constexpr engine::Color3B kWhite{255, 255, 255};
    static constexpr engine::Color3B kGrey{150, 150, 150};
    static constexpr engine::Color3B kOwnClub{255, 255, 0};

    const char* getTypeName() const override { return "ManageScheduleLayer"; }

protected:
    ManageScheduleLayer() = default;

private:
    void build();
    void fillSchedule();
    void fillScoreboard();

    ui::ListView* scheduleList_ = nullptr;
    ui::ListView* scoreboardList_ = nullptr;
    ui::Layout* scoreboardHeader_ = nullptr;
    ui::Button* scheduleButton_ = nullptr;
    ui::Button* scoreboardButton_ = nullptr;
    engine::Sprite* titleImage_ = nullptr;
};
