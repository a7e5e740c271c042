/*
 * Draws small node trees into textures and checks chosen pixels. A tree usually goes through
 * drawn(), which clears a texture, visits the root and ends the drawing; expectPixels then reads
 * points whose y runs upwards from the bottom, while rows of an image run from the top. Probes at
 * half coordinates are pixel centres, often paired around an edge to pin it to one pixel. Test
 * pictures are written to the fixture's search path before the nodes that name them are created.
 * Later tests cover screenshots, saving to files and values out of range.
 */
#include "platform/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/render/TextPainter.h"
#include "platform/ui/UI.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/ScenePicture.h"

using namespace engine;
using namespace rendertest;

namespace {

using RenderTextureTest = RenderTest;

// A plain node at the origin, so a child's position is also its point in the texture.
Node* root() { return Node::create(); }

// Counts the pixels darker than mid grey inside and outside a texture-point rectangle.
struct DarkCount {
    int inside = 0, outside = 0;
};

DarkCount countDark(const render::RenderTexture& t, const Rect& box) {
    DarkCount n;
    for (int y = 0; y < t.getHeight(); ++y) {
        for (int x = 0; x < t.getWidth(); ++x) {
            Color4B c = t.pixelAtPoint(x + 0.5f, y + 0.5f);
            // One channel above 128 is enough to skip a pixel, so pure red or blue does not count
            // as dark. Alpha is not looked at: a cleared pixel (0, 0, 0, 0) would count, so
            // callers lay a white background first.
            if (c.r > 128 || c.g > 128 || c.b > 128) continue;
            bool in = box.containsPoint(Point(x + 0.5f, y + 0.5f));
            (in ? n.inside : n.outside)++;
        }
    }
    return n;
}

}  // namespace

TEST_F(RenderTextureTest, ColourLayerFillsItsAreaOnly) {
    Node* r = root();
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 100, 80);
    // Placed by its lower left corner: the layer covers x 50..150 and y 60..140.
    red->setPosition(50, 60);
    r->addChild(red);
    auto t = drawn(r, 200, 200);
    expectPixels(t, {
                        {100, 100, kRed},
                        {50.5f, 60.5f, kRed},
                        {149.5f, 139.5f, kRed},
                        {49.5f, 100, kNone},
                        {150.5f, 100, kNone},
                        {100, 140.5f, kNone},
                    });
    // Rows of the saved picture run from the top: the layer's top row is row 200 - 140.
    EXPECT_TRUE(near(t.getImage().at(100, 60), kRed));
    // Row 59 is the points y 140..141, just above the layer.
    EXPECT_TRUE(near(t.getImage().at(100, 59), kNone));
}

TEST_F(RenderTextureTest, OpacityBlendsAndPassesDownWidgetsOnly) {
    Node* r = root();
    r->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 300, 100));
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 100, 100);
    r->addChild(half);
    // A widget's opacity reaches what it holds...
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(100, 100));
    panel->setPosition(100, 0);
    // The child's alpha of 255 is scaled by 128 / 255, which should give the same mix as the
    // half-transparent layer.
    panel->setOpacity(128);
    panel->addChild(ui::Layout::createColorPanel(Color4B(255, 0, 0, 255), Size(100, 100)));
    r->addChild(panel);
    // ...a plain node's does not.
    Node* plain = Node::create();
    plain->setOpacity(128);
    plain->setPosition(200, 0);
    plain->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 100));
    r->addChild(plain);
    auto t = drawn(r, 300, 100);
    // Red at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127 in green and blue.
    expectPixels(t, {
                        {50, 50, Color4B(255, 127, 127, 255)},
                        {150, 50, Color4B(255, 127, 127, 255)},
                        {250, 50, kRed},
                    });
}

TEST_F(RenderTextureTest, LaterSiblingsAndHigherZCoverEarlierOnes) {
    Node* r = root();
    r->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 100));
    r->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 50, 100));  // later, same z: on top
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 100, 30);
    // Covers the bottom 30 points of both earlier layers, whose z is 0.
    r->addChild(green, 5);
    LayerColor* under = LayerColor::create(Color4B(255, 255, 0, 255), 100, 100);
    r->addChild(under, -1);  // added last but below everything
    // A child of negative z is drawn before its parent.
    LayerColor* parent = LayerColor::create(Color4B(255, 255, 255, 255), 20, 20);
    parent->setPosition(70, 60);
    // Covers x 70..110 and y 60..100, so it shows only where it reaches beyond the 20 x 20 parent.
    // Its -1 ranks it against the parent only: the pair as a whole is still drawn at z 6.
    parent->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 40, 40), -1);
    r->addChild(parent, 6);
    auto t = drawn(r, 120, 100);
    expectPixels(t, {
                        {25, 50, kBlue},
                        {75, 50, kRed},
                        {75, 10, kGreen},
                        {25, 10, kGreen},
                        {80, 70, kWhite},
                        {105, 90, Color4B(0, 0, 0, 255)},
                    });
    // Reordering brings the red layer to the top.
    r->reorderChild(r->getChildren().front() == under ? r->getChildren()[1] : r->getChildren()[0], 10);
    // The red layer was picked by whether `under` heads the child list, so the check holds with
    // the children in insertion order or in z order. At (25, 50) red now hides the blue that
    // covered it before.
    auto again = drawn(r, 120, 100);
    EXPECT_TRUE(near(again.pixelAtPoint(25, 50), kRed));
}

