#pragma once
// Draws one catalogue picture.
#include "platform/render/Image.h"
#include "tools/make-assets/Catalogue.h"

namespace art {

render::Image draw(const Art& art);

}  // namespace art
