// Opens a page by its constant: this compiles.
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"

engine::Node* openByConstant() {
    tabpage::openHubPage(pages::kTeamTrainLayer, 303, 300);
    return hub::PageFactory::make(pages::kMatchupStartLayer, 1);
}
