/*
 * Holds the separate steps of an arrival animation and keeps no state: the caller stores the
 * returned sprites and times the steps itself, as nothing here waits for kCardDelay before
 * revealCard().
 */
#include "club/ScoutArrival.h"

#include "app/Global.h"
#include "platform/engine/Action.h"

namespace scoutarrival {

Sprites addSprites(engine::Node* overlay) {
    Sprites sprites;
    sprites.sunburst = engine::Sprite::create("sunshine.png");
    sprites.sunburst->setPosition(Global::bhpz(360, 600));
    sprites.sunburst->setScale(1.5f);
    sprites.sunburst->setVisible(false);
    overlay->addChild(sprites.sunburst, 2);
    sprites.plane = engine::Sprite::createWithSpriteFrameName("plane.png");
    sprites.plane->setPosition(Global::bhpz(150, 150));
    overlay->addChild(sprites.plane, 2);
    return sprites;
}

// The small scale is the starting point from which revealCard() grows the card.
void hideCard(engine::Node* card) {
    card->setScale(0.1f);
    card->setVisible(false);
}

void flyPlane(engine::Sprite* plane) {
    plane->runAction(engine::MoveTo::create(kPlaneSeconds, Global::bhpz(1000, 1000)));
}

void revealCard(engine::Node* card, engine::Sprite* sunburst) {
    card->setVisible(true);
    card->runAction(engine::ScaleTo::create(kCardSeconds, 1.0f));
    sunburst->setVisible(true);
    // The turn is relative, so a full 360 leaves the sunburst at its starting angle.
    sunburst->runAction(engine::RotateBy::create(kCardSeconds, 360));
}

}  // namespace scoutarrival
