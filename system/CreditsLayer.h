#pragma once
// The system tab's credits (hub tag 502): six role lines with the names of the people in each role,
// sliding in from the left and right edges to the middle of the frame in 0.5 s as the page is
// built.
#include <string>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"

class CreditsLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(CreditsLayer)
    bool init() override;
    void back(engine::Node* sender);

    const char* getTypeName() const override { return "CreditsLayer"; }

    struct Line {
        std::string text;
        bool fromLeft;
        float y;
    };
    // The six lines in order, with the side each enters from and its design y.
    static const std::vector<Line>& lines();
    static constexpr float kSlideSeconds = 0.5f;

protected:
    CreditsLayer() = default;
};
