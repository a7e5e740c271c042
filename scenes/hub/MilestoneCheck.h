#pragma once
// Which sponsor milestones the club has reached since they were last celebrated. Reads the claimable
// sponsor ids (the text of sponsorInfo "sps", a JSON array) and the markers of status "ms", raises
// the markers of every milestone found and gives one celebration text per milestone, in the order of
// the ids:
// - 601-606: the level reached (Sponsor::getSign) above the marker: "联赛胜场次数达%d场" and the like
//   with the level's threshold;
// - 610, 611: the same with "通关%s" and the stage name; also sets status "oldStage" false;
// - 501-516: a marker other than 1: "征服%s" with the stage name of id - 500.
// An id or marker of the wrong JSON type, or a markers value that is not an object, is logged and
// left out: the check never throws.
#include <string>
#include <vector>

namespace hub {

std::vector<std::string> collectMilestones();

}  // namespace hub
