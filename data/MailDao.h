#pragma once
// The mail store: mails of every game account used on the device, listed and counted for the
// current account (`status` "uuid"). Every change raises `status` "mailCountStatus". Mails come
// back as values.
#include <optional>
#include <vector>

#include "data/Mail.h"

class MailDao {
public:
    // Stores the mail (a borrowed pointer; null does nothing).
    static void saveMail(const Mail* mail);
    // Any account's mail of that id, or none.
    static std::optional<Mail> getMailById(int id);
    static void deleteMailById(int id);
    static void setMailReadedById(int id);
    // The current account's mails: unread first, newest first within each group.
    static std::vector<Mail> getAllMail();
    static int getUnreadMailCount();
    static int getMailCount();
    // Empties the table for every account.
    static void deleteAll();
};
