#include "data/MailDao.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/KompexSQLiteManage.h"

namespace {

void raiseMailCount() { status["mailCountStatus"] = true; }

Mail* readMail(const db::Statement& st) {
    Mail* mail = new Mail();
    mail->id = st.columnInt(0);
    mail->cash = st.columnInt(1);
    mail->fromUuid = st.columnText(2);
    mail->fromName = st.columnText(3);
    mail->content = st.columnText(4);
    mail->flagId = st.columnInt(5);
    mail->statue = st.columnInt(6);
    mail->date = st.columnText(7);
    mail->money = st.columnInt(8);
    return mail;
}

int countForCurrent(const char* sql, const char* purpose) {
    try {
        std::string uuid = json::getString(status, "uuid");
        auto st = db::cacheStatement();
        st->prepare(sql);
        st->bind(1, uuid);
        return st->step() ? st->columnInt(0) : 0;
    } catch (const std::exception& e) {
        db::logError(purpose, e);
        return 0;
    }
}

// Runs a one-row write on the mail table and raises the flag once it has run.
void writeById(const char* sql, int id, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        st->bind(1, id);
        st->execute();
        raiseMailCount();
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
}

}  // namespace

void MailDao::saveMail(Mail* mail) {
    if (!mail) return;
    try {
        auto st = db::cacheStatement();
        st->prepare(
            "INSERT INTO mail (cash, fromUuid, fromName, content, flagId, statue, date, money, currentUuid) "
            "VALUES (@cash, @fromUuid, @fromName, @content, @flagId, @statue, @date, @money, @currentUuid)");
        st->bind(1, mail->cash);
        st->bind(2, mail->fromUuid);
        st->bind(3, mail->fromName);
        st->bind(4, mail->content);
        st->bind(5, mail->flagId);
        st->bind(6, mail->statue);
        st->bind(7, mail->date);
        st->bind(8, mail->money);
        st->bind(9, mail->currentUuid);
        st->execute();
        raiseMailCount();
    } catch (const std::exception& e) {
        db::logError("MailDao::saveMail", e);
    }
}

Mail* MailDao::getMailById(int id) {
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM mail WHERE id = @id");
        st->bind(1, id);
        return st->step() ? readMail(*st) : nullptr;
    } catch (const std::exception& e) {
        db::logError("MailDao::getMailById", e);
        return nullptr;
    }
}

void MailDao::deleteMailById(int id) {
    writeById("delete from mail WHERE id = @id", id, "MailDao::deleteMailById");
}

void MailDao::setMailReadedById(int id) {
    writeById("UPDATE mail SET statue = 0 WHERE id = @id", id, "MailDao::setMailReadedById");
}

std::vector<Mail*> MailDao::getAllMail() {
    std::vector<Mail*> mails;
    try {
        std::string uuid = json::getString(status, "uuid");
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM mail WHERE currentUuid = @currentUuid ORDER BY statue DESC,id DESC");
        st->bind(1, uuid);
        while (st->step()) mails.push_back(readMail(*st));
    } catch (const std::exception& e) {
        db::logError("MailDao::getAllMail", e);
    }
    return mails;
}

int MailDao::getUnreadMailCount() {
    return countForCurrent("SELECT COUNT(*) FROM mail WHERE statue = 1 AND currentUuid = @currentUuid",
                           "MailDao::getUnreadMailCount");
}

int MailDao::getMailCount() {
    return countForCurrent("SELECT COUNT(*) FROM mail WHERE currentUuid = @currentUuid",
                           "MailDao::getMailCount");
}

void MailDao::deleteAll() {
    try {
        auto st = db::cacheStatement();
        st->prepare("delete from mail");
        st->execute();
        raiseMailCount();
    } catch (const std::exception& e) {
        db::logError("MailDao::deleteAll", e);
    }
}
