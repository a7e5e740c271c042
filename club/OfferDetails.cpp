/*
 * Builds one set of widgets for an offer's details and refills it for each offer shown. build()
 * must run before show(), which writes through the widget pointers without testing them. The
 * pointers do not own anything: the widgets live as long as the panel they were added to. show()
 * can be called repeatedly, since it replaces every changing text and value and lays out the
 * comment again.
 */
#include "club/OfferDetails.h"

#include "Classes/Util/PageKit/HubWidgets.h"
#include "club/ClubParts.h"

// The order is shared with the `values` array in show(): caption i is joined with value i, so both
// lists must change together.
const char* const OfferDetails::kDetailCaptions[6] = {"等　　级：", "经　　验：", "位　　置：",
                                                      "风　　格：", "攻击素质：", "防御素质："};

namespace {

// An empty bar on the 0 to kBarMaximum scale; a value of 2500 fills half of it.
ui::LoadingBar* bar(const char* fill) {
    ui::LoadingBar* bar = ui::LoadingBar::create(fill, 0, ui::TextureResType::Plist);
    bar->loadBackGroundTexture("progress_bar_bg.png", ui::TextureResType::Plist);
    bar->setDirection(ui::LoadingBarDirection::Left);
    bar->setMinimum(0);
    bar->setMaximum(OfferDetails::kBarMaximum);
    bar->setScaleY(0.9f);
    return bar;
}

}  // namespace

// Meant for one call per object: a second call would add another set of widgets and leave the
// first on the panel with no pointer to it.
void OfferDetails::build(engine::Node* panel, const OfferDetailsPlaces& places, int z) {
    name = hub::textLabel("", 42);
    name->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    clubparts::place(panel, name, places.name.x, places.name.y, z);

    // Lines run downwards: with a first y of 600 and a step of 40, the sixth line lies at 600 - 5
    // * 40 = 400.
    for (int i = 0; i < 6; ++i) {
        details[i] = hub::textLabel(kDetailCaptions[i], 30);
        clubparts::placeAnchored(panel, details[i], places.detailAnchor, places.detailX,
                                 places.detailFirstY - places.detailStep * static_cast<float>(i), z);
    }

    attackCaption = hub::textLabel("攻击力", 30);
    defenceCaption = hub::textLabel("防御力", 30);
    clubparts::placeAnchored(panel, attackCaption, places.captionAnchor, places.attackCaption.x,
                             places.attackCaption.y, z);
    clubparts::placeAnchored(panel, defenceCaption, places.captionAnchor, places.defenceCaption.x,
                             places.defenceCaption.y, z);

    // The derived x needs the attack caption to exist already. A caption 90 wide gives 45 + 140 =
    // 185; both bars use this one x, so they stay aligned.
    const float barX = places.barX >= 0 ? places.barX : attackCaption->getContentSize().width / 2 + 140;
    attackBar = bar("progress_bar_blue.png");
    defenceBar = bar("progress_bar_green.png");
    for (ui::LoadingBar* b : {attackBar, defenceBar}) b->setScaleX(places.barScaleX);
    clubparts::placeAnchored(panel, attackBar, places.barAnchor, barX, places.attackBarY, z);
    clubparts::placeAnchored(panel, defenceBar, places.barAnchor, barX, places.defenceBarY, z);

    attackValue = hub::textLabel("", 30);
    defenceValue = hub::textLabel("", 30);
    clubparts::placeAnchored(panel, attackValue, places.valueAnchor, places.attackValue.x,
                             places.attackValue.y, z);
    clubparts::placeAnchored(panel, defenceValue, places.valueAnchor, places.defenceValue.x,
                             places.defenceValue.y, z);

    commentView = ui::ScrollView::create();
    commentView->setDirection(ui::ScrollDirection::Vertical);
    commentView->setContentSize(places.commentSize);
    commentView->setTouchEnabled(true);
    clubparts::placeAnchored(panel, commentView, places.commentAnchor, places.commentAt.x, places.commentAt.y,
                             z);
    comment = hub::textLabel("", 30);
    // The width is fixed and the height left open, so the label grows with its wrapped text and
    // show() can measure it.
    comment->setTextAreaSize(engine::Size(places.commentSize.width, 0));
    comment->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    comment->setAnchorPoint(engine::Point(0, 1));
    commentView->addChild(comment);
}

void OfferDetails::show(const TransferCard& offer) {
    name->setText(offer.playerName);
    const std::string values[6] = {std::to_string(offer.playerLevel),
                                   std::to_string(offer.experience),
                                   offer.getPosition(),
                                   offer.getTypeString(),
                                   std::to_string(offer.offenseQuality),
                                   std::to_string(offer.defenseQuality)};
    // Caption and value share one label, so the caption has to be written again with each new
    // value.
    for (int i = 0; i < 6; ++i) details[i]->setText(std::string(kDetailCaptions[i]) + values[i]);
    attackValue->setText(std::to_string(offer.offense));
    defenceValue->setText(std::to_string(offer.defense));
    attackBar->setValue(static_cast<float>(offer.offense));
    defenceBar->setValue(static_cast<float>(offer.defense));

    comment->setText("球员简介：\n" + offer.playerComment);
    // The container is the view's size unless the text is taller; the text's top-left corner sits at
    // the container's top-left, and the view shows the top.
    const engine::Size view = commentView->getContentSize();
    const engine::Size text = comment->getContentSize();
    // For a view 200 high, a text of 150 gives a container of 200 and a text of 350 one of 350.
    // The label's y below is that height, which puts its top-left anchor at the container's top.
    // The text must be set before it is measured.
    const engine::Size container = text.height < view.height ? view : text;
    commentView->setInnerContainerSize(container);
    comment->setPosition(engine::Point(0, commentView->getInnerContainerSize().height));
    // Comes last, since the view may still be scrolled from the previous offer.
    commentView->jumpToTop();
}
