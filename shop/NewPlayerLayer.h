#pragma once
// The new-player view (hub tag 407): the card a replacement brought to the club, under the line
// "恭喜你，置换球员成功！": name, head with the class border, level, experience, position, style, both
// qualities, the progress to the next level, the career phase, attack and defence. Its only button,
// OK, closes it and opens a fresh replacement page (tag 402). It keeps no reference to the card.
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "data/Card.h"

class NewPlayerLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(NewPlayerLayer)
    bool init() override;
    // Adds the card's details; called once, right after `create`.
    void updateView(const Card& card);
    void ok(engine::Node* sender);

    const std::string& getHeadImage() const { return headImage_; }
    const char* getTypeName() const override { return "NewPlayerLayer"; }

    static constexpr int kOkTag = 2002;
    // The four bars: next level, career, attack, defence.
    static constexpr int kNextLevelBarTag = 50;
    static constexpr int kCareerBarTag = 51;
    static constexpr int kAttackBarTag = 52;
    static constexpr int kDefenceBarTag = 53;
    static constexpr int kBorderTag = 54;
    static constexpr const char* kDoneText = "恭喜你，置换球员成功！";

protected:
    NewPlayerLayer() = default;

private:
    std::string headImage_;
    bool closed_ = false;
};
