#pragma once
// What the player-development pages (inheritance, study abroad, replacement, the new player) share:
// the level thresholds, head pictures, the list of ids a request carries, the blinking marks, the
// white flash over the window while a request is out, and the one dialog frame of their three player
// pickers with the player rows of the inheritance and replacement pickers.
#include <string>
#include <vector>

#include "data/Card.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/TableView.h"

namespace shop {

// The experience at which level L begins: floor(L ^ 3.3333332538604736) in double precision,
// truncated (kept within int; 0 for a level below 1).
int experienceForLevel(int level);

// The next-level figures of a card: the bar's maximum and value and the experience still needed
// ("还需%d"). From level 99 on all three are 0.
struct NextLevel {
    int maximum = 0;
    int value = 0;
    int needed = 0;
};
NextLevel nextLevel(const Card& card);

// The career value in the 0 to 10000 units of the career bar: sportLife x 10000 in single precision,
// truncated (a value that is not a number reads 0; kept within int).
int careerUnits(float sportLife);

// The head picture of a card ("head/<avtaorID>.png", "head/444.png" when that file is missing).
std::string headImage(const Card& card);

// "['a','b','c']": each id in single quotes, comma-separated, in square brackets; "" for no card.
std::string quotedIds(const CardArray& cards);

// A label of the game font in a box (alignment inside it), placed at a design point.
ui::Label* pageLabel(const std::string& text, float size, const engine::Size& box,
                     engine::TextHAlignment alignment, const engine::Color3B& colour, float x, float y);
// An image view of a sheet frame or a picture file at a design point.
ui::ImageView* frameImage(const std::string& frame, float x, float y, float scale = 1);
ui::ImageView* fileImage(const std::string& file, float x, float y, float scale = 1);
// A progress bar on "progress_bar_bg.png" filling from the left, from 0 to `maximum`.
ui::LoadingBar* progressBar(const std::string& fill, float x, float y, float scaleX, float scaleY,
                            float maximum);
// Fades in and out, 0.8 s each, forever.
void blinkForever(engine::Node* node);

// The two bottom buttons of a development page: green "确定" slid in to x 180 and red "返回" to x 540
// (tabpage::slideIn), under the page's two tags.
void addOkAndBack(engine::Node* page, int okTag, ui::Widget::ClickListener onOk, int backTag,
                  ui::Widget::ClickListener onBack);

// The white flash of a request in flight: a hidden 720 x 1200 panel on the running scene (tag 500,
// z 500) that blinks 20 times in 6 s, over and over, while a request is awaited.
class Flash {
public:
    static constexpr int kTag = 500;
    static constexpr int kZ = 500;
    // Puts the hidden panel on the running scene.
    void install();
    void start();
    // Stops the blinking and hides the panel.
    void stop();
    // Takes the panel off the scene.
    void remove();
    engine::Node* panel() const { return panel_.get(); }

private:
    engine::RefPtr<engine::Node> panel_;
};

// The frame of a player picker: a touchable layout the size of the window over a black backdrop of
// alpha 200, a 690 x 116 title bar at (360, 1024) with the 40 pt title, a 690 x `contentHeight`
// content panel at (360, 582) holding a vertical table view of that size at (0, `tableY`), and a
// 690 x 152 action bar at (360, 122) for the buttons.
struct PickerFrame {
    ui::Layout* content = nullptr;
    ui::Layout* actions = nullptr;
    ui::TableView* table = nullptr;

    static PickerFrame build(ui::Layout* picker, const std::string& title, float contentHeight, float tableY,
                             ui::TableViewDataSource* source, ui::TableViewDelegate* delegate);
    // A 30 pt button of the action bar at (x, 75), z 9001.
    ui::Button* addButton(const std::string& normal, const std::string& pressed, const std::string& title,
                          float x, int tag) const;
};

// The rows of the inheritance and replacement pickers (720 x 166): head, class colour, name,
// position and level, attack and defence with the career bonus, both qualities and a mark.
namespace playerrow {
constexpr int kHeadTag = 101;
constexpr int kColourTag = 102;
constexpr int kNameTag = 103;
constexpr int kLevelTag = 104;
constexpr int kOffenseTag = 105;
constexpr int kOffenseBonusTag = 107;
constexpr int kDefenseTag = 108;
constexpr int kDefenseBonusTag = 110;
constexpr int kOffenseQualityTag = 111;
constexpr int kDefenseQualityTag = 112;
constexpr int kMarkTag = 113;
constexpr int kHighlightTag = 100;
constexpr float kWidth = 720;
constexpr float kHeight = 166;

// A row's label in the game font at (x, y) of the row: in a box (alignment inside it, centred
// vertically) when `box` has a width, else measured by its text.
engine::LabelTTF* cellLabel(float size, const engine::Size& box, engine::TextHAlignment alignment, float x,
                            float y, const std::string& text = "");
// Sets the text of the row's label under `tag` (nothing when there is none).
void setText(engine::Node* row, int tag, const std::string& text);
// A row to reuse from the table, or a new one with its fixed parts.
ui::TableViewCell* make(ui::TableView* table);
// Fills the row for a card.
void bind(ui::TableViewCell* row, const Card& card);
// The mark: a sheet frame ("icon_click.png", "icon_clicked.png"), or none for "".
void setMark(ui::TableViewCell* row, const std::string& frame);
// The mark's frame, "" when none shows.
std::string mark(ui::TableViewCell* row);
}  // namespace playerrow

// The press highlight of a row: "select.png" scaled 2.4 across and `scaleY` up at (360, y), tag 100.
void highlightRow(ui::TableViewCell* row, float scaleY, float y);
void unhighlightRow(ui::TableViewCell* row);

// The card at a row index of a list, or null.
CardRef cardAt(const CardArray& cards, unsigned int idx);
// True when a list holds a card of that id.
bool holds(const std::vector<std::string>& ids, const std::string& id);

}  // namespace shop
