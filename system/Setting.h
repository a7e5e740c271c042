#pragma once
// The system tab's sound settings (hub tag 503): two switches on the user defaults "sound_effect"
// and "bg_music" (1 on, anything else off, a key never written included). A press plays the click
// first, then flips the stored value, flushes it and shows the other picture; the music switch also
// starts the menu music again from its beginning, looping, or stops it. No debounce.
#include "Classes/Util/PageKit/ManageBaseLayer.h"

class Setting : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(Setting)
    bool init() override;

    // Both switches; told apart by the switch's tag.
    void click(engine::Node* sender);
    void back(engine::Node* sender);

    const char* getTypeName() const override { return "Setting"; }

    static constexpr int kEffectSwitch = 110;
    static constexpr int kEffectOff = 1101;
    static constexpr int kEffectOn = 1102;
    static constexpr int kMusicSwitch = 120;
    static constexpr int kMusicOff = 1201;
    static constexpr int kMusicOn = 1202;

protected:
    Setting() = default;
};
