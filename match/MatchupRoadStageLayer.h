#pragma once
// The road campaign's stage page (hub layer, z 20, tag 108): the stages of one difficulty group at a
// time, the normal group (stages 1-8) or the elite group (9-16), each in its own table
// (MatchupRoadStageList) of the open stages and the next one. Two tabs over the title switch the
// lists; the elite tab opens only once the elite group is open (status "roadInfo" "hstage" above 8).
// A touched open stage replaces the page by that stage's step page.
//
// Made anew on every opening (the home tab's road button, the step page's back button, the hub's
// return from a road match); the lists are cut from the progress at that moment. While it is in front
// the hub's tab bar is out of sight; its back button brings the home page and the bar back.
//
// The three buttons ignore a click less than 100 ms after the last accepted one; an accepted click
// plays the click effect.
#include <cstdint>
#include <memory>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "match/MatchupRoadStageList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

class MatchupRoadStageLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(MatchupRoadStageLayer)
    ~MatchupRoadStageLayer() override;
    bool init() override;

    // The elite list in front, without the test whether it is open.
    void showElite();
    // The three buttons, by the sender's tag.
    void onClick(engine::Node* sender);
    void closeLayer();

    bool isEliteShown() const { return elite_; }
    ui::TableView* getNormalTable() const { return normalTable_.get(); }
    ui::TableView* getEliteTable() const { return eliteTable_.get(); }
    MatchupRoadStageList* getNormalList() const { return normalList_.get(); }
    MatchupRoadStageList* getEliteList() const { return eliteList_.get(); }
    engine::Sprite* getTitleSprite() const { return title_; }
    const char* getTypeName() const override { return "MatchupRoadStageLayer"; }

    static constexpr int kTag = hub::kRoadStagePage;
    enum Tag { kBack = 20000, kNormalTab = 20001, kEliteTab = 20002 };
    static constexpr uint32_t kClickWindowMs = 100;

protected:
    MatchupRoadStageLayer() = default;

private:
    void build();
    ui::TableView* addTable(MatchupRoadStageList* list);
    void showNormal();
    void back();

    engine::RefPtr<ui::TableView> normalTable_;
    engine::RefPtr<ui::TableView> eliteTable_;
    engine::RefPtr<engine::Texture2D> normalTitle_;
    engine::RefPtr<engine::Texture2D> eliteTitle_;
    bool elite_ = false;
    uint32_t lastClick_ = 0;
    engine::Sprite* title_ = nullptr;
    ui::Button* backButton_ = nullptr;
    std::unique_ptr<MatchupRoadStageList> normalList_;
    std::unique_ptr<MatchupRoadStageList> eliteList_;
};