TEST_F(RenderTextureTest, HiddenNodesAndTheirSubtreesAreSkipped) {
    Node* r = root();
    LayerColor* hidden = LayerColor::create(Color4B(255, 0, 0, 255), 50, 50);
    // Visible itself, so its absence at (10, 10) shows that the hidden parent stops the walk. At
    // (40, 40) only the parent could show.
    hidden->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 20, 20));
    hidden->setVisible(false);
    r->addChild(hidden);
    auto t = drawn(r, 50, 50);
    EXPECT_TRUE(near(t.pixelAtPoint(10, 10), kNone));
    EXPECT_TRUE(near(t.pixelAtPoint(40, 40), kNone));
}

TEST_F(RenderTextureTest, BitmapFontLabelsDrawTheirGlyphsFromThePageTinted) {
    // A page of two glyphs: "A" a white block of 10 x 20 at (0, 0), "B" a white block of 6 x 20 at
    // (20, 0); lines are 24 high, "A" advances 12 and "B" 8.
    render::Image page(32, 24);
    // White glyphs take on the label's colour exactly, since tinting multiplies each channel.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) page.set(x, y, kWhite);
        for (int x = 20; x < 26; ++x) page.set(x, y, kWhite);
    }
    writePng("blocks.png", page);
    // The ids are the character codes of A and B. There is no entry for x, which is code 120.
    ASSERT_TRUE(FileUtils::getInstance()->writeFile(
        pictures + "blocks.fnt",
        "common lineHeight=24 base=20 scaleW=32 scaleH=24 pages=1\n"
        "page id=0 file=\"blocks.png\"\n"
        "char id=65 x=0 y=0 width=10 height=20 xoffset=0 yoffset=2 xadvance=12\n"
        "char id=66 x=20 y=0 width=6 height=20 xoffset=1 yoffset=2 xadvance=8\n"));
    Node* r = root();
    // "AxB" ("x" has no glyph) and, below it, "B" on a second line.
    LabelBMFont* label = LabelBMFont::create("AxB\nB", "blocks.fnt");
    label->setColor(Color3B(255, 0, 0));
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(10, 10);
    r->addChild(label);
    // Widest line: 12 for A, 0 for x and 8 for B make 20. Two lines of 24 make 48.
    ASSERT_EQ(label->getContentSize(), Size(20, 48));
    // The label covers y 10..58. The yoffset of 2 puts glyph tops at 56, and 20 rows end at 36. B
    // starts at 10 + 12 + 1 = 23. The second line begins 24 lower, at 34, so its glyph runs from
    // 32 to 12.
    auto t = drawn(r, 60, 70);
    // First line: top at y 58, glyphs from y 56 down to 36; "A" over x 10..20, "B" over x 23..29.
    expectPixels(t, {
                        {15, 46, kRed},
                        {10.5f, 55.5f, kRed},
                        {19.5f, 36.5f, kRed},
                        {21, 46, kNone},  // between the glyphs
                        {26, 46, kRed},
                        {30, 46, kNone},  // after "B": "x" took no room
                        {15, 57, kNone},  // above the glyphs, inside the line
                        {15, 35, kNone},
                        // Second line: "B" at the pen's start, x 11..17, y 32 down to 12.
                        {14, 22, kRed},
                        {5, 22, kNone},
                        {20, 22, kNone},
                    });
}

