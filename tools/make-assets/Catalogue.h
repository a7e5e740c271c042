#pragma once
// The catalogue of the game's pictures: every picture and sprite-frame name the screens load, with
// the size and the simple look it is drawn with, and where it goes (a picture file under the resource
// root, frames of sprite sheets, or both where the screens may ask for either).
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace art {

enum class Look {
    Backdrop,   // full gradient with a thin border (backgrounds, big pictures)
    Panel,      // rounded panel with a border (dialogs, bars, rows)
    Button,     // raised rounded button
    Pressed,    // the same button pressed (darker, no highlight)
    Disc,       // coloured disc with a label (icons)
    Ring,       // outlined circle (frames, targets)
    Box,        // rounded square with a border (head backgrounds, class borders when `outline`)
    Star,       // a star (`half`: its left half)
    Title,      // a ribbon carrying a label (page titles)
    Bar,        // a pill-shaped progress bar
    Line,       // a thin rule (dashed when the label is "dash")
    Flag,       // two-colour stripes with a number
    Head,       // a head-and-shoulders silhouette
    Arrow,      // a triangle pointing left, right or up (the label says which)
    Spinner,    // one of the eight frames of the loading spinner (the label is the frame number)
    Rays,       // sun rays behind an emblem
    Check,      // a tick box, ticked when the label is "on"
    Lock,       // a padlock
    Bubble,     // a speech bubble
    Highlight,  // a translucent rounded highlight
    Ball,       // a football
    Card,       // a full-frame player card: a frame in the class colour round a dark face, a name plate
                // at the top (light when the label is "light") and a ring where the head goes; with
                // the label "screen", the whole player screen drawn on it without words
    TopBar,     // the hub's top bar with a coin, a coupon and a medal beside its three counters
    Tabs,       // a strip of two tabs, the left or the right one (the label says which) in front
    Badge,      // a pill-shaped badge carrying a short word
    Formation,  // a pitch tile with the players of a formation ("4-4-2") as dots
    Cover,      // a translucent disc laid over a reward, its word on a band across its bottom, clear of
                // the word of the reward under it
    Board,      // the match scene's pitch: a dark band under its white names, clock and score, a light
                // one under its black statistics, the pitch below
};

struct Art {
    std::string name;
    int width = 0, height = 0;
    Look look = Look::Panel;
    engine::Color4B colour;
    std::string label;
    float labelAt = 0.5f;             // where a button's label is centred, as a share of its width
    bool file = true;                 // written as a picture file
    std::vector<std::string> sheets;  // plists whose frames it is part of
};

// Every picture, in a fixed order.
const std::vector<Art>& catalogue();
// The sprite sheets the generator writes, in the order the game loads them at launch ("my.plist",
// the tutorial's sheet, last).
const std::vector<std::string>& sheetNames();

}  // namespace art
