// The product catalogues: rows in byte order of the keys, every field read as text, entries that are
// not products, the icon family of each TAG, the lookup of the order dialog (the opener's catalogue
// first), and the two catalogues that ship among the assets.
#include "shop/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/FileUtils.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

namespace {

using shop::Product;
using shop::ProductCatalogue;

// Puts the members unchanged into a dictionary root, so a test can pass whole products as well as
// entries of the wrong kind.
std::string plist(const std::string& members) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + members +
           "</dict></plist>";
}

// One complete entry of six fields. Only the key, TAG and NAME vary, and they go in unescaped, so
// they must not contain XML's special characters.
std::string product(const std::string& key, const std::string& tag, const std::string& name = "n") {
    return "<key>" + key + "</key><dict><key>TAG</key><string>" + tag + "</string><key>NAME</key><string>" +
           name + "</string><key>DESC</key><string>d</string><key>PRICE</key><string>p</string>" +
           "<key>iPRICE</key><string>i</string><key>COMMENT</key><string>c</string></dict>";
}

// Keeps the catalogue's own order, which is what the order test compares.
std::vector<std::string> keys(const ProductCatalogue& catalogue) {
    std::vector<std::string> out;
    for (const Product& p : catalogue.products()) out.push_back(p.key);
    return out;
}

TEST(ProductCatalogue, RowsFollowTheByteOrderOfTheKeys) {
    const ProductCatalogue catalogue =
        ProductCatalogue::parse(plist(product("ab", "1") + product("10", "2") + product("abc", "3") +
                                      product("2", "4") + product("1a", "5") + product("B", "6")));
    // Digits (0x30 and up) come before capitals (0x41 and up) and those before small letters (0x61
    // and up). "10" precedes "1a" because '0' is less than 'a', and "ab" precedes "abc" as its
    // prefix.
    EXPECT_EQ(keys(catalogue), (std::vector<std::string>{"10", "1a", "2", "B", "ab", "abc"}));
    ASSERT_EQ(catalogue.size(), 6u);
    // Key "10" was written second with TAG "2", so a row's fields must travel with its key when
    // the rows are sorted.
    EXPECT_EQ(catalogue.products()[0].tag, "2");
    EXPECT_EQ(catalogue.products()[0].tagNumber(), 2);
    // Bytes above 0x7f come after every ASCII key, as strcmp orders them.
    const ProductCatalogue wide = ProductCatalogue::parse(plist(product("金", "1") + product("z", "2")));
    // The first UTF-8 byte of 金 is 0xE9. Compared as a signed char it would be negative and sort
    // before "z", so the bytes have to be compared unsigned.
    EXPECT_EQ(keys(wide), (std::vector<std::string>{"z", "金"}));
}