TEST_F(RenderTextureTest, TextsDrawDarkPixelsInsideTheirBoxOnly) {
    // A white box keeps the edit box's background out of the dark count.
    writePng("box.png", render::Image(30, 30, kWhite));
    const std::string text = "Brevinor 比赛 3:1";
    struct Case {
        const char* what;
        // A function rather than a node, so each node is created in its own turn of the loop.
        std::function<Node*()> make;
    };
    const Case cases[] = {
        {"LabelTTF",
         [&] {
             auto* l = LabelTTF::create(text, "fonts/font.ttf", 24);
             l->setColor(Color3B::black());
             return static_cast<Node*>(l);
         }},
        {"LabelBMFont",
         [&] {
             // The test writes no such .fnt file, yet the text must still appear.
             auto* l = LabelBMFont::create(text, "fonts/none.fnt");
             l->setColor(Color3B::black());
             return static_cast<Node*>(l);
         }},
        {"label widget",
         [&] {
             auto* l = ui::Label::create(text, "fonts/font.ttf", 24);
             l->setColor(Color3B::black());
             l->setAnchorPoint(Point(0.5f, 0.5f));
             return static_cast<Node*>(l);
         }},
        {"button title",
         [&] {
             auto* b = ui::Button::create("");
             b->setContentSize(Size(260, 50));
             b->setTitleText(text);
             b->setTitleFontName("fonts/font.ttf");
             b->setTitleFontSize(24);
             b->setTitleColor(Color3B::black());
             b->setAnchorPoint(Point(0.5f, 0.5f));
             return static_cast<Node*>(b);
         }},
        {"edit box",
         [&] {
             auto* e = ui::EditBox::create(Size(300, 50), "box.png");
             e->setFont("fonts/font.ttf", 24);
             e->setFontColor(Color3B::black());
             e->setText(text);
             e->setAnchorPoint(Point(0.5f, 0.5f));
             return static_cast<Node*>(e);
         }},
        {"edit box placeholder",
         [&] {
             auto* e = ui::EditBox::create(Size(300, 50), "box.png");
             e->setPlaceholderFont("fonts/font.ttf", 24);
             // 40 is below the limit of 128 in countDark, so the grey text counts as dark.
             e->setPlaceholderFontColor(Color3B(40, 40, 40));
             e->setPlaceHolder(text);
             e->setAnchorPoint(Point(0.5f, 0.5f));
             return static_cast<Node*>(e);
         }},
        {"rich text",
         [&] {
             auto* rt = ui::RichText::create();
             rt->pushBackElement(
                 ui::RichElementText::create(1, Color3B(0, 0, 0), 255, "Brevinor ", "fonts/font.ttf", 24));
             // Blue 128 is exactly at countDark's limit and still counts, since only values above
             // it are skipped.
             rt->pushBackElement(ui::RichElementText::create(2, Color3B(0, 0, 128), 255, "比赛 3:1", "", 24));
             rt->setAnchorPoint(Point(0.5f, 0.5f));
             return static_cast<Node*>(rt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* r = root();
        r->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 400, 200));
        Node* node = c.make();
        node->setPosition(200, 100);
        r->addChild(node);
        auto t = drawn(r, 400, 200);
        Rect box = node->boundingBox();
        ASSERT_GT(box.size.width, 0);
        // Glyphs may reach a little beyond the box, so 6 points are allowed on each side: 12 more
        // in width and height.
        Rect grown(box.minX() - 6, box.minY() - 6, box.size.width + 12, box.size.height + 12);
        DarkCount n = countDark(t, grown);
        // A low floor: it shows that text was drawn, not what it looks like.
        EXPECT_GT(n.inside, 40) << "box " << box.minX() << "," << box.minY() << " " << box.size.width << "x"
                                << box.size.height;
        EXPECT_EQ(n.outside, 0);
        // Nothing dark in the centre-line gap far to the left of the text.
        EXPECT_TRUE(near(t.pixelAtPoint(5, 100), kWhite));
    }
}

TEST_F(RenderTextureTest, TextUsesTheGameFontWhenItExists) {
    // With the fallback gone, only a found game font can draw.
    std::ifstream in(render::kFallbackFontPath, std::ios::binary);
    ASSERT_TRUE(in) << "fonts-wqy-microhei is not installed";
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::create_directories(pictures + "fonts");
    ASSERT_TRUE(FileUtils::getInstance()->writeFile(pictures + "fonts/game.ttf", font));
    render::TextPainter::getInstance()->setFallbackFont("/nonexistent/font.ttf");
    // The painter is one shared object, so its fallback must not stay at the missing file for
    // later tests. A destructor sets it again however the test body is left.
    struct Restore {
        ~Restore() { render::TextPainter::getInstance()->setFallbackFont(""); }
    } restore;

    auto dark = [&](const std::string& fontName) {
        Node* r = root();
        r->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 300, 100));
        auto* l = LabelTTF::create("比赛 Brevinor", fontName, 24);
        l->setColor(Color3B::black());
        l->setPosition(150, 50);
        r->addChild(l);
        return countDark(drawn(r, 300, 100), Rect(0, 0, 300, 100)).inside;
    };
    // Capture starts before the drawing, so the message about the font is not missed.
    testsupport::LogCapture log;
    EXPECT_GT(dark("fonts/game.ttf"), 40);
    // Zero shows that no third font steps in when both the named file and the fallback are
    // missing.
    EXPECT_EQ(dark("fonts/missing.ttf"), 0);
    EXPECT_TRUE(log.contains("fallback font"));
}

