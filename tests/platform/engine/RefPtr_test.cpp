#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace {

// Counts its live instances, so a test sees when the last reference has gone.
class Counted : public engine::Ref {
public:
    explicit Counted(std::string name = "") : name(std::move(name)) { ++alive; }
    ~Counted() override { --alive; }
    std::string name;
    static int alive;
};
int Counted::alive = 0;

class RefPtrTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::alive = 0; }
    void TearDown() override { EXPECT_EQ(Counted::alive, 0); }
};

TEST_F(RefPtrTest, MakeRefHandsTheOnlyReferenceToThePointer) {
    {
        engine::RefPtr<Counted> p = engine::makeRef<Counted>("a");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, "a");
        EXPECT_EQ(p->getReferenceCount(), 1u);
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefPtrTest, CopiesShareAndMovesHandOver) {
    engine::RefPtr<Counted> a = engine::makeRef<Counted>();
    engine::RefPtr<Counted> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    engine::RefPtr<Counted> c = std::move(b);
    EXPECT_FALSE(b);  // NOLINT: the moved-from pointer is empty by contract
    EXPECT_EQ(c->getReferenceCount(), 2u);
    a = std::move(c);  // the same object: one reference goes
    EXPECT_EQ(a->getReferenceCount(), 1u);
    engine::RefPtr<Counted>& self = a;
    a = std::move(self);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a = engine::makeRef<Counted>("next");  // the first object goes when replaced
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(a->name, "next");
}

TEST_F(RefPtrTest, AListReleasesEveryEntryWithItself) {
    std::vector<engine::RefPtr<Counted>> list;
    for (int i = 0; i < 100; ++i) list.push_back(engine::makeRef<Counted>(std::to_string(i)));
    engine::RefPtr<Counted> kept = list[42];  // a holder outside the list keeps its entry
    list.clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->name, "42");
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

}  // namespace
