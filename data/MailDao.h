#pragma once
// The mail store: mails of every game account used on the device, listed and counted for the
// current account (`status` "uuid"). Every change raises `status` "mailCountStatus".
#include <vector>

#include "data/Mail.h"

class MailDao {
public:
    static void saveMail(Mail* mail);
    // Any account's mail of that id as a new record, or null.
    static Mail* getMailById(int id);
    static void deleteMailById(int id);
    static void setMailReadedById(int id);
    // The current account's mails as new records: unread first, newest first within each group.
    static std::vector<Mail*> getAllMail();
    static int getUnreadMailCount();
    static int getMailCount();
    // Empties the table for every account.
    static void deleteAll();
};
