// Opens a page by free text, as a mistyped name would be written: this must not compile.
#include "Classes/Util/PageKit/PageFactory.h"

engine::Node* openByText() { return hub::PageFactory::make("MatchupStartLayr", 1); }