TEST(ProductCatalogue, FieldsAreTextsAndOddEntriesReadEmpty) {
    const ProductCatalogue catalogue = ProductCatalogue::parse(
        plist("<key>num</key><dict><key>TAG</key><integer>206</integer><key>NAME</key><string>金币</string>"
              "<key>PRICE</key><real>6.5</real></dict>"
              "<key>odd</key><string>not a product</string>"
              "<key>x</key><dict><key>TAG</key><string>12ab</string></dict>"));
    // The entry that is no dictionary still counts as a row. It can be found by its key, with
    // empty fields and the tag number 0.
    ASSERT_EQ(catalogue.size(), 3u);
    const Product* number = catalogue.find("num");
    ASSERT_NE(number, nullptr);
    // An integer element gives the same text as a string element would, and the number is then
    // derived from that text.
    EXPECT_EQ(number->tag, "206");
    EXPECT_EQ(number->tagNumber(), 206);
    EXPECT_EQ(number->name, "金币");
    EXPECT_EQ(number->desc, "");
    const Product* odd = catalogue.find("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->tag, "");
    EXPECT_EQ(odd->tagNumber(), 0);
    // "12ab" gives 0 and not 12: a text that is a number only at its start does not count as one.
    EXPECT_EQ(catalogue.find("x")->tagNumber(), 0);
    EXPECT_EQ(catalogue.find("missing"), nullptr);
    // Neither broken XML nor a root that is an array raises an error. Both give a catalogue
    // without rows.
    EXPECT_EQ(ProductCatalogue::parse("not xml").size(), 0u);
    EXPECT_EQ(ProductCatalogue::parse("<plist><array/></plist>").size(), 0u);
}

TEST(ProductCatalogue, IconFamiliesByTag) {
    struct Case {
        int tag;
        const char* icon;
    };
    // The families are sets of single tags and not whole hundreds: 301 and 306 have the age icon,
    // but 305 and 309 between and beside them have none. A tag outside the sets gives an empty
    // name, as do 0 and the negative -101.
    const Case cases[] = {
        {101, "icon_vip.png"},
        {104, "icon_vip.png"},
        {105, "icon_vip.png"},
        {191, "icon_money.png"},
        {192, "icon_money.png"},
        {201, "icon_money.png"},
        {206, "icon_money.png"},
        {207, "icon_money.png"},
        {208, "icon_money.png"},
        {291, "icon_money.png"},
        {294, "icon_money.png"},
        {301, "icon_age.png"},
        {306, "icon_age.png"},
        {308, "icon_age.png"},
        {391, "icon_age.png"},
        {394, "icon_age.png"},
        {401, "icon_iq.png"},
        {406, "icon_iq.png"},
        {408, "icon_iq.png"},
        {491, "icon_iq.png"},
        {494, "icon_iq.png"},
        {501, "icon_cash.png"},
        {502, "icon_cash.png"},
        {591, "icon_cash.png"},
        {592, "icon_cash.png"},
        {601, "icon_milestone.png"},
        {691, "icon_milestone.png"},
        {102, ""},
        {202, ""},
        {209, ""},
        {295, ""},
        {305, ""},
        {309, ""},
        {405, ""},
        {503, ""},
        {602, ""},
        {0, ""},
        {-101, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shop::iconForTag(c.tag), c.icon) << c.tag;
}

// Runs each test on a fresh directory that serves as both paths of the file utilities, so the
// catalogues a test writes are the ones found. Paths are built as dir + file, which needs the
// directory's path to end in a separator.
class CatalogueFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("brevinor-catalogues");
        engine::FileUtils::getInstance()->resetForTests(dir, dir);
    }
    void TearDown() override {
        // The file utilities are one instance for the whole process, so the asset path has to be
        // put back or later tests would search this test's directory.
        engine::FileUtils::getInstance()->resetForTests(testsupport::assetsDir(), testsupport::makeTempDir());
    }
    void write(const std::string& file, const std::string& members) {
        // ASSERT leaves only this helper. The calling test goes on, with the failure recorded.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(dir + file, plist(members)));
    }
    std::string dir;
};

TEST_F(CatalogueFilesTest, LookUpTriesTheOpenersCatalogueFirst) {
    // "both" is in each file under a different name, so the name found tells which file answered.
    write("products_android.plist", product("both", "501", "coupon") + product("c", "502", "coupons"));
    write("products_android_1.plist", product("both", "206", "item") + product("i", "301", "age"));
    Product found;
    // The result comes back through the last argument and the return value says whether the key
    // was found, so each use of found follows an assertion on that value.
    ASSERT_TRUE(ProductCatalogue::lookUp("products_android_1.plist", "both", found));
    EXPECT_EQ(found.name, "item");
    ASSERT_TRUE(ProductCatalogue::lookUp("products_android.plist", "both", found));
    EXPECT_EQ(found.name, "coupon");
    // A key of the other catalogue is found after the miss.
    ASSERT_TRUE(ProductCatalogue::lookUp("products_android.plist", "i", found));
    EXPECT_EQ(found.name, "age");
    ASSERT_TRUE(ProductCatalogue::lookUp("products_android_1.plist", "c", found));
    EXPECT_EQ(found.name, "coupons");
    // False only after both catalogues have been tried: "c" in the line above was found in the
    // second one.
    EXPECT_FALSE(ProductCatalogue::lookUp("products_android_1.plist", "none", found));
    // Each lookup reads the file afresh.
    write("products_android_1.plist", product("both", "207", "changed"));
    ASSERT_TRUE(ProductCatalogue::lookUp("products_android_1.plist", "both", found));
    EXPECT_EQ(found.name, "changed");
}

// The names of a catalogue's products.
std::vector<std::string> names(const std::shared_ptr<const ProductCatalogue>& catalogue) {
    std::vector<std::string> out;
    for (const Product& p : catalogue->products()) out.push_back(p.name);
    return out;
}

