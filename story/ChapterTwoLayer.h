#pragma once
// Chapter two of the story tutorial (hub child 602), started once the club has left the lowest
// league ("statues" 2000): the good and the bad news about the youth team and the two goalkeepers,
// what talent is, and a picture of the player screen ("player.jpg") under a dark mask whose bright
// hole moves over four of its areas, each with a caption. Ends with "statues" 2001.
#include <memory>

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Scale9Sprite.h"
#include "story/ChapterLayer.h"
#include "story/HoleMask.h"

class ChapterTwoLayer : public story::ChapterLayer {
public:
    ENGINE_CREATE_FUNC(ChapterTwoLayer)
    bool init() override;

    // The explanation's mask, hidden until it starts.
    void initMask();
    // The hole (x1, y1)-(x2, y2), measured from the top-left corner.
    void setLayoutPosition(int x1, int y1, int x2, int y2);
    // The start of the explanation (from the talk's third part).
    void boySpeak_3();

    ui::Layout* getMask() const { return mask_; }
    ui::Scale9Sprite* getHighlight() const { return highlight_; }
    ui::Label* getCaption() const { return caption_; }
    ui::Button* getMaskButton() const { return maskButtonWidget_; }
    const story::HoleMask* getHoleMask() const { return holes_.get(); }

    // The table the chapter runs by.
    static story::ChapterScript script();

    const char* getTypeName() const override { return "ChapterTwoLayer"; }

protected:
    ChapterTwoLayer();

private:
    // Explanation step 0 to 3: its hole, its caption and the state it leads to.
    void explain(int step);
    void endExplanation();

    ui::Layout* mask_ = nullptr;
    ui::Scale9Sprite* highlight_ = nullptr;
    ui::Label* caption_ = nullptr;
    ui::Button* maskButtonWidget_ = nullptr;
    std::unique_ptr<story::HoleMask> holes_;
};
