/*
 * Builds small scenes with known tags, sizes and priorities, then checks what the view functions
 * report about them. The functions read the scene that is running, so a test builds its tree,
 * calls driver.run and only then asks. Two tests cover the listing, its paths and its JSON form.
 * The other two cover touch, where touchTargetAt only predicts and driver.tapAt sends a real tap
 * to compare with. Entries are a snapshot, so they are taken again after the tree changes.
 */
#include "platform/engine/NodeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "tests/support/ScreenDriver.h"

using namespace engine;
using testsupport::ScreenDriver;

namespace {

// The anchor stays at the Node default of (0, 0), so x and y give the lower left corner.
Node* box(float x, float y, float w, float h, int tag) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setPosition(x, y);
    n->setTag(tag);
    return n;
}

std::vector<std::string> paths(const std::vector<NodeEntry>& entries) {
    std::vector<std::string> out;
    for (const NodeEntry& e : entries) out.push_back(e.path);
    return out;
}

// A full-window layer that claims every touch at a priority and says so to the hit test.
class Blocker : public LayerColor {
public:
    ENGINE_CREATE_FUNC(Blocker)
    int began = 0;
    // Counts deliveries only, so a test can tell a real tap from a mere query.
    bool touchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    // Ignores the point, so the blocker names itself even for a touch outside its own box.
    Node* touchTargetAt(const Point&) override { return this; }
};

}  // namespace

TEST(NodeView, ListsVisibleNodesInDrawingOrderWithTagPaths) {
    ScreenDriver driver;
    Scene* scene = Scene::create();
    Node* panel = box(0, 0, 100, 100, 3);
    scene->addChild(panel);
    panel->addChild(box(0, 0, 1, 1, 7), 0);
    // A negative z puts this child ahead of its parent in the list: 3/5 comes before 3, while z 0
    // and 2 follow it.
    panel->addChild(box(0, 0, 1, 1, 5), -1);
    panel->addChild(box(0, 0, 1, 1, 9), 2);
    // Second sibling with tag 9. Both would be 3/9, so the later one in the list gets #2 and the
    // first stays bare.
    panel->addChild(box(0, 0, 1, 1, 9), 2);
    Node* hidden = box(0, 0, 1, 1, 11);
    // Tag 12 is visible by its own flag, but the hidden parent keeps both out of the list.
    hidden->addChild(box(0, 0, 1, 1, 12));
    hidden->setVisible(false);
    panel->addChild(hidden);
    // A node without a tag shows as -1, and its two untagged children are told apart by #2 just as
    // tagged ones are.
    Node* untagged = Node::create();
    scene->addChild(untagged, 1);
    untagged->addChild(Node::create());
    untagged->addChild(Node::create());
    driver.run(scene);

    const std::vector<NodeEntry> entries = viewRunningScene();
    EXPECT_EQ(paths(entries),
              (std::vector<std::string>{"3/5", "3", "3/7", "3/9", "3/9#2", "-1", "-1/-1", "-1/-1#2"}));
    for (const NodeEntry& e : entries) {
        EXPECT_EQ(findByPath(scene, e.path), e.node) << e.path;
        EXPECT_EQ(e.kind, "Node");
    }
    // A bare path is what getChildByTag follows, so a `tap tag` line takes it unchanged.
    EXPECT_EQ(findByPath(scene, "3/9"), panel->getChildByTag(9));
    EXPECT_EQ(tagPath(scene, scene), "");
    EXPECT_EQ(tagPath(panel, panel->getChildByTag(7)), "7");
    // untagged is a sibling of panel, not below it. The empty string thus stands both for the root
    // itself and for a node outside it.
    EXPECT_EQ(tagPath(panel, untagged), "");
    // Refused are empty steps, non-numbers, a count that is missing, zero, signed or above the two
    // siblings there are, an absent tag, and a tag too large for a 32-bit int. The answer is null,
    // not the nearest match.
    for (const char* bad : {"", "3/", "/3", "x", "3#0", "3#-1", "3#+1", "3#", "3/9#3", "99", "3//7",
                            "3/99999999999"}) {
        EXPECT_EQ(findByPath(scene, bad), nullptr) << bad;
    }
    EXPECT_TRUE(viewNodes(nullptr).empty());
}