TEST_F(RenderTextureTest, MissingPictureDrawsAnOutlinedPlaceholderOfTheNodesSize) {
    Node* r = root();
    r->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 400, 200));
    Sprite* sprite = Sprite::create("pictures/none.png");  // 64 x 64 placeholder size
    sprite->setPosition(100, 100);
    r->addChild(sprite);
    ui::ImageView* image = ui::ImageView::create("pictures/none-either.png");
    // The widget has a size of its own, so the placeholder must be 120 x 40 here, not 64 x 64.
    image->setContentSize(Size(120, 40));
    image->setPosition(Point(300, 100));
    r->addChild(image);
    auto t = drawn(r, 400, 200);
    struct Box {
        float x0, y0, x1, y1;
    };
    // Both nodes are centred on their positions: 100 - 32 = 68 to 132 for the sprite, 300 - 60 =
    // 240 to 360 and 100 - 20 = 80 to 120 for the image view.
    for (Box b : {Box{68, 68, 132, 132}, Box{240, 80, 360, 120}}) {
        SCOPED_TRACE(b.x0);
        float mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
        // The outline on all four edges...
        expectPixels(t, {
                            {b.x0 + 0.5f, my, render::kPlaceholderOutline},
                            {b.x1 - 0.5f, my, render::kPlaceholderOutline},
                            {mx, b.y0 + 0.5f, render::kPlaceholderOutline},
                            {mx, b.y1 - 0.5f, render::kPlaceholderOutline},
                        });
        // ...nothing just outside...
        expectPixels(t, {
                            {b.x0 - 0.5f, my, kWhite},
                            {b.x1 + 0.5f, my, kWhite},
                            {mx, b.y0 - 0.5f, kWhite},
                            {mx, b.y1 + 0.5f, kWhite},
                        });
        // ...a grey box inside, and the picture's name in its middle.
        Color4B inside = t.pixelAtPoint(b.x0 + 4, b.y0 + 4);
        // Taken 4 points in from the corner, clear of the outline and the centred name. Below 255
        // it is darker than the background, and equal red and blue fit a grey.
        EXPECT_LT(inside.r, 255);
        EXPECT_EQ(inside.r, inside.b);
        // Two points less on each side keep the outline out of the count, so the dark pixels left
        // are from the name.
        EXPECT_GT(countDark(t, Rect(b.x0 + 2, b.y0 + 2, b.x1 - b.x0 - 4, b.y1 - b.y0 - 4)).inside, 5);
    }
}

TEST_F(RenderTextureTest, PngSpriteDrawsItsPixelsWhereTheSpriteIs) {
    writePng("quad.png", quadrants(20, 10));
    Node* r = root();
    Sprite* s = Sprite::create("quad.png");
    ASSERT_FALSE(s->isMissing());
    s->setPosition(50, 50);
    s->setScale(2);  // 40 x 20 over x 30..70, y 40..60
    r->addChild(s);
    // The first rows of quadrants() are the top of the picture, so red and green must land at the
    // higher y.
    auto t = drawn(r, 100, 100);
    expectPixels(t, {
                        {35, 55, kRed},
                        {65, 55, kGreen},
                        {35, 45, kBlue},
                        {65, 45, kYellow},
                        {30.5f, 40.5f, kBlue},
                        {69.5f, 59.5f, kGreen},
                        {29.5f, 50, kNone},
                        {50, 60.5f, kNone},
                    });

    // Tint, flip and the anchor move it as the engine says.
    s->setColor(Color3B(255, 0, 0));
    s->setFlipX(true);
    s->setAnchorPoint(Point(0, 0));  // now over x 50..90, y 50..70
    // The flip swaps left and right, so the top row is now green, then red. The tint multiplies
    // channels: green (0, 255, 0) times (255, 0, 0) is black, while yellow keeps its red.
    auto t2 = drawn(r, 100, 100);
    expectPixels(t2, {
                         {55, 65, Color4B(0, 0, 0, 255)},  // green tinted red
                         {85, 65, kRed},
                         {85, 55, Color4B(0, 0, 0, 255)},  // blue tinted red
                         {55, 55, kRed},                   // yellow tinted red
                         {45, 55, kNone},
                     });
}

