#pragma once
// The arrival of scouted players' cards: a plane flies across the screen (from (150, 150) to
// (1000, 1000) in 1.8 s) while the card waits hidden at a tenth of its size; 2.0 s after the start
// the card shows and grows to full size in 2.0 s while a sunburst behind it shows and turns once.
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace scoutarrival {

constexpr float kPlaneSeconds = 1.8f;
constexpr float kCardDelay = 2.0f;
constexpr float kCardSeconds = 2.0f;

struct Sprites {
    engine::Sprite* sunburst = nullptr;  // "sunshine.png" at (360, 600), scale 1.5, hidden
    engine::Sprite* plane = nullptr;     // sheet frame "plane.png" at (150, 150)
};

// Both sprites on `overlay` at z 2.
Sprites addSprites(engine::Node* overlay);
// The card hidden at scale 0.1.
void hideCard(engine::Node* card);
// The plane's flight.
void flyPlane(engine::Sprite* plane);
// The card and the sunburst show; the card grows to 1 and the sunburst turns 360 degrees, 2.0 s each.
void revealCard(engine::Node* card, engine::Sprite* sunburst);

}  // namespace scoutarrival
