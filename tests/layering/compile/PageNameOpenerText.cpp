// The same through a page opener: this must not compile.
#include "Classes/Util/PageKit/TabPageParts.h"

engine::Node* openByText() { return tabpage::openHubPage("TeamTrainLayr", 303, 300); }
