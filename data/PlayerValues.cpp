/*
 * Each getter passes one stored code to its cardrules function; both colours come from
 * playerClass, so they depend on the same code.
 */
#include "data/PlayerValues.h"

#include "data/CardRules.h"

std::string PlayerValues::getPosition() const { return cardrules::positionText(position); }

std::string PlayerValues::getTypeString() const { return cardrules::typeText(playerType); }

engine::Color4B PlayerValues::getCardColor() const { return cardrules::classColor(playerClass); }

engine::Color3B PlayerValues::getCardColor3B() const { return cardrules::classColor3B(playerClass); }
