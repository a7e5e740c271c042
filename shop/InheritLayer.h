#pragma once
// The inheritance page (hub tag 404, opened by the shop page): one to three teacher players pass
// their experience to a student. The server works the gain out and retires the teachers ("s099"
// {"s": student id, "t": "['id','id']"}, the teacher list as one text); the page then deletes the
// teachers from the card table, shows the gain, plays the level-up badge when the student reaches
// his next level, and asks for the student's new record ("t006" {"pid": id}) under the same overlay,
// its counter started again. Both stages check every 1.0 s and give up silently at the 7th check.
//
// Players are picked in `InheritChoosePlayerLayer` (running scene z 9000 tag 2): the student from
// every player but the chosen teachers, the teachers from the substitutes but the student, at most
// three. A club of 16 players or fewer cannot inherit. The page plays the click on its buttons and
// tips, not on the slots; nothing ignores repeated clicks (the overlay covers the waits).
#include <string>
#include <utility>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "data/Card.h"
#include "shop/DevelopmentParts.h"

class InheritLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(InheritLayer)
    bool init() override;

    void choosePlayer(engine::Node* sender);
    // 1 the teacher slots from `teachers`, 2 the student slot from `student`; other values nothing.
    void updateView(int which);
    void start(engine::Node* sender);
    void sendCmd();
    void resetLevelUp();
    void back(engine::Node* sender);

    // What the pickers read and set.
    const CardRef& getStudent() const { return student_; }
    const CardArray& getTeachers() const { return teachers_; }
    void setStudent(CardRef card) { student_ = std::move(card); }
    void setTeachers(CardArray cards) { teachers_ = std::move(cards); }

    const std::string& getTeacherIds() const { return teacherIds_; }
    const std::string& getTeacherNames() const { return teacherNames_; }
    bool isAwaitingPlayer() const { return awaitingPlayer_; }
    const shop::Flash& getFlash() const { return flash_; }
    const char* getTypeName() const override { return "InheritLayer"; }

    // Children by tag.
    static constexpr int kStudentHeadTag = 10;
    static constexpr int kStudentTargetTag = 11;
    static constexpr int kStudentBorderTag = 12;
    static constexpr int kFireTag = 13;
    static constexpr int kStudentNameTag = 14;
    static constexpr int kStudentLevelTag = 15;
    static constexpr int kResultTag = 32;
    static constexpr int kLevelUpTag = 600;
    static constexpr int kOkTag = 2002;
    static constexpr int kBackTag = 2001;
    // Teacher slot k (0 to 2): head, target, border and name tags.
    static int teacherHeadTag(int k) { return kTeacherTags[k][0]; }
    static int teacherTargetTag(int k) { return kTeacherTags[k][1]; }
    static int teacherBorderTag(int k) { return kTeacherTags[k][2]; }
    static int teacherNameTag(int k) { return kTeacherTags[k][3]; }

    static constexpr int kMinimumSquad = 17;
    static constexpr const char* kConfirmText =
        "传承会增加学生球员的经验值，传承后老师球员将从球队退役，确定传承？";

protected:
    InheritLayer() = default;

private:
    static constexpr int kTeacherTags[3][4] = {{16, 17, 18, 20}, {22, 23, 24, 25}, {27, 28, 29, 30}};

    void putUpTip(const std::string& text, bool withCancel);
    void inherited(const ReplyWait::Result& result);
    void refreshed(const ReplyWait::Result& result);
    // Ends the wait's show: the fire goes out and the flash stops.
    void endWait();
    void playLevelUp();
    void addHead(int tag, const Card& card, float x, float y, float scale);

    std::string teacherIds_;
    std::string teacherNames_;
    tabpage::KeptTip tip_;
    bool awaitingPlayer_ = false;
    shop::Flash flash_;
    engine::Point levelUpHome_;
    CardRef student_;
    CardArray teachers_;
};
