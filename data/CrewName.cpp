/*
 * Defines the one shared list, empty until something fills it.
 */
#include "data/CrewName.h"

std::vector<std::string> crewName;
