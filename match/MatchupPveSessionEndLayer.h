#pragma once
// The league season summary, shown over the match scene after the season's last league match: the
// final rank, the season's record, the season prizes in gold and coupons, the player who offers to
// join, and the verdict (relegated, promoted, champion, no title, stays) with an animated emblem for
// the first three. It reads the league script ("pve_json") and empties that key as it opens; its
// close button plays the hub music and returns to a new hub scene. With an emblem the close button
// waits until the finger that appears 2.5 s after opening has been tapped. Its buttons play the click
// effect and ignore a click within 1000 ms of the last one taken.
#include <cstdint>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class MatchupPveSessionEndLayer : public ui::Layout {
public:
    static constexpr int kZOrder = 1000;

    enum class Outcome { Relegated, Promoted, Title, NoTitle, Stays };

    ENGINE_CREATE_FUNC(MatchupPveSessionEndLayer)
    // Builds the whole summary; a step that fails ends the building there, and the layer still opens.
    bool init() override;

    void showAni(const std::string& emblem, const std::string& shine);
    void removeAni();
    void setClickable();
    void closeLayer();

    // The outcome of a season played at league level `level` and ending at `rank` (negative:
    // relegated at that place).
    static Outcome outcome(int level, int rank);
    // The verdict text; level names stay within the nine levels.
    static std::string verdict(Outcome outcome, int level, const std::string& clubName);

    ui::Button* getFingerButton() const { return fingerButton_; }
    ui::Button* getCloseButton() const { return closeButton_; }
    engine::Sprite* getBall() const { return ball_; }
    engine::Sprite* getEmblem() const { return emblem_; }
    engine::Sprite* getShine() const { return shine_; }
    ui::Layout* getLightBand() const { return lightBand_; }
    ui::Layout* getDarkBand() const { return darkBand_; }
    ui::Label* getVerdictLabel() const { return verdictLabel_; }

    const char* getTypeName() const override { return "MatchupPveSessionEndLayer"; }

protected:
    MatchupPveSessionEndLayer() = default;

private:
    void build();
    // The click effect, and whether a click comes 1000 ms or more after the last one taken.
    bool acceptClick();

    ui::Button* fingerButton_ = nullptr;
    ui::Button* closeButton_ = nullptr;
    engine::Sprite* ball_ = nullptr;
    engine::Sprite* emblem_ = nullptr;
    engine::Sprite* shine_ = nullptr;
    ui::Layout* lightBand_ = nullptr;
    ui::Layout* darkBand_ = nullptr;
    ui::Label* verdictLabel_ = nullptr;
    uint32_t lastClick_ = 0;
};
