#pragma once
// The eight formations of the formation and line-up pages: their names, the widths of the forwards,
// midfield and defence rows (plus one goalkeeper) and the eleven slot points on the line-up pitch.
// Slots run forwards left to right, midfield left to right, defence left to right, goalkeeper last.
#include <vector>

#include "platform/engine/Types.h"

namespace formations {

constexpr int kCount = 8;
constexpr int kSlots = 11;

bool isValid(int formation);
// "4-4-2" ... "5-3-2" (defenders-midfielders-forwards); "" outside 0-7.
const char* name(int formation);

struct Rows {
    int forwards = 0;
    int midfield = 0;
    int defence = 0;
};
// The three outfield row widths; false (and `rows` untouched) outside 0-7.
bool rowsOf(int formation, Rows& rows);

// The x positions of a row of that width (1 to 6), left to right; empty for another width.
std::vector<float> rowXs(int width);

// The eleven slot points in design units from the bottom-left corner: forwards at y 807, midfield
// at y 630, defence at y 440, goalkeeper at (390, 262). Empty outside 0-7.
std::vector<engine::Point> slotPoints(int formation);

}  // namespace formations
