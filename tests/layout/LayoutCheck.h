#pragma once
// The layout check: what a player would find wrong with the screen the running scene shows, in the
// 720 x 1200 design frame, named by page, node (its node-view tag path, kind and text) and rule.
//
// Rules, over the texts in view (a node showing a text that none of its children shows again, at
// least partly inside the frame) and the controls in view:
//   cut       a text's box reaches past an edge of the frame;
//   box       a text does not fit the fixed box of its label (more lines, or a longer line, than
//             the box holds: the renderer shows only what fits);
//   panel     what a text draws reaches past the panel it lies on (its nearest ancestor that draws
//             a picture and is smaller than the frame);
//   overlap   what two texts draw overlaps;
//   contrast  the colour a text is drawn in against what is drawn under it (the software renderer's
//             picture with the text hidden) has a contrast ratio below 4.5:1 (WCAG 2 relative
//             luminance);
//   touch     a tap at the centre of a control lying under an open page or dialog (something of
//             another page or dialog, or a shade over the whole frame, drawn after it, draws over
//             that point) reaches it.
// Texts under an open page or dialog are not read by these rules.
// What a text draws is found in pixels: the picture with the text shown against the picture with
// it hidden.
//
// Known exceptions are entries {page, path, rule, reason} of a table the caller passes; a finding
// that matches one is left out. Nothing turns a rule off.
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace layoutcheck {

struct Finding {
    std::string page;
    std::string path;
    std::string rule;
    std::string message;  // "PAGE: node PATH (KIND "TEXT"): RULE: what is wrong"
};

struct Exception {
    const char* page;
    const char* path;
    const char* rule;
    const char* reason;
};

// The findings on the running scene, in drawing order of the node they name.
std::vector<Finding> check(const std::string& page, const std::vector<Exception>& exceptions = {});
// All findings' messages, one a line ("" when none).
std::string report(const std::vector<Finding>& findings);

// WCAG 2 contrast ratio of two colours (1 to 21).
double contrastRatio(engine::Color3B a, engine::Color3B b);

}  // namespace layoutcheck
