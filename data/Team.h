#pragma once
// The club's overall attack and defence, computed from the starting eleven, the formation and each
// starter's career phase and position. Shown on the home tab and the team tab and previewed on the
// line-up screen.
#include <string>
#include <vector>

#include "data/Card.h"

class Team {
public:
    Team();

    int formation = 0;  // 0 "4-4-2" ... 7 "5-3-2"
    int offense = 0;
    int defense = 0;
    std::string offenseText;
    std::string defenseText;

    // The overall attack (defence) of eleven cards in slot order under `formation`; 0 when the
    // formation is not 0-7 or the list does not hold exactly eleven cards.
    int getOffense(const CardArray& eleven) const;
    int getDefense(const CardArray& eleven) const;
    // Fills every field from the stored line-up (config "crew") and clubInfo "usedFormation". A
    // line-up that does not give eleven cards (none stored, a starter sold) gives 0 and 0 and leaves
    // the formation as it was.
    void getInfo();
    // The same from the starters already read (`CardDao::getStartPlayer` of the stored line-up).
    void getInfo(const CardArray& eleven);

    // The line (1 forwards, 2 midfielders, 3 defenders, 4 goalkeeper) of slot 1-11 under a formation
    // 0-7; 0 for any other slot or formation.
    static int lineOfSlot(int formation, int slot);

private:
    int total(const CardArray& eleven, bool attack) const;
};
