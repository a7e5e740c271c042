/*
 * Builds the nodes that the road pages are made of and keeps finished rows for reuse. The row
 * parts go through placed(), which sets anchor, position and scale and attaches the node to its
 * row. A page asks cellAt for a row: the first request for an index runs the page's build
 * callback, and later ones return the kept cell with its arrow set moving again. That restart
 * finds the arrow by tags, so the tags given to makeCell and addArrow must be the ones passed to
 * cellAt.
 */
#include "match/RoadRowParts.h"

#include <vector>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/Global.h"
#include "platform/engine/Action.h"
#include "platform/engine/SpriteFrame.h"

namespace roadrow {
namespace {

constexpr float kArrowSeconds = 0.5f;

// Returns the node in its own type, so a caller can go on with a sprite or label without a cast.
// The node is used at once and must not be null.
template <typename T>
T* placed(engine::Node* row, T* node, const engine::Point& anchor, const engine::Point& at, float scale) {
    node->setAnchorPoint(anchor);
    node->setPosition(at);
    node->setScale(scale);
    row->addChild(node);
    return node;
}

}  // namespace

engine::Size rowSize(bool last) { return engine::Size(kRowWidth, last ? kLastRowHeight : kRowHeight); }

// The table is returned unattached; adding it to the page is left to the caller.
ui::TableView* makeTable(ui::TableViewDataSource* source, ui::TableViewDelegate* delegate) {
    ui::TableView* table = ui::TableView::create(source, engine::Size(kTableWidth, kTableHeight));
    if (!table) return nullptr;
    table->setDirection(ui::ScrollDirection::Vertical);
    table->setDelegate(delegate);
    // Bottom-up filling puts row 0 at the bottom, which makes the row with the highest index the
    // top one.
    table->setVerticalFillOrder(ui::TableViewFillOrder::BottomUp);
    table->setAnchorPoint(engine::Point(0, 0));
    table->setPosition(Global::bhpz(0, 130));
    return table;
}

engine::Sprite* addPageTitle(engine::Node* page, const std::string& heading) {
    engine::Sprite* bar = engine::Sprite::create("bg_title.png");
    bar->setPosition(Global::bhpz(450, 970));
    page->addChild(bar, 0);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_road.png");
    title->setPosition(Global::bhpz(580, 970));
    page->addChild(title, 0);
    engine::Sprite* headingSprite = engine::Sprite::create(heading);
    headingSprite->setAnchorPoint(engine::Point(0, 1));
    headingSprite->setPosition(Global::bhpz(0, 930));
    page->addChild(headingSprite);
    return headingSprite;
}

ui::Button* addBackButton(engine::Node* page, int tag, std::function<void()> onClick) {
    // The callback is moved into the click handler and so outlives this call; the inner lambda
    // only drops the widget argument. An empty onClick would throw when the button is clicked.
    return tabpage::addBackButton(page, tag, [onClick = std::move(onClick)](ui::Widget*) { onClick(); });
}

// The container has the size of the row and sits at the cell's corner, so parts added to it can
// use the row's own points. Passing null for `container` is allowed when the caller does not need
// it.
ui::TableViewCell* makeCell(int cellTag, int containerTag, const engine::Size& size, ui::Button** container) {
    ui::TableViewCell* cell = ui::TableViewCell::create();
    cell->setTag(cellTag);
    ui::Button* box = ui::Button::create();
    box->setContentSize(size);
    box->setAnchorPoint(engine::Point(0, 0));
    box->setPosition(engine::Point(0, 0));
    box->setTag(containerTag);
    cell->addChild(box, 0, containerTag);
    if (container) *container = box;
    return cell;
}

engine::Sprite* picture(engine::Node* row, const std::string& file, const engine::Point& anchor,
                        const engine::Point& at, float scale) {
    return placed(row, engine::Sprite::create(file), anchor, at, scale);
}

engine::Sprite* frame(engine::Node* row, const std::string& frameName, const engine::Point& anchor,
                      const engine::Point& at, float scale) {
    return placed(row, engine::Sprite::createWithSpriteFrameName(frameName), anchor, at, scale);
}

QZLabelBMFont* bitmapText(engine::Node* row, const std::string& text, float lineWidth,
                          const engine::Point& anchor, const engine::Point& at, float scale) {
    return placed(row, QZLabelBMFont::create(text, hub::kBitmapFont, lineWidth), anchor, at, scale);
}

engine::Sprite* addLock(engine::Node* row) {
    return picture(row, "road_locked.png", engine::Point(0.5f, 0), engine::Point(355, 5));
}

// The anchor is the top centre and y equals kRowHeight, so the arrow's tip area ends at the row's
// upper edge.
engine::Sprite* addArrow(engine::Node* row, int tag) {
    engine::Sprite* arrow = frame(row, "road_arrow_1.png", engine::Point(0.5f, 1), engine::Point(360, 240));
    arrow->setTag(tag);
    animateArrow(arrow);
    return arrow;
}

void animateArrow(engine::Node* arrow) {
    // cellAt passes on the result of its tag search, which is null for a row without an arrow.
    if (!arrow) return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> pictures;
    for (const char* name : {"road_arrow_1.png", "road_arrow_2.png", "road_arrow_3.png"})
        pictures.push_back(frames->spriteFrameByName(name));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(pictures, kArrowSeconds);
    // Clears the earlier loop first, so repeated calls on a kept arrow never stack animations. Any
    // other action on the node is stopped as well.
    arrow->stopAllActions();
    arrow->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// A kept cell is returned without calling `build`, so data that changed since then does not show
// until its entry leaves the cache.
ui::TableViewCell* cellAt(CellCache& cells, unsigned int idx, bool last, int containerTag, int arrowTag,
                          const std::function<ui::TableViewCell*(unsigned int)>& build) {
    auto cached = cells.find(idx);
    if (cached != cells.end()) {
        ui::TableViewCell* cell = cached->second.get();
        if (!last) {
            engine::Node* container = cell->getChildByTag(containerTag);
            if (container) animateArrow(container->getChildByTag(arrowTag));
        }
        return cell;
    }
    ui::TableViewCell* cell = build(idx);
    // The cache's RefPtr keeps the cell alive while the table is not showing it. `build` must
    // deliver a cell, because a later request uses the kept pointer directly.
    cells[idx] = cell;
    return cell;
}

}  // namespace roadrow
