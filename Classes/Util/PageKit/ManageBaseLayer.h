#pragma once
// The base of every page shown inside the hub: the five tab pages, their sub-pages and the card
// picker. It carries no data; it gives each page the same operations to slide itself in over the
// page before it, to hide or bring back the hub's tab bar, to move the bar's highlight to a tab and
// to slide the hub's background to another picture.
//
// Every operation finds its nodes by the fixed tags under the running scene (HubTags.h): the hub
// layer 1000, its backgrounds 1001-1005, its tab bar 1006 with the highlight 1010, the pages under
// their page tags. A node that is missing (a page opened outside the hub, a tag without a page) is
// left out: the operation does the rest and never touches a null node.
//
// Every move is a straight move of 0.2 s to an absolute position.
#include "platform/engine/Action.h"
#include "platform/ui/Layout.h"

class ManageBaseLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(ManageBaseLayer)
    // Places the page just beyond the right edge, at bhpz(720, 0), with its touch on.
    bool init() override;

    // A page covers the window where it stands: a touch there that none of its widgets takes is
    // swallowed by the page, so nothing of the pages under it can be tapped through it. What is
    // drawn over the page and takes the touch (a dialog, a tip, a page over this one) keeps it
    // whatever order the handlers are asked in, and so do the hub's own parts: the tab bar's
    // buttons (where the bar is in view) and the top-bar area.
    engine::Node* touchTargetAt(const engine::Point& world) override;

    // The tab bar moves out to the left (bhpz(-720, 0)).
    virtual void hideMenu();
    // The tab bar jumps to bhpz(720, 0) and moves in to bhpz(0, 0).
    virtual void showMenu();
    // showMenu(), then setMenu(tab).
    virtual void showSetMenu(int tab);
    // Puts the highlight at once at bhpz(x, 8): 1012 x 216, 1013 x 360, 1014 x 504, 1015 x 648, any
    // other value x 72.
    virtual void setMenu(int tab);
    // Slides the background in front (nowBg) out to the left and the given one in from the right;
    // nowBg becomes the given tag at once. Nothing when it is already in front.
    virtual void setBg(int backgroundTag);
    // This page jumps to bhpz(720, 0) and moves to bhpz(0, 0) while the page under `previousTag`
    // moves to bhpz(-720, 0).
    virtual void show(int previousTag);

    const char* getTypeName() const override { return "ManageBaseLayer"; }

    // The hub layer of the running scene, its tab bar and the bar's highlight, or null.
    static engine::Node* hubLayer();
    static engine::Node* menuBar();
    static engine::Node* highlight();
    // The x of the highlight for a tab identifier.
    static float menuX(int tab);
    // Moves a node to a point in 0.2 s, replacing a slide still running on it.
    static void slideTo(engine::Node* node, const engine::Point& to);

    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kSlideActionTag = 0x51de;

protected:
    ManageBaseLayer() = default;
};
