#pragma once
// A frame without buttons stretched around a caller's node ("bg_info.png", nominally 670 x 1020),
// over a dimmed window that swallows every other touch. The caller's node carries its own buttons,
// and the caller removes the `UtilInfo` (the club-creation screen adds one to its own layer at z 2).
#include "platform/ui/Layout.h"

class UtilInfo : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(UtilInfo)
    bool init() override;

    // Scales the frame by ((w + 40) / 670, (h + 40) / 1020) for a node of w x h, so the frame reaches
    // 20 beyond it on every side, sizes the content panel to w x h and adds the node to it.
    void setLayer(engine::Node* node);

    ui::Layout* getBackground() const { return background_; }
    ui::Layout* getContentPanel() const { return content_; }

    const char* getTypeName() const override { return "UtilInfo"; }

    static constexpr float kNominalWidth = 670;
    static constexpr float kNominalHeight = 1020;

protected:
    UtilInfo() = default;

private:
    ui::Layout* background_ = nullptr;
    ui::Layout* content_ = nullptr;
};