TEST_F(RenderTextureTest, SpriteTurnedByNinetyDegreesLandsExactly) {
    writePng("quad.png", quadrants(20, 10));
    Node* r = root();
    Sprite* s = Sprite::create("quad.png");
    s->setPosition(50, 50);
    s->setScale(2);
    s->setRotation(90);  // clockwise: now 20 wide and 40 high, over x 40..60, y 30..70
    r->addChild(s);
    // A clockwise quarter turn takes the top left corner to the top right, so red goes to (55, 65)
    // and green, once top right, to (55, 35).
    auto t = drawn(r, 100, 100);
    expectPixels(t, {
                        {55, 65, kRed},
                        {55, 35, kGreen},
                        {45, 65, kBlue},
                        {45, 35, kYellow},
                    });
    // Every row is checked on both sides: columns 40 and 59 drawn, 39 and 60 empty, so a rounding
    // error can neither leave a gap nor widen the sprite unnoticed.
    for (int y = 30; y < 70; ++y) {
        ASSERT_NE(t.pixelAtPoint(40.5f, y + 0.5f).a, 0) << y;
        ASSERT_NE(t.pixelAtPoint(59.5f, y + 0.5f).a, 0) << y;
        ASSERT_EQ(t.pixelAtPoint(39.5f, y + 0.5f).a, 0) << y;
        ASSERT_EQ(t.pixelAtPoint(60.5f, y + 0.5f).a, 0) << y;
    }
    EXPECT_EQ(t.pixelAtPoint(50, 29.5f).a, 0);
    EXPECT_EQ(t.pixelAtPoint(50, 70.5f).a, 0);
    EXPECT_NE(t.pixelAtPoint(50, 30.5f).a, 0);
    EXPECT_NE(t.pixelAtPoint(50, 69.5f).a, 0);

    // Any other angle is drawn by the inverse mapping: 45 degrees leaves the corners of the old box empty.
    s->setRotation(45);
    auto t45 = drawn(r, 100, 100);
    EXPECT_NE(t45.pixelAtPoint(50, 50).a, 0);
    // From the centre this is (-18, -8). Along the turned short axis that is (-18 - 8) * 0.707,
    // about -18, beyond the half height of 10.
    EXPECT_EQ(t45.pixelAtPoint(32, 42).a, 0);
    // From the centre this is (10, -10), about 14 along the turned long axis, whose half length is
    // 20, so it lies inside.
    EXPECT_NE(t45.pixelAtPoint(60, 40).a, 0);
}

TEST_F(RenderTextureTest, SheetFramesDrawTheirRectangleIncludingRotatedOnes) {
    // A 30 x 30 sheet: frame "plain" is the red/blue block at (0, 0, 10, 4); frame "turned" is a 20 x 10
    // picture (left half red, right half blue) stored turned clockwise at (10, 5): 10 wide, 20 high,
    // red on top.
    render::Image sheet(30, 30, Color4B(0, 255, 0, 255));
    // The rest of the sheet is green, so a pixel read from outside a frame shows up as a wrong
    // colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) sheet.set(x, y, x < 5 ? kRed : kBlue);
    for (int y = 5; y < 25; ++y)
        for (int x = 10; x < 20; ++x) sheet.set(x, y, y < 15 ? kRed : kBlue);
    writePng("sheet.png", sheet);
    auto* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFrame(SpriteFrame::create("sheet.png", Rect(0, 0, 10, 4)), "plain");
    // The rectangle takes the picture's unturned size, 20 x 10, though it fills 10 x 20 pixels of
    // the sheet. Drawing has to turn it back, which brings the red top to the left.
    cache->addSpriteFrame(SpriteFrame::create("sheet.png", Rect(10, 5, 20, 10), true, Point(), Size(20, 10)),
                          "turned");
    // A trimmed frame: the 10 x 4 block inside a 20 x 8 original, moved by (2, 1) from its centre.
    cache->addSpriteFrame(
        SpriteFrame::create("sheet.png", Rect(0, 0, 10, 4), false, Point(2, 1), Size(20, 8)), "trimmed");

    Node* r = root();
    Sprite* plain = Sprite::createWithSpriteFrameName("plain");
    plain->setAnchorPoint(Point(0, 0));
    plain->setPosition(0, 0);
    r->addChild(plain);
    Sprite* turned = Sprite::createWithSpriteFrameName("turned");
    ASSERT_TRUE(turned->isTextureRectRotated());
    turned->setAnchorPoint(Point(0, 0));
    turned->setPosition(0, 20);
    r->addChild(turned);
    // Plist makes the name a key of the frame cache instead of a file name.
    ui::ImageView* widget = ui::ImageView::create("turned", ui::TextureResType::Plist);
    widget->setAnchorPoint(Point(0, 0));
    widget->setPosition(Point(0, 40));
    r->addChild(widget);
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed");
    // The size is that of the untrimmed original, so trimming does not change the layout.
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 8));
    trimmed->setAnchorPoint(Point(0, 0));
    // The original's centre is (20 + 10, 4) = (30, 4); moved by (2, 1) it is (32, 5), and a 10 x 4
    // block around that gives x 27..37, y 3..7.
    trimmed->setPosition(20, 0);  // the block over x 27..37, y 3..7
    r->addChild(trimmed);
    auto t = drawn(r, 40, 60);
    expectPixels(t, {
                        {27.5f, 3.5f, kRed},
                        {36.5f, 6.5f, kBlue},
                        {26.5f, 5, kNone},
                        {37.5f, 5, kNone},
                        {30, 2.5f, kNone},
                        {30, 7.5f, kNone},
                        {2, 2, kRed},
                        {8, 2, kBlue},
                        {12, 2, kNone},  // nothing of the sheet beyond the frame
                        {3, 25, kRed},
                        {17, 25, kBlue},
                        {3, 45, kRed},
                        {17, 45, kBlue},
                        {19.5f, 29.5f, kBlue},
                        {20.5f, 25, kNone},
                    });
}

