#pragma once
// The mail pages. `ManageMailLayer` lists the current account's mails of the local mail table
// (unread first, newest first): each row shows the sender's flag, a read or unread badge, the sender,
// the date and the beginning of the text, and has a delete action. Tapping a row opens the whole
// mail in a dialog (`ManageMailDetailLayer` as the content of a UtilDialog) and marks it read.
// Reading and deleting change only the local table; no request goes to the server. The home tab adds
// the page to the hub layer at z 20 with tag 104 and shows it over the home page.
//
// Texts are cut by UTF-8 character: a sender name longer than 14 characters shows its first 13 and
// "...", a text longer than 15 its first 14 and "...".
#include <string>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/UtilDialog.h"
#include "Classes/Util/UtilTips.h"
#include "data/Mail.h"
#include "platform/ui/ListView.h"

class ManageMailDetailLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(ManageMailDetailLayer)
    bool init() override;
    void updateLayer(const Mail* mail);
    const char* getTypeName() const override { return "ManageMailDetailLayer"; }

protected:
    ManageMailDetailLayer() = default;
};

class ManageMailLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ManageMailLayer)
    bool init() override;

    void initMailList();
    void onTouchBegan(ui::Widget* row);
    void onTouchEnded(ui::Widget* row);
    void onClickMailDetail(ui::Widget* row);
    void onClickMailDelete(engine::Ref* sender);
    void deleteMail();
    void onClickCloseDialog();
    void onClickMailList(engine::Ref* sender);
    void closeLayer();
    // The row whose tag is the current mail id, or null.
    ui::Widget* getCurrentNode();

    ui::ListView* getMailList() const { return mailList_; }
    UtilTips* getTip() const { return tip_.get(); }
    UtilDialog* getDialog() const { return dialog_.get(); }
    bool isDialogOpen() const { return dialogOpen_; }

    // The shown sender name and summary of a mail.
    static std::string senderText(const std::string& name);
    static std::string summaryText(const std::string& content);

    // Tags inside a row, from the mail id.
    static constexpr int kHighlightOffset = 200000;
    static constexpr int kReadLabelOffset = 300000;
    static constexpr int kReadBadgeOffset = 400000;
    static constexpr int kBackTag = 1000;

    const char* getTypeName() const override { return "ManageMailLayer"; }

protected:
    ManageMailLayer() = default;

private:
    ui::Widget* makeRow(const Mail& mail);
    void closePage();

    char imageName_[64] = {};
    ui::ListView* mailList_ = nullptr;
    std::vector<Mail> mails_;
    int deletedCount_ = 0;
    int currentMailId_ = 0;
    engine::RefPtr<UtilTips> tip_;
    engine::RefPtr<UtilDialog> dialog_;
    bool dialogOpen_ = false;
};
