#pragma once
// The texts the bitmap font must carry glyphs for, beyond the printable ASCII characters: the fixed
// texts the screens show in it, and the names of the road campaign's stages and opponents, read from
// the preset database's SQL sources.
#include <string>
#include <vector>

namespace art {

std::vector<std::string> bitmapFontTexts();
// The "name" column of the road table built from `presetDir`'s "schema.sql" and "road_team.sql".
bool roadNames(const std::string& presetDir, std::vector<std::string>* names, std::string* error);

}  // namespace art