TEST_F(RenderTextureTest, PictureWidgetsDrawTheirPicturesStretched) {
    writePng("quad.png", quadrants(20, 10));
    struct Case {
        const char* what;
        std::function<Node*()> make;
    };
    // Each widget is given 40 x 20 points to show the 20 x 10 picture on.
    auto sized = [](Node* node) {
        node->setContentSize(Size(40, 20));
        return node;
    };
    const Case cases[] = {
        {"image view", [&] { return sized(ui::ImageView::create("quad.png")); }},
        {"button", [&] { return sized(ui::Button::create("quad.png")); }},
        {"layout background", [&] { return sized(ui::Layout::createImagePanel("quad.png")); }},
        {"nine-patch sprite", [&] { return sized(ui::Scale9Sprite::create("quad.png")); }},
        {"check box", [&] { return sized(ui::CheckBox::create("quad.png", "")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* r = root();
        Node* w = c.make();
        w->setAnchorPoint(Point(0, 0));
        w->setPosition(Point(10, 10));  // over x 10..50, y 10..30
        r->addChild(w);
        // Twice the picture's size, so each quadrant covers 20 x 10 points. The inner probes sit
        // one point inside the corners, where plain and nine-patch stretching give the same
        // colour.
        auto t = drawn(r, 60, 40);
        expectPixels(t, {
                            {11, 29, kRed},
                            {49, 29, kGreen},
                            {11, 11, kBlue},
                            {49, 11, kYellow},
                            {9, 20, kNone},
                            {51, 20, kNone},
                        });
    }
}

TEST_F(RenderTextureTest, LoadingBarShowsItsPercentOfTheFill) {
    writePng("fill.png", render::Image(100, 10, kGreen));
    writePng("back.png", render::Image(100, 10, kBlue));
    Node* r = root();
    ui::LoadingBar* bar = ui::LoadingBar::create("fill.png", 30);
    bar->loadBackGroundTexture("back.png");
    bar->setAnchorPoint(Point(0, 0));
    r->addChild(bar);
    // 30 percent of 100 points puts the edge at x 30, with the blue background picture visible to
    // its right.
    auto t = drawn(r, 100, 10);
    expectPixels(t, {
                        {1, 5, kGreen},
                        {29.5f, 5, kGreen},
                        {30.5f, 5, kBlue},
                    });
    bar->setDirection(ui::LoadingBarDirection::Right);
    // At 100 percent the fill covers the bar from end to end, whichever side it grows from.
    bar->setPercent(100);
    auto full = drawn(r, 100, 10);
    EXPECT_TRUE(near(full.pixelAtPoint(1, 5), kGreen));
    EXPECT_TRUE(near(full.pixelAtPoint(99, 5), kGreen));
}

TEST_F(RenderTextureTest, LayoutBackgroundColourAndScrollViewClipping) {
    Node* r = root();
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(50, 50));
    view->setPosition(Point(20, 20));
    view->setBackGroundColor(Color3B(0, 0, 255));
    // Larger than the view on purpose: unclipped it would reach x 220 and y 220. It also covers
    // the blue background, so red at (40, 40) shows that children are drawn over it.
    view->addChild(ui::Layout::createColorPanel(Color4B(255, 0, 0, 255), Size(200, 200)));
    r->addChild(view);
    // A gradient background runs from its start colour at the top to its end colour at the bottom.
    ui::Layout* gradient = ui::Layout::create();
    gradient->setContentSize(Size(10, 100));
    gradient->setPosition(Point(90, 0));
    gradient->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
    r->addChild(gradient);
    // The middle of the gradient is halfway between both colours, 255 / 2 or about 128. The
    // tolerance of 3 allows for rounding and for probes half a point from the ends.
    auto t = drawn(r, 100, 100);
    expectPixels(t, {
                        {95, 99.5f, kRed, 3},
                        {95, 0.5f, kBlue, 3},
                        {95, 50, Color4B(128, 0, 128, 255), 3},
                        {40, 40, kRed},
                        {69.5f, 69.5f, kRed},
                        {70.5f, 40, kNone},
                        {40, 70.5f, kNone},
                        {19.5f, 40, kNone},
                    });
}

TEST_F(RenderTextureTest, HalfSizeScreenshotOfAScaledScene) {
    Scene* scene = Scene::create();
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 360, 600);
    scene->addChild(red);
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 360, 600);
    // The two layers touch at (360, 600), the middle of the 720 x 1200 scene, so a wrong offset or
    // scale shows at once.
    blue->setPosition(360, 600);
    scene->addChild(blue);
    driver.run(scene);
    // The device's pixels do not matter: the texture maps design points.
    driver.director()->getOpenGLView()->setFrameSize(1080, 1920);
    Size visible = driver.director()->getVisibleSize();
    render::RenderTexture texture(static_cast<int>(visible.width * 0.5f),
                                  static_cast<int>(visible.height * 0.5f));
    Point anchor = scene->getAnchorPoint();
    texture.begin();
    scene->setScale(0.5f);
    // Scaling works around the anchor, so it is moved to the lower left corner to keep the
    // shrunken scene at the texture's origin.
    scene->setAnchorPoint(Point(0, 0));
    texture.visit(scene);
    texture.end();
    // The scene is the running one and is drawn again below, so its scale and anchor must be put
    // back.
    scene->setScale(1);
    scene->setAnchorPoint(anchor);
    EXPECT_EQ(texture.getWidth(), 360);
    EXPECT_EQ(texture.getHeight(), 600);
    // The layers' meeting point (360, 600) is halved to (180, 300): red ends just before it and
    // blue starts just after.
    expectPixels(texture, {
                              {90, 150, kRed},
                              {270, 450, kBlue},
                              {270, 150, kNone},
                              {179.5f, 299.5f, kRed},
                              {180.5f, 300.5f, kBlue},
                          });

    // Unscaled, the same texture shows only the lower-left quarter of the scene.
    render::RenderTexture unscaled(360, 600);
    unscaled.begin();
    unscaled.visit(scene);
    unscaled.end();
    // The last pixel of the texture still lies in the red layer, which ends at x 360 and y 600.
    EXPECT_TRUE(near(unscaled.pixelAtPoint(359, 599), kRed));
}

