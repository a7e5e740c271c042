/*
 * Turns each mail operation into one SQL statement run through the `db` helpers. Reads copy rows
 * into `Mail` values by column position, while changes share one path that also raises the refresh
 * flag. Lists and counts take the account from `status` at the moment of the call, so they follow
 * an account switch. Calls that take an id do not check the account, and a saved mail carries its
 * own.
 */
#include "data/MailDao.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/Columns.h"
#include "data/Dao.h"

namespace {

// The columns a mail is read from, as `readMail` reads them (currentUuid is only written).
const db::Columns& mailColumns() {
    // The order here is the contract with `readMail`, which knows columns only by position:
    // "flagId" is 5 and "date" is 7, unlike the field order in `Mail`. A column added in the
    // middle shifts every later index.
    static const db::Columns kColumns{"id",     "cash",   "fromUuid", "fromName", "content",
                                      "flagId", "statue", "date",     "money"};
    return kColumns;
}

Mail readMail(const db::Statement& st) {
    Mail mail;
    mail.id = st.columnInt(0);
    mail.cash = st.columnInt(1);
    mail.fromUuid = st.columnText(2);
    mail.fromName = st.columnText(3);
    mail.content = st.columnText(4);
    mail.flagId = st.columnInt(5);
    mail.statue = st.columnInt(6);
    mail.date = st.columnText(7);
    mail.money = st.columnInt(8);
    return mail;
}

// The mail page and the badge refresh once a change has been written.
void writeAndRaise(const char* purpose, const std::string& sql, const db::Binder& bind) {
    // A write that reports false leaves the flag as it was, so nothing refreshes for it.
    if (db::write(purpose, sql, bind)) status["mailCountStatus"] = true;
}

// The id is captured by value, so the binder stays valid after this function returns.
db::Binder bindId(int id) {
    return [id](db::Statement& st) { st.bind(1, id); };
}

// Binds the current account (`status` "uuid"); a "uuid" of another JSON type fails the call.
void bindCurrentAccount(db::Statement& st) { st.bind(1, json::getString(status, "uuid")); }

}  // namespace

void MailDao::saveMail(const Mail* mail) {
    if (!mail) return;
    // `mail->id` is left out of the insert. SQLite numbers named parameters from 1 in order of
    // first appearance, so the bind numbers below must follow the VALUES list.
    writeAndRaise("MailDao::saveMail",
                  "INSERT INTO mail (cash, fromUuid, fromName, content, flagId, statue, date, money, "
                  "currentUuid) VALUES "
                  "(@cash, @fromUuid, @fromName, @content, @flagId, @statue, @date, @money, @currentUuid)",
                  [mail](db::Statement& st) {
                      st.bind(1, mail->cash);
                      st.bind(2, mail->fromUuid);
                      st.bind(3, mail->fromName);
                      st.bind(4, mail->content);
                      st.bind(5, mail->flagId);
                      st.bind(6, mail->statue);
                      st.bind(7, mail->date);
                      st.bind(8, mail->money);
                      st.bind(9, mail->currentUuid);
                  });
}

std::optional<Mail> MailDao::getMailById(int id) {
    std::optional<Mail> found;
    db::read("MailDao::getMailById", mailColumns().selectFrom("mail WHERE id = @id"), bindId(id),
             [&found](const db::Statement& st) {
                 found = readMail(st);
                 return false;
             });
    return found;
}

void MailDao::deleteMailById(int id) {
    writeAndRaise("MailDao::deleteMailById", "delete from mail WHERE id = @id", bindId(id));
}

void MailDao::setMailReadedById(int id) {
    writeAndRaise("MailDao::setMailReadedById", "UPDATE mail SET statue = 0 WHERE id = @id", bindId(id));
}

// With ids 3 (read), 5 (unread) and 7 (read) the order is 5, 7, 3.
std::vector<Mail> MailDao::getAllMail() {
    std::vector<Mail> mails;
    db::read("MailDao::getAllMail",
             mailColumns().selectFrom("mail WHERE currentUuid = @currentUuid ORDER BY statue DESC,id DESC"),
             bindCurrentAccount, [&mails](const db::Statement& st) {
                 mails.push_back(readMail(st));
                 return true;
             });
    return mails;
}

// Counts `statue` of exactly 1; a mail with another value adds only to `getMailCount`.
int MailDao::getUnreadMailCount() {
    return db::count("MailDao::getUnreadMailCount",
                     "SELECT COUNT(*) FROM mail WHERE statue = 1 AND currentUuid = @currentUuid",
                     bindCurrentAccount);
}

int MailDao::getMailCount() {
    return db::count("MailDao::getMailCount", "SELECT COUNT(*) FROM mail WHERE currentUuid = @currentUuid",
                     bindCurrentAccount);
}

// The statement has no parameters, hence the null binder.
void MailDao::deleteAll() { writeAndRaise("MailDao::deleteAll", "delete from mail", nullptr); }
