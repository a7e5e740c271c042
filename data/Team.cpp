#include "data/Team.h"

#include <cstdint>
#include <exception>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Numbers.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kFormations = 8;
constexpr int kEleven = 11;

// Forwards, midfielders and defenders of each formation; the goalkeeper is always slot 11.
constexpr int kLines[kFormations][3] = {
    {2, 4, 4}, {3, 3, 4}, {1, 5, 4}, {2, 5, 3}, {3, 4, 3}, {1, 6, 3}, {1, 4, 5}, {2, 3, 5},
};

// Weights of forwards, midfielders, defenders and the goalkeeper, in single precision.
constexpr float kAttackWeights[4] = {0.8f, 0.7f, 0.25f, 0.0f};
constexpr float kDefenceWeights[4] = {0.2f, 0.45f, 0.9f, 1.0f};

}  // namespace

Team::Team() = default;

int Team::lineOfSlot(int formation, int slot) {
    if (formation < 0 || formation >= kFormations || slot < 1 || slot > kEleven) return 0;
    if (slot == kEleven) return 4;
    const int* lines = kLines[formation];
    if (slot <= lines[0]) return 1;
    if (slot <= lines[0] + lines[1]) return 2;
    return 3;
}

int Team::total(const CardArray& eleven, bool attack) const {
    if (formation < 0 || formation >= kFormations || eleven.size() != kEleven) return 0;
    // Eleven values of any size: the sums are taken in 64 bits.
    int64_t sums[4] = {0, 0, 0, 0};
    for (int slot = 1; slot <= kEleven; ++slot) {
        const Card* card = eleven[slot - 1].get();
        if (!card) return 0;
        const int line = lineOfSlot(formation, slot);
        sums[line - 1] += attack ? card->getOffense(line) : card->getDefense(line);
    }
    const float* weights = attack ? kAttackWeights : kDefenceWeights;
    // The running total is cut to an integer after every line, in single precision (and kept within
    // int).
    int result = 0;
    for (int line = 0; line < 4; ++line) {
        result =
            numbers::truncToInt(static_cast<float>(result) + static_cast<float>(sums[line]) * weights[line]);
    }
    return result;
}

int Team::getOffense(const CardArray& eleven) const { return total(eleven, true); }

int Team::getDefense(const CardArray& eleven) const { return total(eleven, false); }

void Team::getInfo() { getInfo(CardDao::getStartPlayer(ConfigDao::getStringForKey("crew"))); }

void Team::getInfo(const CardArray& eleven) {
    if (eleven.size() == kEleven) {
        int usedFormation = formation;
        try {
            usedFormation = json::getInt(clubInfo, "usedFormation");
        } catch (const std::exception& e) {
            engine::logf(engine::LogLevel::Warn, "team strength: unreadable formation: %s", e.what());
        }
        formation = usedFormation;
        offense = getOffense(eleven);
        defense = getDefense(eleven);
    } else {
        offense = 0;
        defense = 0;
    }
    offenseText = std::to_string(offense);
    defenseText = std::to_string(defense);
}
