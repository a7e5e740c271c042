/*
 * The cell's type name, defined out of line from its class.
 */
#include "Classes/Util/CustomCell.h"

const char* CustomCell::getTypeName() const { return "CustomCell"; }
