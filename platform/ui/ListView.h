#pragma once
// A vertical (or horizontal) list of widget items in the order they were put in, laid out with a
// margin between them from the top (or the left) of the inner container, which grows with the items.
// Items are children of the inner container; the list keeps them in order. Every change lays the
// items out again at once (refreshView() does it on demand).
#include <vector>

#include "platform/ui/ScrollView.h"

namespace ui {

// Where items narrower than a vertical list (lower than a horizontal one) stand across it.
enum class ListViewGravity {
    Left = 0,
    Right = 1,
    CenterHorizontal = 2,
    Top = 3,
    Bottom = 4,
    CenterVertical = 5
};

class ListView : public ScrollView {
public:
    ENGINE_CREATE_FUNC(ListView)
    bool init() override;

    void pushBackCustomItem(Widget* item);
    // Inserts before the item at `index` (0 is the front; an index past the end appends).
    void insertCustomItem(Widget* item, size_t index);
    // Removing an index that does not exist does nothing.
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(size_t index) const;
    // The items in order (an item taken out of the list by other means is no longer one).
    std::vector<Widget*> getItems() const;
    size_t getItemCount() const;
    // Index of the item, or -1.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(ListViewGravity gravity);
    ListViewGravity getGravity() const { return gravity_; }

    void refreshView();
    void requestRefreshView() { refreshView(); }

    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const char* getTypeName() const override { return "ListView"; }

protected:
    ListView() = default;

private:
    // Drops items that were removed from the inner container behind the list's back.
    void prune() const;
    mutable std::vector<engine::RefPtr<Widget>> items_;
    float margin_ = 0;
    ListViewGravity gravity_ = ListViewGravity::Left;
};

}  // namespace ui
