#pragma once
// One mail delivered to a game account (a row of table mail).
#include <string>

class Mail {
public:
    int id = 0;
    int cash = 0;
    std::string fromUuid;
    std::string fromName;
    std::string content;
    std::string date;
    int flagId = 0;
    int statue = 0;  // 1 unread, 0 read
    int money = 0;
    std::string currentUuid;  // the account the mail belongs to; written on insert, never read back
};
