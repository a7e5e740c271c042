/*
 * Keeps an ordered vector of items alongside the inner container's children and stacks them along
 * the scroll axis. Each mutator changes the vector and the container, then calls refreshView(),
 * which measures the items, resizes the container and positions everything. Other code can detach
 * an item from the container directly, so readers and mutators that depend on indices run prune()
 * first to drop stale entries.
 */
#include "platform/ui/ListView.h"

#include <algorithm>

namespace ui {

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(ScrollDirection::Vertical);
    return true;
}

// An item counts as listed only while its parent is the inner container. This is const, with
// items_ mutable, so that the getters can call it. It does not lay anything out: the gap left by a
// detached item closes at the next refreshView().
void ListView::prune() const {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [this](const engine::RefPtr<Widget>& item) {
                                    return item->getParent() != getInnerContainer();
                                }),
                 items_.end());
}

std::vector<Widget*> ListView::getItems() const {
    prune();
    std::vector<Widget*> out;
    for (const auto& item : items_) out.push_back(item.get());
    return out;
}

size_t ListView::getItemCount() const {
    prune();
    return items_.size();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, getItemCount()); }

void ListView::insertCustomItem(Widget* item, size_t index) {
    // An item already in the list stays where it is, neither duplicated nor moved. getIndex() also
    // prunes, so the index is clamped below against live entries only.
    if (!item || getIndex(item) >= 0) return;
    // No cleanup here, because the item is changing parents and not being discarded.
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    if (index > items_.size()) index = items_.size();
    // The item needs its new parent before refreshView() runs, or prune() would drop the fresh
    // entry again.
    getInnerContainer()->addChild(item);
    items_.insert(items_.begin() + static_cast<long>(index), engine::RefPtr<Widget>(item));
    refreshView();
}

void ListView::removeItem(size_t index) {
    prune();
    if (index >= items_.size()) return;
    // This reference keeps the item alive after its vector entry is erased, so the pointer passed
    // to removeChild() is still valid.
    engine::RefPtr<Widget> item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    getInnerContainer()->removeChild(item.get(), true);
    refreshView();
}

void ListView::removeLastItem() {
    prune();
    // The emptiness check matters because size() is unsigned: 0 - 1 would wrap to a huge index.
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    items_.clear();
    // This empties the whole inner container, including children added through addChild() that
    // were never list items.
    getInnerContainer()->removeAllChildrenWithCleanup(true);
    refreshView();
}

// Overridden so that removal through the general node interface also updates items_. A child that
// is not a list item goes straight to the base class and causes no new layout.
void ListView::removeChild(engine::Node* child, bool cleanup) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [child](const engine::RefPtr<Widget>& item) { return item.get() == child; });
    if (it != items_.end()) {
        engine::RefPtr<Widget> keep = *it;
        items_.erase(it);
        ScrollView::removeChild(child, cleanup);
        refreshView();
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    items_.clear();
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    refreshView();
}

Widget* ListView::getItem(size_t index) const {
    prune();
    return index < items_.size() ? items_[index].get() : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    prune();
    auto it = std::find_if(items_.begin(), items_.end(),
                           [item](const engine::RefPtr<Widget>& entry) { return entry.get() == item; });
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(ListViewGravity gravity) {
    gravity_ = gravity;
    refreshView();
}

void ListView::refreshView() {
    prune();
    // Anything but Horizontal is stacked vertically, including None and Both.
    bool vertical = getDirection() != ScrollDirection::Horizontal;
    // Items' extents, scale included.
    std::vector<engine::Size> sizes;
    float total = 0;
    for (const auto& entry : items_) {
        Widget* item = entry.get();
        const engine::Size& s = item->getContentSize();
        // A mirrored item has a negative scale but still takes up positive room, hence the
        // absolute values.
        engine::Size scaled(s.width * std::abs(item->getScaleX()), s.height * std::abs(item->getScaleY()));
        sizes.push_back(scaled);
        total += vertical ? scaled.height : scaled.width;
    }
    // Margins go only between items: three items 50 high with a margin of 10 need 50 * 3 + 10 * 2
    // = 170. The check keeps size() - 1 from wrapping on an empty list.
    if (!items_.empty()) total += margin_ * static_cast<float>(items_.size() - 1);
    const engine::Size& view = getContentSize();
    setInnerContainerSize(vertical ? engine::Size(view.width, total) : engine::Size(total, view.height));
    // Read back after the call because the container is never smaller than the view. With a total
    // of 170 in a view 300 high, inner.height is 300, so the three items above get lower edges at
    // 250, 190 and 130, and a short list hangs from the top.
    const engine::Size& inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0;  // top edge (vertical) or left edge (horizontal)
    for (size_t i = 0; i < items_.size(); ++i) {
        Widget* item = items_[i].get();
        const engine::Size& s = sizes[i];
        const engine::Point& a = item->getAnchorPoint();
        float x, y;  // the item's lower-left corner
        if (vertical) {
            y = cursor - s.height;
            cursor = y - margin_;
            // A gravity meant for the other axis falls to the default: the left edge here, the
            // bottom edge in a horizontal list.
            switch (gravity_) {
                case ListViewGravity::Right:
                    x = inner.width - s.width;
                    break;
                case ListViewGravity::CenterHorizontal:
                    x = (inner.width - s.width) / 2;
                    break;
                default:
                    x = 0;
                    break;
            }
        } else {
            x = cursor;
            cursor = x + s.width + margin_;
            switch (gravity_) {
                case ListViewGravity::Top:
                    y = inner.height - s.height;
                    break;
                case ListViewGravity::CenterVertical:
                    y = (inner.height - s.height) / 2;
                    break;
                default:
                    y = 0;
                    break;
            }
        }
        // setPosition() places the anchor point, so the corner is shifted by the anchor's share of
        // the scaled size. An item 80 wide with anchor x 0.5 and its corner at 0 is placed at 40.
        if (item->isIgnoreAnchorPointForPosition()) {
            item->setPosition(x, y);
        } else {
            item->setPosition(x + a.x * s.width, y + a.y * s.height);
        }
    }
}

}  // namespace ui
