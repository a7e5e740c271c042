#pragma once
// A preset player template (a row of the preset table cardtemplate).
#include <string>

class CardTemplate {
public:
    int id = 0;
    std::string name;
    std::string comment;
};
