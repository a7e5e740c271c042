#pragma once
// "Save a picture of the running scene": a PNG of what the running scene shows, at the full design
// size (one pixel per design point), drawn by the software render texture over an opaque black
// screen. Screen tests call it to look at a screen; the host's script uses it for its picture step.
//
// Picture tests look at pixels, never only at the file: `scenePicture` draws the running scene the
// same way into memory, `readPicture` decodes a saved one, and the counting helpers take areas in
// design units (x right, y up from the bottom-left corner), as nodes are placed.
#include <functional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Types.h"
#include "platform/render/Image.h"

namespace testsupport {

// Saves to `path` (a relative path is taken from the current directory). False, with a logged
// reason, when no scene is running or the file cannot be written.
bool savePicture(const std::string& path);
// The picture savePicture would save, in memory; empty when no scene is running. With an area, only
// that part of it (drawn alone, which is quicker), as a picture of the area's size.
render::Image scenePicture();
render::Image scenePicture(const engine::Rect& area);
// A saved picture decoded; empty (and a test failure) when it cannot be read.
render::Image readPicture(const std::string& path);

// The part of a whole scene picture that lies in a design area (whole pixels: the area's edges are
// rounded), as scenePicture(area) draws it.
render::Image cropped(const render::Image& picture, const engine::Rect& area);
// A design area with its edges rounded out to whole units.
engine::Rect wholeUnits(const engine::Rect& area);
// The pixel under a design point of a scene picture.
engine::Color4B pixelAt(const render::Image& picture, float x, float y);
// The pixels whose centres lie in a design area of a whole scene picture and that pass the test.
int countPixels(const render::Image& picture, const engine::Rect& area,
                const std::function<bool(engine::Color4B)>& test);
// The pixels of a design area in which two pictures of the same size differ by more than
// `tolerance` in a channel (every pixel of the area when the sizes differ).
int differingPixels(const render::Image& a, const render::Image& b, const engine::Rect& area,
                    int tolerance = 8);
// The pixels of a design area that change when the node is hidden: what the node (with its subtree)
// draws there over whatever lies below it. The node's visibility is restored.
int pixelsDrawnBy(engine::Node* node, const engine::Rect& area);
// Test checks that a node is pictured: it draws over at least `share` of its own box and nothing in
// the band of `band` units just below it (none with 0), and the saved whole picture shows its box
// as the scene does.
void expectPictured(engine::Node* node, const render::Image& saved, double share = 0.05, float band = 38);
// Whether a pixel is bright: each of red, green and blue at least `level`.
bool isBright(engine::Color4B pixel, int level = 200);
// The contrast ratio of a text colour over a pixel (WCAG 2 relative luminance): 1 to 21; texts need
// at least 4.5 to read.
double contrastRatio(engine::Color3B text, engine::Color4B under);

}  // namespace testsupport
