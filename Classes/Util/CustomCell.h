#pragma once
// The plain table cell every list screen uses (the shop lists, the player pickers of the development
// pages, the friends list). It is a table-view cell with nothing of its own: no fields, no behaviour,
// nothing drawn by itself (its children draw themselves), and it goes with the node tree. A list
// makes one when its table has none to reuse (`ui::TableView::dequeueCell()`), adds the row's fixed
// children to it once and refills them, found by tag, for every row the table asks for:
//
//   ui::TableViewCell* Page::tableCellAtIndex(ui::TableView* table, unsigned int idx) {
//       ui::TableViewCell* cell = table->dequeueCell();
//       if (!cell) {
//           cell = CustomCell::create();
//           cell->addChild(engine::LabelTTF::create("", "fonts/font.ttf", 30), 1, kNameTag);
//       }
//       static_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))->setString(names[idx]);
//       return cell;
//   }
#include "platform/ui/TableView.h"

class CustomCell : public ui::TableViewCell {
public:
    ENGINE_CREATE_FUNC(CustomCell)
    const char* getTypeName() const override;

protected:
    CustomCell() = default;
};
