#pragma once
// The scrolling list of the club's players from which the line-up and training screens let the user
// tick players. The opener creates it, sets `mode`, `maxChosen`, `excludedIds` and `chosenCards`,
// calls `initCardsList()` once, shows it as the content of a `UtilDialog` and, in the dialog's OK
// handler, copies `chosenCards` before removing the picker and the dialog.
//
// One row per listed player (row i: tag 100 + i, widget name = the player's id, press highlight
// 1100 + i, tick box 2100 + i). A tap ticks or unticks the row. While as many rows are ticked as
// `maxChosen` allows, the unticked rows hide their tick box and take no touch.
//
// `chosenCards` ends as the opener's cards still ticked, in the opener's order, then the cards ticked
// here in the order of the taps (each read fresh from the card store). The lists hold references: a
// card stays alive while a list (the picker's or the opener's copy) holds it.
#include <string>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "data/Card.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ListView.h"

class UtilChooseCardsLayer : public ManageBaseLayer {
public:
    using CardRef = ::CardRef;

    ENGINE_CREATE_FUNC(UtilChooseCardsLayer)
    // Empties the exclusion list and builds the 680 x 765 vertical list view at bhpz(5, 390),
    // anchored at the middle of its left edge. The picker stays at the origin of its parent.
    bool init() override;

    // The ticked players (set by the opener before `initCardsList`, changed by taps).
    std::vector<CardRef> chosenCards;
    // Players the row query leaves out in modes 3 to 7.
    std::vector<std::string> excludedIds;
    // The most rows that may be ticked at once.
    int maxChosen = 0;
    // Which players are listed: 0 all, 1 the starters of "crew", 2 the others, 3 all but the
    // excluded, 4 to 7 the not excluded forwards, midfielders, defenders or goalkeepers first, then
    // the not excluded players of the other positions; any other value lists nothing.
    int mode = 0;
    // The players of the rows, row 0 first.
    std::vector<CardRef> listedCards;
    // Tick-box tags (2100 + row index) of the ticked rows.
    std::vector<int> tickedTags;

    // Lists the players of the mode, builds a row for each, scrolls to the top and applies the
    // maximum rule.
    void initCardsList();

    bool findCard(const std::string& playerID) const;
    // Reads the player from the card store and appends it to the chosen list and tickTag to the
    // ticked tags. False, changing nothing, when the player is no longer in the store.
    bool addToList(const std::string& playerID, int tickTag);
    // Removes the first chosen card with that id.
    void deleteFromList(const std::string& playerID);
    bool findTag(int tickTag) const;
    // Removes the first ticked tag equal to tickTag.
    void deleteTagFromList(int tickTag);

    // The maximum rule: below the maximum every row shows its tick box and takes touches; at it, the
    // unticked rows hide their tick box and take none.
    void applyMaximum();
    void showCheckBox();
    void hideCheckBox();

    // Row touches: the press highlight shows while the finger is down and goes as soon as it moves.
    void onTouchBegan(ui::Widget* row);
    void onTouchEnded(ui::Widget* row);
    // A tap on a row ticks or unticks its player.
    void onClickChooseCards(ui::Widget* row);

    ui::ListView* getListView() const { return listView_; }

    // The players a mode lists, in row order (`excluded` is used by modes 3 to 7).
    static std::vector<CardRef> cardsForMode(int mode, const std::vector<std::string>& excluded);

    const char* getTypeName() const override { return "UtilChooseCardsLayer"; }

    static constexpr int kRowTagBase = 100;
    static constexpr int kHighlightOffset = 1000;
    static constexpr int kTickOffset = 2000;
    static constexpr const char* kTicked = "icon_clicked.png";
    static constexpr const char* kUnticked = "icon_click.png";

protected:
    UtilChooseCardsLayer() = default;

private:
    ui::Widget* makeRow(const Card& card, int index);
    // The row of index i and its tick box, or null.
    ui::Widget* row(size_t index) const;
    engine::Node* tickBox(const ui::Widget* row) const;

    ui::ListView* listView_ = nullptr;
};
