#pragma once
// The celebration of the sponsor milestones the club has reached since the last one: for each text
// in turn a spinning football, two bands that open, a banner, the text sliding in and a sun, then a
// pointing finger that takes a tap from 3.0 s on. After the last text it tells the server the
// markers the club has now seen ("a015" {"a":1,"m":status "ms"}, without waiting) and removes itself.
// While it is up no touch reaches the hub below. The hub adds it to its layer at z 1000.
#include <string>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class ManageMilestoneLayer : public ui::Layout {
public:
    static ManageMilestoneLayer* create(const std::vector<std::string>& texts);
    virtual bool init(const std::vector<std::string>& texts);

    // Plays the celebration of text number `index` and advances `index`.
    void showAni();
    // Hides the pieces of the last celebration.
    void cleanAni();
    // The finger takes taps.
    void setClickable();
    // The finger's tap: the next text, or the acknowledgement after the last.
    void showNext();
    void closeLayer();

    int getIndex() const { return index_; }
    const std::vector<std::string>& getTexts() const { return texts_; }
    ui::Button* getFinger() const { return finger_; }
    ui::Label* getTextLabel() const { return textLabel_; }

    const char* getTypeName() const override { return "ManageMilestoneLayer"; }

    static constexpr float kTapFromSeconds = 3.0f;

protected:
    ManageMilestoneLayer() = default;
    using ui::Layout::init;

private:
    int index_ = 0;
    std::vector<std::string> texts_;
    ui::Button* finger_ = nullptr;
    engine::Sprite* football_ = nullptr;
    engine::Sprite* milestone_ = nullptr;
    engine::Sprite* sun_ = nullptr;
    engine::Sprite* banner_ = nullptr;
    ui::Layout* lightBand_ = nullptr;
    ui::Layout* darkBand_ = nullptr;
    ui::Label* textLabel_ = nullptr;
};
