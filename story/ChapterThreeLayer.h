#pragma once
// Chapter three of the story tutorial (hub child 603), started once the club has reached the
// regional league ("statues" 3000): what the title Brevinor means, the group matches now open to
// the club, their rules on a panel that stays up for at least 3 s, and the scout report waiting in
// the transfer list. Ends with "statues" 3001.
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "story/ChapterLayer.h"

class ChapterThreeLayer : public story::ChapterLayer {
public:
    ENGINE_CREATE_FUNC(ChapterThreeLayer)
    bool init() override;

    // The rules panel, hidden until the rules step.
    void initRule();
    // Enables "关闭" (3.0 s after the panel opens).
    void setRuleButtonClickable();

    ui::Layout* getRulePanel() const { return rulePanel_; }
    ui::Button* getCloseButton() const { return closeButton_; }

    static story::ChapterScript script();
    static constexpr const char* kRules =
        "1．地区及以上联赛等级的球队才可以参加\n2．参赛时间为本周四14时-"
        "下周二13时\n3．参加分组赛需要在每日13时前报名\n"
        "4．每场分组赛消耗7点行动力与100点券\n5．至少参加10场分组赛才可获得奖励\n6．胜利积5分、平局积2分、失"
        "败积1分\n"
        "7．13时~14时为发奖时间、不可参赛";

    const char* getTypeName() const override { return "ChapterThreeLayer"; }

protected:
    ChapterThreeLayer();

private:
    void showRules();
    void closeRules();

    ui::Layout* rulePanel_ = nullptr;
    ui::Button* closeButton_ = nullptr;
};
