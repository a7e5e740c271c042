#pragma once
// The names of the starting eleven in slot order (`CardDao::getStartCardName` of config "crew"),
// kept for the team pages. Written by the stored-line-up reply and by the line-up screen; main
// thread only.
#include <string>
#include <vector>

extern std::vector<std::string> crewName;
