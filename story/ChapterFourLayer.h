#pragma once
// Chapter four of the story tutorial (hub child 604), the last one, started at "statues" 4000: the
// club has hit a ceiling; the secretary names the two ways forward and reports a world-class player
// on trial, and the player closes with two close-up lines in a row. Ends with "statues" 4001.
#include "story/ChapterLayer.h"

class ChapterFourLayer : public story::ChapterLayer {
public:
    ENGINE_CREATE_FUNC(ChapterFourLayer)
    bool init() override;

    static story::ChapterScript script();

    const char* getTypeName() const override { return "ChapterFourLayer"; }

protected:
    ChapterFourLayer();
};