TEST_F(RenderTextureTest, VisitOutsideBeginEndDrawsNothing) {
    render::RenderTexture texture(10, 10);
    testsupport::LogCapture log;
    // There was no begin(), so this call must leave the texture clear and log a message.
    texture.visit(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    EXPECT_TRUE(near(texture.pixelAtPoint(5, 5), kNone));
    EXPECT_TRUE(log.contains("outside begin/end"));
    texture.begin();
    // A null node has no check of its own here; the call only has to return.
    texture.visit(nullptr);
    texture.end();
}

TEST_F(RenderTextureTest, SavesJpegAndPngThatReadBack) {
    Node* r = root();
    r->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 32, 32));
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 32, 32);
    blue->setPosition(32, 0);
    r->addChild(blue);
    auto t = drawn(r, 64, 32);
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    struct Case {
        const char* name;
        render::ImageFormat format;
        // PNG must give back exact colours; JPEG loses some accuracy, hence 12.
        int tolerance;
    };
    for (Case c :
         {Case{"shot.png", render::ImageFormat::Png, 0}, Case{"shot.jpg", render::ImageFormat::Jpeg, 12},
          Case{"shot.jpeg", render::ImageFormat::Jpeg, 12}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(t.saveToFile(c.name));  // a relative name lands in the writable directory
        render::Image back;
        std::string error;
        ASSERT_TRUE(render::loadImageFile(dir + c.name, &back, &error)) << error;
        EXPECT_EQ(back.width, 64);
        EXPECT_EQ(back.height, 32);
        // The middle of each half, 16 points from the colour change at x 32, where JPEG could
        // blend both sides.
        EXPECT_TRUE(near(back.at(16, 16), kRed, c.tolerance));
        EXPECT_TRUE(near(back.at(48, 16), kBlue, c.tolerance));
        std::ifstream in(dir + c.name, std::ios::binary);
        char head[2] = {};
        in.read(head, 2);
        // 0xFF opens a JPEG file and 0x89 a PNG. The cast matters where char is signed, since 0xFF
        // would otherwise compare as -1.
        EXPECT_EQ(static_cast<unsigned char>(head[0]), c.format == render::ImageFormat::Jpeg ? 0xFF : 0x89);
    }
    // An explicit format wins over the name; an existing file is replaced.
    ASSERT_TRUE(t.saveToFile(dir + "shot.png", render::ImageFormat::Jpeg));
    render::Image back;
    ASSERT_TRUE(render::loadImageFile(dir + "shot.png", &back, nullptr));
    // The file holds JPEG data under a .png name, so it reads back only if the loader goes by
    // content, and it needs the JPEG tolerance.
    EXPECT_TRUE(near(back.at(16, 16), kRed, 12));
}

