#pragma once
// An invisible full-window layer (720 x 1200, black at opacity 0) that claims and swallows every
// touch at priority -128, so nothing below it at a higher priority number receives one. The club
// page covers the window with it (tag 120, z 9999) while it waits for the weekly report.
#include "Classes/Util/PopupParts.h"

class BlockTouchLayer : public popup::SwallowingLayer {
public:
    ENGINE_CREATE_FUNC(BlockTouchLayer)
    bool init() override {
        return initSwallowing(engine::Color4B(0, 0, 0, 0), engine::Size(720, 1200), popup::kBlockerPriority);
    }
    const char* getTypeName() const override { return "BlockTouchLayer"; }

protected:
    BlockTouchLayer() = default;
};
