#pragma once
// The pieces the road campaign's two pages share: the page frame (title bar, back button, the table
// of rows), and the parts of a row (its container, bitmap-font labels, sprites and pictures placed
// by anchor, the lock over the top row and the arrow between two rows with its endless animation).
//
// Positions inside a row are the row's own points from its bottom-left corner.
#include <functional>
#include <map>
#include <string>

#include "Classes/Util/QZLabelBMFont.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

namespace roadrow {

// Row sizes: every row 720 x 240, the top one (the last, without an arrow) 720 x 205.
constexpr float kRowWidth = 720;
constexpr float kRowHeight = 240;
constexpr float kLastRowHeight = 205;
engine::Size rowSize(bool last);

// The table of a road page: 720 x 710 at bhpz(0, 130), vertical, rows filled bottom-up, the page as
// data source and delegate.
constexpr float kTableWidth = 720;
constexpr float kTableHeight = 710;
ui::TableView* makeTable(ui::TableViewDataSource* source, ui::TableViewDelegate* delegate);

// The title bar of both pages: "bg_title.png" at bhpz(450, 970), the frame "title_road.png" at
// bhpz(580, 970), and the picture `heading` anchored (0, 1) at (0, 930); the heading is returned.
engine::Sprite* addPageTitle(engine::Node* page, const std::string& heading);

// The back button ("btn_yellow.png" / "btn_yellow_clicked.png", "返回" at 35 with the shadow (2, 2),
// 0.1, 0.1) with `tag`, added to the page at z 99 at bhpz(720, 65) and moving to bhpz(360, 65) in
// 0.2 s.
ui::Button* addBackButton(engine::Node* page, int tag, std::function<void()> onClick);

// A new cell of the table with the row's container, a widget button without pictures as large as the
// row at (0, 0) anchored (0, 0), tagged `containerTag`; the container is returned.
ui::TableViewCell* makeCell(int cellTag, int containerTag, const engine::Size& size, ui::Button** container);

// Parts placed in a row (bitmap-font labels in "string.fnt" with the line width given).
engine::Sprite* picture(engine::Node* row, const std::string& file, const engine::Point& anchor,
                        const engine::Point& at, float scale = 1);
engine::Sprite* frame(engine::Node* row, const std::string& frameName, const engine::Point& anchor,
                      const engine::Point& at, float scale = 1);
QZLabelBMFont* bitmapText(engine::Node* row, const std::string& text, float lineWidth,
                          const engine::Point& anchor, const engine::Point& at, float scale = 1);

// The lock of the top row: "road_locked.png" anchored (0.5, 0) at (355, 5).
engine::Sprite* addLock(engine::Node* row);
// The arrow of a row under the next one: the frame "road_arrow_1.png" anchored (0.5, 1) at
// (360, 240), tagged `tag`, animated.
engine::Sprite* addArrow(engine::Node* row, int tag);
// The arrow's endless animation: the frames "road_arrow_1.png" to "road_arrow_3.png", 0.5 s each
// (a row that left the view lost it and runs it again).
void animateArrow(engine::Node* arrow);

// The rows a road page built, by index; a row is built once and kept while the page lives.
using CellCache = std::map<unsigned int, engine::RefPtr<ui::TableViewCell>>;
// The cell of row `idx`: the kept one (its arrow, found by `containerTag` then `arrowTag`, animated
// again unless the row is the last), else a new one from `build`, kept.
ui::TableViewCell* cellAt(CellCache& cells, unsigned int idx, bool last, int containerTag, int arrowTag,
                          const std::function<ui::TableViewCell*(unsigned int)>& build);

}  // namespace roadrow