TEST_F(RenderTextureTest, SaveFailuresAreReportedNotThrown) {
    testsupport::LogCapture log;
    render::RenderTexture empty(0, 0);
    EXPECT_FALSE(empty.saveToFile("empty.png"));
    render::RenderTexture small(4, 4);
    // The directory is not created for the caller: the save just fails.
    EXPECT_FALSE(small.saveToFile("/nonexistent-dir/sub/x.png"));
    EXPECT_FALSE(small.saveToFile(""));
    // Both sides are brought into range: -5 becomes 0 and 100000 becomes kMaxImageSide.
    render::RenderTexture huge(-5, 100000);
    EXPECT_EQ(huge.getWidth(), 0);
    EXPECT_EQ(huge.getHeight(), render::kMaxImageSide);
    EXPECT_TRUE(log.contains("cannot be encoded"));
}

TEST_F(RenderTextureTest, SavePictureWritesTheRunningSceneAtDesignSize) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    // 310 + 50 = 360 and 550 + 50 = 600, so the square is centred, and the centre probe holds with
    // rows counted from the top.
    layer->setPosition(310, 550);
    scene->addChild(layer);
    driver.run(scene);
    std::string path = driver.writableDir() + "screen.png";
    ASSERT_TRUE(testsupport::savePicture(path));
    render::Image picture;
    ASSERT_TRUE(render::loadImageFile(path, &picture, nullptr));
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1200);
    EXPECT_TRUE(near(picture.at(360, 600), kRed));
    // Where the scene draws nothing the saved picture is opaque black, not transparent.
    EXPECT_TRUE(near(picture.at(10, 10), Color4B(0, 0, 0, 255)));
}

TEST(ScenePictureWithoutScene, ReportsFailure) {
    testsupport::ScreenDriver driver;
    testsupport::LogCapture log;
    EXPECT_FALSE(testsupport::savePicture(driver.writableDir() + "none.png"));
    EXPECT_TRUE(log.contains("no running scene"));
}

TEST_F(RenderTextureTest, NodesWithValuesOutOfRangeDrawSafely) {
    writePng("quad.png", quadrants(20, 10));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Node* r = root();
    LayerColor* notANumber = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    notANumber->setScale(nan);
    // The child has ordinary values of its own and meets the NaN only through its parent's
    // transform.
    notANumber->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    r->addChild(notANumber);
    Sprite* far = Sprite::create("quad.png");
    far->setPosition(inf, 5);
    r->addChild(far);
    LayerColor* huge = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    // The layer would span -1e30 to about 9e30. Turning such floats straight into int is undefined
    // in C++, so the drawing has to limit them first.
    huge->setScale(1e30f);
    huge->setPosition(-1e30f, -1e30f);
    r->addChild(huge);
    auto* label = LabelTTF::create("text", "", 12);
    label->setFontSize(nan);
    label->setPosition(20, 20);
    r->addChild(label);
    auto* big = LabelTTF::create("大", "", 1e9f);
    big->setPosition(20, 20);
    r->addChild(big);
    // A frame that starts left of the sheet, reaches far beyond it, is marked as rotated and has
    // NaN in its offset.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create("quad.png", Rect(-1e9f, 5, 3e9f, 1e12f), true, Point(nan, 0), Size(10, 10)),
        "odd");
    Sprite* odd = Sprite::createWithSpriteFrameName("odd");
    odd->setPosition(35, 35);
    r->addChild(odd);
    auto t = drawn(r, 40, 40);
    // The main check is that drawn() returns. The red layer with the NaN scale must leave nothing
    // at (2, 2); what else may be there is not checked.
    EXPECT_FALSE(near(t.pixelAtPoint(2, 2), kRed));
    // Reading at a point that is infinite or not a number must also give an answer, and not a red
    // one.
    EXPECT_FALSE(near(t.pixelAtPoint(nan, inf), kRed));
}
