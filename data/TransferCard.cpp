/*
 * Derives an offer's display texts and colours from its position, class and type through the
 * shared card rules, storing nothing.
 */
#include "data/TransferCard.h"

#include "data/CardRules.h"

std::string TransferCard::getPosition() const { return cardrules::positionText(position); }

engine::Color4B TransferCard::getCardColor() const { return cardrules::classColor(playerClass); }

engine::Color3B TransferCard::getCardColor3B() const { return cardrules::classColor3B(playerClass); }

std::string TransferCard::getTypeString() const { return cardrules::typeText(playerType); }