TEST(NodeView, EntriesCarryKindTextPictureAndDesignBox) {
    ScreenDriver driver;
    Scene* scene = Scene::create();
    Node* holder = box(100, 200, 300, 400, 1);
    // A child's x maps to 100 + 0.5 * x and its y to 200 + 0.5 * y, so the label at (10, 20) has
    // its corner at (105, 210) and half its own width.
    holder->setScale(0.5f);
    holder->setAnchorPoint(Point(0, 0));
    scene->addChild(holder);
    LabelTTF* label = LabelTTF::create("积分榜", "", 20);
    label->setTag(2);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(10, 20);
    holder->addChild(label);
    Sprite* sprite = Sprite::create("beauty.png");
    sprite->setTag(3);
    holder->addChild(sprite);
    driver.run(scene);

    const std::vector<NodeEntry> entries = viewRunningScene();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].kind, "LabelTTF");
    EXPECT_EQ(entries[1].text, "积分榜");
    EXPECT_EQ(entries[1].picture, "");
    EXPECT_FLOAT_EQ(entries[1].box.minX(), 105);
    EXPECT_FLOAT_EQ(entries[1].box.minY(), 210);
    EXPECT_FLOAT_EQ(entries[1].box.size.width, label->getContentSize().width / 2);
    EXPECT_EQ(entries[2].kind, "Sprite");
    EXPECT_EQ(entries[2].picture, "beauty.png");

    const Json::Value json = toJson(entries);
    ASSERT_TRUE(json.isArray());
    ASSERT_EQ(json.size(), 3u);
    const Json::Value& first = json[0];
    // jsoncpp keeps member names sorted, so this compares the whole set of keys; an extra or
    // missing one fails.
    EXPECT_EQ(first.getMemberNames(), (std::vector<std::string>{"box", "kind", "path", "picture", "text", "touch"}));
    EXPECT_EQ(first["path"].asString(), "1");
    // A node without text or picture keeps the keys but gives null, not an empty string.
    EXPECT_TRUE(first["text"].isNull());
    EXPECT_TRUE(first["picture"].isNull());
    EXPECT_FALSE(first["touch"].asBool());
    // The JSON box is two corners, not origin and size: 100 + 300 * 0.5 = 250 and 200 + 400 * 0.5
    // = 400.
    ASSERT_EQ(first["box"].size(), 4u);
    EXPECT_DOUBLE_EQ(first["box"][0].asDouble(), 100);
    EXPECT_DOUBLE_EQ(first["box"][1].asDouble(), 200);
    EXPECT_DOUBLE_EQ(first["box"][2].asDouble(), 250);
    EXPECT_DOUBLE_EQ(first["box"][3].asDouble(), 400);
    EXPECT_EQ(json[1]["text"].asString(), "积分榜");
    EXPECT_EQ(json[2]["picture"].asString(), "beauty.png");

    // The text form parses back to the same array, one entry a line, the Chinese text kept as is.
    const std::string text = toJsonText(entries);
    Json::Value parsed;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(text);
    ASSERT_TRUE(Json::parseFromStream(reader, in, &parsed, &errors)) << errors;
    EXPECT_EQ(parsed, json);
    EXPECT_NE(text.find("积分榜"), std::string::npos);
    // Three entries and a line for each bracket make five newlines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
    EXPECT_EQ(toJsonText({}), "[]\n");
}

