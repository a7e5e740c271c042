/*
 * Checks what the widgets report about themselves: sizes, texts, percentages, line breaks and cell
 * positions, mostly by setting values and reading them back. The edit box, check box and grid
 * tests also put the widget on a touch-enabled page in the running scene, because editing,
 * toggling and scrolling start from touches. The character counts of the UTF-8 helpers, tested on
 * their own, reappear in the edit box limit, and their column widths in rich text wrapping.
 * Widgets are created inside a running fixture and never deleted by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/ui/UI.h"
#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using engine::Point;
using engine::Size;

// Autoreleased widgets are drained when the driver resets the director.
class LoadingBarTest : public uitest::UiTest {};
class RichTextTest : public uitest::UiTest {};

// In a normal range the percent is (value - minimum) / (maximum - minimum) * 100, held within 0 to
// 100: 150 in 100 to 200 gives 50. When the maximum is not above the minimum, the value is
// compared with the maximum alone: for 10 and 5, a value of 7 is full and 4 is empty.
TEST_F(LoadingBarTest, PercentFromMinimumMaximumAndValue) {
    struct Case {
        float minimum, maximum, value, percent;
    } cases[] = {
        {0, 5000, 2500, 50}, {0, 5000, 0, 0},     {0, 5000, 7000, 100},  // above the maximum: full
        {0, 5000, -10, 0},   {100, 200, 150, 50}, {0, 0, 0, 100},        // maximum 0 (top level): full
        {0, 0, 5, 100},      {0, 0, -1, 0},       {10, 5, 4, 0},         // maximum below the minimum
        {10, 5, 7, 100},
    };
    for (const Case& c : cases) {
        ui::LoadingBar* bar = ui::LoadingBar::create();
        // The percent is read after all three setters, since it depends on the three values
        // together.
        bar->setMinimum(c.minimum);
        bar->setMaximum(c.maximum);
        bar->setValue(c.value);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent)
            << "min " << c.minimum << " max " << c.maximum << " value " << c.value;
        // With minimum, maximum and value all 0 the plain formula would be 0 / 0, which is NaN.
        EXPECT_FALSE(std::isnan(bar->getPercent()));
    }
    ui::LoadingBar* bar = ui::LoadingBar::create();
    // NaN is neither below 0 nor above 100, so bounds checks alone can let it pass; the bar has to
    // turn it into 0.
    bar->setPercent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    bar->setPercent(250);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
}

TEST_F(LoadingBarTest, FillRectFollowsDirection) {
    ui::LoadingBar* bar = ui::LoadingBar::create("progress_bar_yellow.png", 25, ui::TextureResType::Plist);
    bar->loadBackGroundTexture("progress_bar_gray.png", ui::TextureResType::Plist);
    bar->setContentSize(Size(400, 20));
    // A quarter of the 400 width is 100, filled from the left edge.
    EXPECT_EQ(bar->getFillRect(), engine::Rect(0, 0, 100, 20));
    bar->setDirection(1);
    // Direction 1 fills from the right, so the same 100 starts at 400 - 100 = 300.
    EXPECT_EQ(bar->getFillRect(), engine::Rect(300, 0, 100, 20));
    EXPECT_EQ(bar->getPictureName(), "progress_bar_yellow.png");
    EXPECT_EQ(bar->getBackGroundTexture(), "progress_bar_gray.png");
}

TEST(Utf8, CutsNeverSplitACharacter) {
    const std::string text = "俱乐部ab足球";  // 3-byte ideographs and ASCII
    // Five ideographs of 3 bytes and two letters make 17 bytes but 7 characters. Lengths and cuts
    // count characters.
    EXPECT_EQ(ui::utf8::length(text), 7u);
    EXPECT_EQ(ui::utf8::prefix(text, 2), "俱乐");
    EXPECT_EQ(ui::utf8::prefix(text, 4), "俱乐部a");
    // Asking for more characters than there are returns the whole text.
    EXPECT_EQ(ui::utf8::prefix(text, 99), text);
    // A truncated sequence and stray continuation bytes count as characters of their own.
    const std::string broken = std::string("\xE4\xBF") + "x" + "\x80";
    // E4 opens a 3-byte sequence that breaks off at the x. The two bytes count as one character,
    // then the x, then the lone 80, which makes 3.
    EXPECT_EQ(ui::utf8::length(broken), 3u);
    EXPECT_EQ(ui::utf8::prefix(broken, 1), "\xE4\xBF");
    // Columns measure width, not characters: an ideograph takes two and a letter one. Rich text
    // lines are limited in this unit.
    EXPECT_EQ(ui::utf8::columns("足"), 2);
    EXPECT_EQ(ui::utf8::columns("a"), 1);
}

// Writes the delegate calls into one list, so a test can check their order as well as their
// number.
class Recorder : public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(ui::EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(ui::EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(ui::EditBox*, const std::string& text) override {
        log.push_back("changed " + text);
    }
    void editBoxReturn(ui::EditBox*) override { log.push_back("return"); }
    std::vector<std::string> log;
};

class EditBoxTest : public uitest::UiTest {};

TEST_F(EditBoxTest, MaximumLengthCutsChineseTextByCharacter) {
    ui::EditBox* box = ui::EditBox::create(Size(340, 80), "input.png");
    box->setMaxLength(6);
    box->setText("皇家马德里足球俱乐部");
    EXPECT_EQ(box->getText(), "皇家马德里足");
    box->setText("ab皇家马德里");
    // Letters and ideographs each count as one: 2 letters and 4 ideographs fill the 6.
    EXPECT_EQ(box->getText(), "ab皇家马德");
    box->setText("短");
    EXPECT_EQ(box->getText(), "短");
    // A maximum of 0 means no limit, not an empty text.
    box->setMaxLength(0);
    box->setText("皇家马德里足球俱乐部");
    EXPECT_EQ(box->getText(), "皇家马德里足球俱乐部");
    box->setMaxLength(3);
    EXPECT_EQ(box->getText(), "皇家马") << "a lower maximum cuts the text already there";
    // The background picture is stretched to the size given to create, whatever the picture's own
    // size.
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(340, 80));
}

TEST_F(EditBoxTest, PasswordAndPlaceholderShowingAndTheDelegate) {
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    ui::EditBox* box = ui::EditBox::create(Size(400, 80), "input.png");
    box->setPosition(Point(360, 600));
    box->setPlaceHolder("输入好友ID添加");
    box->setPlaceholderFontColor(engine::Color3B(200, 200, 200));
    box->setInputFlag(ui::EditBoxInputFlag::Password);
    box->setReturnType(ui::KeyboardReturnType::Done);
    Recorder recorder;
    box->setDelegate(&recorder);
    page->addChild(box);
    scene->addChild(page);

    // While the text is empty the placeholder serves as the description.
    EXPECT_EQ(box->getDescriptionText(), "输入好友ID添加");
    box->setText("密码abc");  // not editing: no report
    EXPECT_TRUE(recorder.log.empty());
    // One star per character, not per byte: two ideographs and three letters give five.
    EXPECT_EQ(box->getDisplayText(), "*****");
    // The description must not reveal the password either.
    EXPECT_EQ(box->getDescriptionText().find("abc"), std::string::npos);

    tap(Point(360, 600));
    EXPECT_TRUE(box->isEditing());
    // The same call that was silent before is reported now, because the tap has started editing.
    box->setText("密码abcd");
    box->closeKeyboard();
    EXPECT_FALSE(box->isEditing());
    // Closing the keyboard reports the end of editing first and the return after it. The list
    // starts with begin, so the earlier setText left no entry.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"begin", "changed 密码abcd", "end", "return"}));
}

TEST_F(RichTextTest, LinesOfTheExitBonusText) {
    ui::RichText* text = ui::RichText::create();
    // The limit is in columns, so 34 holds 17 ideographs or 34 digits.
    text->setLineLength(34);
    text->setVerticalSpace(5);
    const engine::Color3B white(255, 255, 255), green(0, 255, 0);
    text->pushBackElement(
        ui::RichElementText::create(1, white, 255, "明天再次登录将会有额外", "fonts/font.ttf", 35));
    text->pushBackElement(ui::RichElementText::create(2, green, 255, "100", "fonts/font.ttf", 35));
    text->pushBackElement(ui::RichElementText::create(3, white, 255, "点券，", "fonts/font.ttf", 35));
    text->pushBackElement(ui::RichElementText::create(4, green, 255, "10000", "fonts/font.ttf", 35));
    text->pushBackElement(
        ui::RichElementText::create(5, white, 255, "金币奖励奖励，请到赞助商处领取！", "fonts/font.ttf", 35));

    const auto& lines = text->getLines();
    ASSERT_EQ(lines.size(), 2u);
    // 11 ideographs (22 columns), "100", 3 wide characters (31), then "100" of "10000" fill the 34.
    EXPECT_EQ(lines[0].text(), "明天再次登录将会有额外100点券，100");
    EXPECT_EQ(lines[0].columns, 34);
    // The rest of the split number takes 2 columns and the 16 wide characters take 32, which is
    // again exactly 34. One more column would open a third line.
    EXPECT_EQ(lines[1].text(), "00金币奖励奖励，请到赞助商处领取！");
    // Runs keep their colours and tags across the break.
    ASSERT_EQ(lines[1].runs.size(), 2u);
    // The number was one element; its second part keeps tag 4 and the green colour, so a line
    // break cuts a run without making a new element of it.
    EXPECT_EQ(lines[1].runs[0].color, green);
    EXPECT_EQ(lines[1].runs[0].tag, 4);
    EXPECT_EQ(lines[1].runs[1].color, white);
    ASSERT_EQ(lines[0].runs.size(), 4u);
    EXPECT_EQ(lines[0].runs[3].text, "100");
    for (const auto& line : lines) EXPECT_LE(line.columns, 34);
    // The description joins the elements as they were added, without marks for the wrapped lines.
    EXPECT_EQ(text->getDescriptionText(),
              "明天再次登录将会有额外100点券，10000金币奖励奖励，请到赞助商处领取！");
    // Each line is 35 * 1.2 = 42 high and the space of 5 goes only between lines: 84 + 5 = 89.
    EXPECT_FLOAT_EQ(text->getContentSize().height, 2 * 35 * 1.2f + 5);
}

TEST_F(RichTextTest, LineFeedsBreakAndNoLimitKeepsOneLine) {
    ui::RichText* text = ui::RichText::create();
    text->pushBackElement(ui::RichElementText::create(0, engine::Color3B(), 255, "ab\ncd", "", 20));
    text->pushBackElement(ui::RichElementText::create(0, engine::Color3B(), 255, "ef", "", 20));
    // Only the line feed breaks here. The second element goes on behind "cd", as a new element
    // does not start a new line.
    EXPECT_EQ(text->getLineTexts(), (std::vector<std::string>{"ab", "cdef"}));
    // A plain 0 is also a null pointer constant; the cast says that an index is meant. The lines
    // are built anew from the elements that remain.
    text->removeElement(static_cast<size_t>(0));
    EXPECT_EQ(text->getLineTexts(), (std::vector<std::string>{"ef"}));
    // An index past the end is ignored and leaves the elements as they were.
    text->removeElement(static_cast<size_t>(5));  // no such element
    EXPECT_EQ(text->getElementCount(), 1u);
}

class PictureTest : public uitest::UiTest {};

TEST_F(PictureTest, SizesFollowPicturesUnlessSetAndTextsAreDescribed) {
    // A picture that does not exist shows the placeholder's size; a sheet frame its own size.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("sheet.png", engine::Rect(0, 0, 190, 88)), "btn_green.png");
    // The frame has to be in the cache before this call, since the button takes its size from the
    // normal picture. The other two names have no frame here and do not affect the size.
    ui::Button* button = ui::Button::create("btn_green.png", "btn_green_clicked.png", "btn_black.png",
                                            ui::TextureResType::Plist);
    EXPECT_EQ(button->getContentSize(), Size(190, 88));
    EXPECT_TRUE(button->isTouchEnabled());
    button->setTitleText("确定");
    button->setTitleFontName("fonts/font.ttf");
    button->setTitleFontSize(40);
    button->enableTitleShadow(Size(2, 2), 0.1f, 0.1f);
    EXPECT_EQ(button->getDescriptionText(), "确定");
    // The title sits in the middle of the 190 by 88 button: 95 and 44.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Point(95, 44));
    EXPECT_TRUE(button->getTitleRenderer()->hasShadow());
    button->setFlipX(true);
    EXPECT_TRUE(button->isFlipX());

    ui::Button* area = ui::Button::create();
    // The size is set before the pictures are loaded, so the test shows that loading does not
    // overwrite it with the placeholder's 64 by 64.
    area->setContentSize(Size(720, 183));
    area->loadTextures("missing.png", "", "");
    EXPECT_EQ(area->getContentSize(), Size(720, 183)) << "an explicit size stays";

    ui::ImageView* image = ui::ImageView::create("head/none.png");
    EXPECT_EQ(image->getContentSize(), Size(64, 64));
    EXPECT_FALSE(image->isTouchEnabled());
    // No size was set on this image, so it changes from the placeholder's size to that of the new
    // picture.
    image->loadTexture("btn_green.png", ui::TextureResType::Plist);
    EXPECT_EQ(image->getContentSize(), Size(190, 88));
    EXPECT_EQ(image->getPictureName(), "btn_green.png");

    ui::Label* label = ui::Label::create("攻击力", "fonts/font.ttf", 30);
    // Three ideographs at size 30 are 90 wide, and the line height is 30 * 1.2 = 36.
    EXPECT_EQ(label->getContentSize(), Size(90, 36));
    // A text area replaces the measured size, and the text stays the same.
    label->setTextAreaSize(Size(220, 45));
    label->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    EXPECT_EQ(label->getContentSize(), Size(220, 45));
    EXPECT_EQ(label->getDescriptionText(), "攻击力");
    label->setColor(engine::Color3B(255, 255, 0));
    // The colour must reach the inner node that draws the text, not just the widget around it.
    EXPECT_EQ(label->getVirtualRenderer()->getColor(), engine::Color3B(255, 255, 0));

    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 80), Size(680, 200));
    EXPECT_TRUE(panel->hasBackGroundColor());
    // The alpha of the colour becomes the opacity of the panel's background.
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 80);
    EXPECT_EQ(panel->getAnchorPoint(), Point(0, 0));
    ui::Layout* framed =
        ui::Layout::createImagePanel("bg_info.png", ui::TextureResType::Local, Size(670, 1020));
    EXPECT_EQ(framed->getContentSize(), Size(670, 1020));
    EXPECT_EQ(framed->getPictureName(), "bg_info.png");

    ui::Scale9Sprite* nine = ui::Scale9Sprite::createWithSpriteFrameName("btn_green.png");
    EXPECT_EQ(nine->getOriginalSize(), Size(190, 88));
    nine->setPreferredSize(Size(284, 80));
    EXPECT_EQ(nine->getContentSize(), Size(284, 80));
    // Without insets of its own the middle part is a third of the picture's original width, 190 /
    // 3, and not of the stretched 284.
    EXPECT_FLOAT_EQ(nine->getEffectiveCapInsets().size.width, 190.0f / 3);
}

TEST_F(PictureTest, CheckBoxTogglesOnClick) {
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    ui::CheckBox* box = ui::CheckBox::create("icon_click.png", "icon_clicked.png", ui::TextureResType::Plist);
    box->setPosition(Point(600, 65));
    std::vector<ui::CheckBoxEventType> events;
    box->addEventListener([&](ui::CheckBox*, ui::CheckBoxEventType type) { events.push_back(type); });
    page->addChild(box);
    scene->addChild(page);
    tap(Point(600, 65));
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_EQ(box->getCurrentCross(), "icon_clicked.png");
    tap(Point(600, 65));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_EQ(events, (std::vector<ui::CheckBoxEventType>{ui::CheckBoxEventType::Selected,
                                                          ui::CheckBoxEventType::Unselected}));
    // Only clicks are reported. A listener that sets the state itself is therefore not called
    // again by its own change.
    box->setSelectedState(true);
    EXPECT_EQ(events.size(), 2u) << "setting the state reports nothing";
}

class GridViewTest : public uitest::UiTest {};

TEST_F(GridViewTest, CellsInRowsFromTheTopLeftAndReuseOffered) {
    std::vector<engine::Node*> offered;
    ui::GridView* grid = ui::GridView::create(Size(570, 700), Size(190, 175), 30, 3,
                                              [&](engine::Node* convert, unsigned int index) {
                                                  // Records the cell offered for reuse but always
                                                  // builds a new one, so the test sees what the grid
                                                  // offers and not the effect of reuse.
                                                  offered.push_back(convert);
                                                  ui::Button* cell = ui::Button::create();
                                                  cell->setContentSize(Size(150, 150));
                                                  cell->setTag(static_cast<int>(index));
                                                  return cell;
                                              });
    // Makes a scroll settle on a row edge, which the drag at the end depends on.
    grid->setAutoRelocate(true);
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    page->addChild(grid);
    scene->addChild(page);
    grid->reloadData();
    // 30 cells in 3 columns make 10 rows, and 10 * 175 = 1750.
    EXPECT_EQ(grid->getInnerContainerSize(), Size(570, 1750));
    // Index 4 is the second cell of the second row. Rows count from the top while y grows upwards,
    // so its lower edge is two rows below 1750, at 1400.
    EXPECT_EQ(grid->rectForCellAtIndex(4), engine::Rect(190, 1750 - 350, 190, 175));
    // Centre-anchored cells sit at the slot's lower-left corner plus their anchor offset.
    EXPECT_EQ(grid->cellAtIndex(0)->getPosition(), Point(75, 1750 - 175 + 75));
    // The content is 1050 taller than the view, so an offset of -1050 puts its top row at the top
    // of the view.
    EXPECT_FLOAT_EQ(grid->getContentOffset().y, 700 - 1750);
    for (engine::Node* n : offered) EXPECT_EQ(n, nullptr);

    offered.clear();
    engine::Node* before = grid->cellAtIndex(7);
    grid->reloadData();
    // All 30 cells are asked for again, not just the four rows that fit into the height of 700.
    ASSERT_EQ(offered.size(), 30u);
    // The cell offered for an index is the one that stood at that same index before the reload.
    EXPECT_EQ(offered[7], before);

    // A drag that ends between rows settles on a row edge.
    float top = grid->getContentOffset().y;
    // Dragging up by 100 moves the content from -1050 to about -950. That lies between the row
    // edges -1050 and -875 and nearer to the second, where it comes to rest.
    drag(Point(285, 300), Point(285, 400));
    EXPECT_FLOAT_EQ(grid->getContentOffset().y, top + 175);
}

}  // namespace