TEST_F(CatalogueFilesTest, ASharedCatalogueIsBuiltOnceAndAgainWhenItsFileMayHaveChanged) {
    const std::string file = "products_android_1.plist";
    write(file, product("a", "206", "first"));
    // Holding this pointer also keeps its address in use, so the equal address below can only mean
    // the same catalogue.
    const auto built = ProductCatalogue::shared(file);
    EXPECT_EQ(names(built), std::vector<std::string>{"first"});
    EXPECT_EQ(ProductCatalogue::shared(file).get(), built.get()) << "the second opening builds nothing";

    // Rewritten through the engine: the next read has the new products.
    write(file, product("a", "206", "second") + product("b", "207", "third"));
    // The write has to make the kept catalogue stale without any call from the test, and shared()
    // then builds a new one from the two products.
    EXPECT_EQ(names(ProductCatalogue::shared(file)), (std::vector<std::string>{"second", "third"}));
    // A reload makes a new object and leaves the old one untouched, so a page that still holds the
    // old rows can go on reading them.
    EXPECT_EQ(names(built), std::vector<std::string>{"first"}) << "a catalogue held stays as it was";

    // Another search path with a catalogue of that name first.
    const std::string other = testsupport::makeTempDir("brevinor-catalogues-other");
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->writeFile(other + file, plist(product("z", "301", "other"))));
    // The new directory is searched first, with dir behind it. The same file name now leads to
    // another file, so what was kept for the name alone would be wrong.
    engine::FileUtils::getInstance()->setSearchPaths({other, dir});
    EXPECT_EQ(names(ProductCatalogue::shared(file)), std::vector<std::string>{"other"});

    // Removed: nothing to sell, and a file put back is read again.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(other + file));
    // With the first file gone the search falls through to the copy in dir, which still has the
    // two products of the rewrite.
    EXPECT_EQ(names(ProductCatalogue::shared(file)), (std::vector<std::string>{"second", "third"}));
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(dir + file));
    // A missing file gives a catalogue without products and not a null pointer, so the result can
    // be used without a check.
    EXPECT_TRUE(ProductCatalogue::shared(file)->products().empty());
    write(file, product("a", "206", "back"));
    // The empty result of the missing file must not be kept, or the file put back would stay
    // unseen.
    EXPECT_EQ(names(ProductCatalogue::shared(file)), std::vector<std::string>{"back"});

    // Purged entries are read again, to the same products.
    const auto before = ProductCatalogue::shared(file);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    const auto after = ProductCatalogue::shared(file);
    // The purge forces a rebuild even though the file is the same. Because before is still held,
    // the new catalogue cannot reuse its address and make this comparison fail by chance.
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(names(after), std::vector<std::string>{"back"});
}

TEST_F(CatalogueFilesTest, AFileThatIsNoDictionaryIsNeverKept) {
    const std::string file = "products_android.plist";
    // Written directly because write() would wrap the members in a dictionary, and the case needs
    // an array as the root.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(
        dir + file, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"));
    EXPECT_TRUE(ProductCatalogue::shared(file)->products().empty());
    EXPECT_TRUE(ProductCatalogue::read(file).products().empty());
    write(file, product("c", "502", "coupons"));
    // Had the empty result been kept, these products would not appear.
    EXPECT_EQ(names(ProductCatalogue::shared(file)), std::vector<std::string>{"coupons"});
}

TEST(ShippedCatalogues, EveryProductIsCompleteInAFamilyAndTheKeysAreDisjoint) {
    testsupport::ScreenDriver driver;
    struct File {
        const char* name;
        std::set<std::string> icons;  // the families this catalogue sells
    };
    const File files[] = {
        {"products_android.plist", {"icon_vip.png", "icon_cash.png"}},
        {"products_android_1.plist", {"icon_money.png", "icon_age.png", "icon_iq.png", "icon_milestone.png"}},
    };
    std::set<std::string> allKeys;
    std::set<int> allTags;
    size_t total = 0;
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        const ProductCatalogue catalogue = ProductCatalogue::read(file.name);
        // Without this a file that is not found would give no rows, and the checks in the loop
        // below would pass without having run.
        ASSERT_GT(catalogue.size(), 0u);
        for (const Product& p : catalogue.products()) {
            SCOPED_TRACE(p.key);
            EXPECT_FALSE(p.name.empty());
            EXPECT_FALSE(p.desc.empty());
            EXPECT_FALSE(p.price.empty());
            EXPECT_FALSE(p.iprice.empty());
            EXPECT_FALSE(p.comment.empty());
            // The tag must survive the way to a number and back. "12ab" would come back as "0",
            // and a leading zero would be lost.
            EXPECT_EQ(std::to_string(p.tagNumber()), p.tag);
            // A tag without a family gives an empty icon name, which is in neither set, so unknown
            // tags fail here as well as tags sold in the wrong catalogue.
            EXPECT_EQ(file.icons.count(shop::iconForTag(p.tagNumber())), 1u) << p.tag;
            allKeys.insert(p.key);
            allTags.insert(p.tagNumber());
            ++total;
        }
    }
    // A set drops repeats, so its size equals the number of rows only if no key occurs twice over
    // both files. A shared key would make the order dialog's result depend on the list that opened
    // it.
    EXPECT_EQ(allKeys.size(), total);
    // The same check for the tags: one number stands for one product in the two catalogues
    // together.
    EXPECT_EQ(allTags.size(), total);
}

}  // namespace