// The hit test names the node a real tap reaches: every case is checked against what a tap through
// the dispatcher then does.
TEST(NodeView, HitTestFollowsTheDispatcher) {
    ScreenDriver driver;
    Scene* scene = Scene::create();
    std::vector<std::string> fired;
    auto item = [&](const char* name, float x, float y) {
        // name is copied because the parameter is gone by the time of a tap; fired is shared with
        // check below.
        MenuItem* i = MenuItem::create([&fired, name](Ref*) { fired.push_back(name); });
        i->setContentSize(Size(100, 100));
        // Menu items are centred on their position, so the one at (100, 100) covers 50 to 150 both
        // ways.
        i->setPosition(x, y);
        return i;
    };
    MenuItem* left = item("left", 100, 100);
    MenuItem* right = item("right", 300, 100);
    MenuItem* off = item("off", 500, 100);
    off->setEnabled(false);
    Menu* menu = Menu::create(left, right, off);
    menu->setPosition(0, 0);
    scene->addChild(menu, 0, 1);
    // A button over the right item (widgets and menus both default to 0 and -128 priorities).
    ui::Button* button = ui::Button::create();
    button->setContentSize(Size(100, 100));
    button->setPosition(Point(300, 100));
    button->addClickListener([&](ui::Widget*) { fired.push_back("button"); });
    ui::Layout* layout = ui::Layout::create();
    // The layout spans all the points tapped below, yet (100, 100) must still reach the left item:
    // only the button's area is claimed.
    layout->setContentSize(Size(720, 1200));
    layout->addChild(button);
    layout->setTouchEnabled(true);
    // Lower priorities are asked first, so -200 puts the layout ahead of the menu at -128.
    layout->setTouchPriority(-200);
    scene->addChild(layout, 1, 2);
    driver.run(scene);

    struct Case {
        Point at;
        Node* target;
        const char* fires;
    };
    auto check = [&](const std::vector<Case>& cases, const char* when) {
        for (const Case& c : cases) {
            EXPECT_EQ(touchTargetAt(c.at), c.target) << when << " at " << c.at.x << "," << c.at.y;
            // Emptied before each tap, so a case sees only its own. Comparing whole lists also
            // fails when two handlers run for one touch.
            fired.clear();
            driver.tapAt(c.at);
            EXPECT_EQ(fired, c.fires ? std::vector<std::string>{c.fires} : std::vector<std::string>{})
                << when << " at " << c.at.x << "," << c.at.y;
        }
    };
    check({{Point(100, 100), left, "left"},
           {Point(300, 100), button, "button"},
           {Point(500, 100), nullptr, nullptr},
           {Point(100, 600), nullptr, nullptr}},
          "open");

    // The claims under the button: the menu would take the right item, but the button swallows first.
    const std::vector<TouchClaim> claims = touchClaimsAt(Point(300, 100));
    // Claims are listed in the order they are asked. One behind a swallowing claim stays in the
    // list with reached false.
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].node, button);
    EXPECT_TRUE(claims[0].swallows);
    EXPECT_TRUE(claims[0].reached);
    EXPECT_EQ(claims[1].node, right);
    EXPECT_FALSE(claims[1].reached);

    // A non-swallowing widget root lets the menu have the touch too.
    layout->setSwallowTouches(false);
    // The swallow flag is changed first, so touch is enabled afresh with swallowing already off.
    layout->setTouchEnabled(false);
    layout->setTouchEnabled(true);
    const std::vector<TouchClaim> shared = touchClaimsAt(Point(300, 100));
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_TRUE(shared[1].reached);
    // Both claims are reached now, but the target is still the first of them.
    EXPECT_EQ(touchTargetAt(Point(300, 100)), button);

    // A blocker over everything takes every touch; hidden, it takes none.
    Blocker* blocker = Blocker::create();
    blocker->setTouchPriority(-300);
    blocker->setTouchEnabled(true);
    scene->addChild(blocker, 5, 3);
    check({{Point(100, 100), blocker, nullptr}, {Point(300, 100), blocker, nullptr}}, "blocked");
    // Both points were asked about and tapped. A count of 2, not 4, shows that the hit test does
    // not call touchBegan.
    EXPECT_EQ(blocker->began, 2);
    blocker->removeFromParent();
    layout->setVisible(false);
    menu->setEnabled(false);
    check({{Point(100, 100), nullptr, nullptr}, {Point(300, 100), nullptr, nullptr}}, "hidden");
    menu->setEnabled(true);
    // The layout is still hidden, so the point the button held before falls to the right item.
    check({{Point(300, 100), right, "right"}}, "menu back");
}

TEST(NodeView, TouchMarksTheNodeATapAtItsCentreReaches) {
    ScreenDriver driver;
    Scene* scene = Scene::create();
    MenuItem* under = MenuItem::create([](Ref*) {});
    under->setContentSize(Size(100, 100));
    under->setPosition(100, 100);
    MenuItem* open = MenuItem::create([](Ref*) {});
    open->setContentSize(Size(100, 100));
    open->setPosition(400, 100);
    Menu* menu = Menu::create(under, open);
    menu->setPosition(0, 0);
    scene->addChild(menu, 0, 1);
    Blocker* page = Blocker::create();
    // The page ends at (300, 300), so the item at (400, 100) lies outside it and is covered only
    // because the blocker answers for any point.
    page->initWithColor(Color4B(0, 0, 0, 255), 300, 300);
    page->setTouchEnabled(true);
    page->setTouchPriority(-300);
    scene->addChild(page, 1, 2);
    driver.run(scene);

    // The blocker claims everywhere it is asked (it says so itself); the item under it is covered.
    std::vector<NodeEntry> entries = viewRunningScene();
    ASSERT_EQ(paths(entries), (std::vector<std::string>{"1", "1/-1", "1/-1#2", "2"}));
    // A node is marked only when it is itself the target at its centre. Here the page is the
    // target at all four centres, so only its own entry is marked.
    EXPECT_FALSE(entries[0].touch);
    EXPECT_FALSE(entries[1].touch);
    EXPECT_FALSE(entries[2].touch);
    EXPECT_TRUE(entries[3].touch);
    page->removeFromParent();
    entries = viewRunningScene();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[1].touch);
    EXPECT_TRUE(entries[2].touch);
}
