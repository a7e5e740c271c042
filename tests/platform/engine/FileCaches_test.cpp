// What the engine keeps from the files it read (found paths, parsed property lists) and what makes it
// look again: search paths changed, a file written or removed through FileUtils, a purge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

// Builds the smallest particle file these tests need: a duration and a texture name, both read
// back from the effect made from it.
std::string effect(const std::string& texture, double duration) {
    return "<plist><dict><key>duration</key><real>" + std::to_string(duration) +
           "</real><key>textureFileName</key><string>" + texture + "</string></dict></plist>";
}

struct FileCacheFixture : ::testing::Test {
    testsupport::ScreenDriver driver;
    FileUtils* files = FileUtils::getInstance();
    // Two search directories after the resource root: `first` is searched before `second`.
    std::string first = testsupport::makeTempDir("brevinor-cache-a");
    std::string second = testsupport::makeTempDir("brevinor-cache-b");

    // The order of the two calls is the search order. File names are appended to these paths
    // directly, so both must end in a slash.
    void SetUp() override {
        files->addSearchPath(first);
        files->addSearchPath(second);
    }
    // Written behind the engine's back, as another program would.
    static void put(const std::string& path, const std::string& data) {
        // The stream is a temporary, so the file is flushed and closed before the next statement
        // reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    }
};

}  // namespace

TEST_F(FileCacheFixture, FoundPathsFollowTheSearchPaths) {
    put(second + "shared.txt", "second");
    EXPECT_EQ(files->fullPathForFilename("shared.txt"), second + "shared.txt");
    put(first + "shared.txt", "first");
    // Found once, the name is not looked up again on disk...
    EXPECT_EQ(files->fullPathForFilename("shared.txt"), second + "shared.txt");
    // ...until the search paths change.
    files->setSearchPaths({first, second});
    EXPECT_EQ(files->fullPathForFilename("shared.txt"), first + "shared.txt");
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "first");
    // The same directories in another order count as a change too.
    files->setSearchPaths({second, first});
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "second");
    // The resource root is searched before the search paths, so the copy in first wins although
    // second is listed ahead of it.
    files->setResourceRoot(first);
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "first");
    const std::string third = testsupport::makeTempDir("brevinor-cache-c");
    put(third + "late.txt", "third");
    // This miss must not be remembered, or the file would stay hidden once its directory is added.
    EXPECT_FALSE(files->isFileExist("late.txt"));
    files->addSearchPath(third);
    EXPECT_TRUE(files->isFileExist("late.txt"));
    EXPECT_EQ(files->getStringFromFile("late.txt"), "third");
}

TEST_F(FileCacheFixture, AFileThatAppearsLaterIsSeenAtOnce) {
    EXPECT_FALSE(files->isFileExist("photo.txt"));
    // A name that is not found comes back unchanged, not empty.
    EXPECT_EQ(files->fullPathForFilename("photo.txt"), "photo.txt");
    put(second + "photo.txt", "taken");
    EXPECT_TRUE(files->isFileExist("photo.txt"));
    EXPECT_EQ(files->getStringFromFile("photo.txt"), "taken");
}

TEST_F(FileCacheFixture, WritesAndRemovalsThroughFileUtilsAreSeen) {
    put(second + "saved.txt", "old");
    EXPECT_EQ(files->getStringFromFile("saved.txt"), "old");
    // A new file in an earlier search path now comes first.
    ASSERT_TRUE(files->writeFile(first + "saved.txt", "new"));
    // The path in second was remembered by the read above. Without writeFile() dropping it, the
    // old file would still be returned.
    EXPECT_EQ(files->fullPathForFilename("saved.txt"), first + "saved.txt");
    EXPECT_EQ(files->getStringFromFile("saved.txt"), "new");
    // With the earlier copy gone, the name falls back to the one in second.
    ASSERT_TRUE(files->removeFile(first + "saved.txt"));
    EXPECT_EQ(files->fullPathForFilename("saved.txt"), second + "saved.txt");
    ASSERT_TRUE(files->removeFile(second + "saved.txt"));
    EXPECT_FALSE(files->isFileExist("saved.txt"));
    // Removing a file that is already gone reports failure.
    EXPECT_FALSE(files->removeFile(second + "saved.txt"));
    // It starts as true, so the false below can only come from the call. The same is done in the
    // next test.
    bool ok = true;
    EXPECT_EQ(files->getFileData("saved.txt", &ok), "");
    EXPECT_FALSE(ok);
}

TEST_F(FileCacheFixture, AFileRemovedBehindTheEnginesBackIsNoLongerThere) {
    put(second + "gone.txt", "x");
    EXPECT_TRUE(files->isFileExist("gone.txt"));
    // This goes around FileUtils, so nothing tells the engine; isFileExist() has to notice that
    // the remembered path no longer leads to a file.
    std::filesystem::remove(second + "gone.txt");
    EXPECT_FALSE(files->isFileExist("gone.txt"));
    bool ok = true;
    EXPECT_EQ(files->getFileData("gone.txt", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(files->fullPathForFilename("gone.txt"), "gone.txt");
}

TEST_F(FileCacheFixture, AReadFindsAFileRemovedBehindTheEnginesBackAgain) {
    put(first + "twice.txt", "first");
    put(second + "twice.txt", "second");
    EXPECT_EQ(files->getStringFromFile("twice.txt"), "first");
    std::filesystem::remove(first + "twice.txt");
    // The remembered path in first fails to open, which makes the read search again and find the
    // copy in second. The new path is then the one reported.
    EXPECT_EQ(files->getStringFromFile("twice.txt"), "second");
    EXPECT_EQ(files->fullPathForFilename("twice.txt"), second + "twice.txt");
}

TEST_F(FileCacheFixture, FilesAreReadWhole) {
    std::string big;
    // Rising numbers make the stretches of text differ, so a block lost or read twice would show
    // in the comparison.
    for (int i = 0; big.size() < 100000; ++i) big += std::to_string(i) + ",";
    put(first + "big.txt", big);
    put(first + "empty.txt", "");
    // A directory that merely has a file's name. It can be neither read nor found as a file.
    std::filesystem::create_directories(first + "folder.txt");
    bool ok = false;
    EXPECT_EQ(files->getFileData("big.txt", &ok), big);
    EXPECT_TRUE(ok);
    // An empty file and a failed read both return an empty string; only ok tells them apart.
    EXPECT_EQ(files->getFileData("empty.txt", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(files->getFileData(first + "folder.txt", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(files->isFileExist("folder.txt"));
    // The directory is empty, so a plain filesystem remove would delete it; removeFile() has to
    // refuse directories itself.
    EXPECT_FALSE(files->removeFile(first + "folder.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(first + "folder.txt"));
}

TEST_F(FileCacheFixture, ReadsAreCounted) {
    put(first + "counted.txt", "x");
    // The counter runs on from earlier reads, so only the difference counts. File contents are not
    // kept, so the repeated read adds one too, while the name that is not found adds nothing.
    const size_t before = files->readCount();
    files->getStringFromFile("counted.txt");
    files->getStringFromFile("counted.txt");
    files->getStringFromFile("nowhere.txt");
    EXPECT_EQ(files->readCount(), before + 2);
}

TEST_F(FileCacheFixture, SameFileKeyNamesOneFileOneWay) {
    // No file is created in this test: the dots are resolved from the text of the path, without
    // the file having to exist.
    EXPECT_EQ(FileUtils::sameFileKey(first + "a/../b.plist"), FileUtils::sameFileKey(first + "b.plist"));
    EXPECT_EQ(FileUtils::sameFileKey(first + "./b.plist"), FileUtils::sameFileKey(first + "b.plist"));
    EXPECT_NE(FileUtils::sameFileKey(first + "b.plist"), FileUtils::sameFileKey(second + "b.plist"));
    const std::string cwd = std::filesystem::current_path().string();
    // A relative name is taken from the working directory, but an empty one stays empty and does
    // not become that directory.
    EXPECT_EQ(FileUtils::sameFileKey("rel/x.plist"), cwd + "/rel/x.plist");
    EXPECT_EQ(FileUtils::sameFileKey(""), "");
}

TEST_F(FileCacheFixture, AParticleFileIsReadOnceForEveryEffectMadeFromIt) {
    put(first + "spark.plist", effect("spark.png", 0.5));
    RefPtr<ParticleSystem> one(ParticleSystem::create("spark.plist"));
    // Taken after the first effect, whose own read must not count.
    const size_t reads = files->readCount();
    RefPtr<ParticleSystem> two(ParticleSystem::create("spark.plist"));
    EXPECT_EQ(files->readCount(), reads);
    // The addresses are compared, not the contents: both effects share one parsed definition.
    EXPECT_EQ(&one->getDefinition(), &two->getDefinition());
    EXPECT_EQ(two->getTextureFileName(), "spark.png");
    EXPECT_FLOAT_EQ(two->getDuration(), 0.5f);
    EXPECT_FALSE(two->isMissing());
}

TEST_F(FileCacheFixture, AParticleFileWrittenAgainIsParsedAgain) {
    put(first + "spark.plist", effect("spark.png", 0.5));
    RefPtr<ParticleSystem> before(ParticleSystem::create("spark.plist"));
    // The engine names the file another way than the search did: still the same file.
    std::filesystem::create_directories(first + "sub");
    // POSIX systems look up sub on the way through sub/.., so the folder has to exist for the file
    // to open. The kept parse is dropped only if this spelling and the one found by the search
    // give the same key.
    ASSERT_TRUE(files->writeFile(first + "sub/../spark.plist", effect("ice.png", 2)));
    RefPtr<ParticleSystem> after(ParticleSystem::create("spark.plist"));
    EXPECT_EQ(after->getTextureFileName(), "ice.png");
    EXPECT_FLOAT_EQ(after->getDuration(), 2.0f);
    // An effect made earlier keeps the definition it was made with.
    EXPECT_EQ(before->getTextureFileName(), "spark.png");
    EXPECT_EQ(before->getDefinition()["textureFileName"].asString(), "spark.png");
    // Removed through the engine: the next effect is an empty one.
    ASSERT_TRUE(files->removeFile(first + "spark.plist"));
    testsupport::LogCapture capture;
    RefPtr<ParticleSystem> gone(ParticleSystem::create("spark.plist"));
    EXPECT_TRUE(gone->isMissing());
    EXPECT_EQ(gone->getTextureFileName(), "");
    EXPECT_TRUE(capture.contains("spark.plist not found"));
}

TEST_F(FileCacheFixture, KeptFilesAreThoseParsedAndNotChangedSince) {
    put(first + "kept.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    // keptFile() only looks at what is already parsed and never reads, so it returns null even
    // though the file exists.
    EXPECT_EQ(plist::keptFile("kept.plist"), nullptr);
    auto root = plist::sharedFile("kept.plist");
    const size_t reads = files->readCount();
    // The same object comes back, and the unchanged counter shows that the disk was not touched.
    EXPECT_EQ(plist::keptFile("kept.plist"), root);
    EXPECT_EQ(files->readCount(), reads);
    ASSERT_TRUE(files->writeFile(first + "kept.plist", "<plist><dict/></plist>"));
    // The write drops the kept parse but does not make a new one; that happens in the sharedFile()
    // call below, which sees the empty dictionary.
    EXPECT_EQ(plist::keptFile("kept.plist"), nullptr);
    EXPECT_EQ(plist::sharedFile("kept.plist")->size(), 0u);
    ASSERT_TRUE(files->removeFile(first + "kept.plist"));
    EXPECT_EQ(plist::keptFile("kept.plist"), nullptr);
    EXPECT_EQ(plist::keptFile("never.plist"), nullptr);
}

TEST_F(FileCacheFixture, APurgeForgetsWhatWasParsed) {
    put(first + "spark.plist", effect("spark.png", 0.5));
    RefPtr<ParticleSystem> before(ParticleSystem::create("spark.plist"));
    // put() goes around the engine, so without the purge the next effect would still be built from
    // the old parse.
    put(first + "spark.plist", effect("smoke.png", 1));
    files->purgeCachedEntries();
    RefPtr<ParticleSystem> after(ParticleSystem::create("spark.plist"));
    EXPECT_EQ(after->getTextureFileName(), "smoke.png");
}

TEST_F(FileCacheFixture, SharedPropertyListsKeepOnlyWhatParsed) {
    testsupport::LogCapture capture;
    std::string error;
    // A failure gives a pointer to a null value, not a null pointer, so the result can be
    // dereferenced either way.
    EXPECT_TRUE(plist::sharedFile("later.plist", &error)->isNull());
    EXPECT_EQ(error, "file not found");
    put(first + "later.plist", "<plist><dict><key>k</key><string>broken");
    EXPECT_TRUE(plist::sharedFile("later.plist", &error)->isNull());
    EXPECT_FALSE(error.empty());
    // Mended behind the engine's back: a failure was not kept, so the mended file is read.
    put(first + "later.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    auto root = plist::sharedFile("later.plist", &error);
    // A success clears the text left in error by the failed call before it.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ((*root)["k"].asString(), "v");
    EXPECT_EQ(plist::sharedFile("later.plist").get(), root.get());
    // One log entry for each of the two failures; the calls that succeeded add none.
    EXPECT_EQ(capture.count("later.plist"), 2u);
}

TEST_F(FileCacheFixture, DictionariesFromFilesAreCopiesOfOneParse) {
    put(first + "list.plist", "<plist><dict><key>a</key><integer>1</integer></dict></plist>");
    put(first + "items.plist", "<plist><array><integer>7</integer></array></plist>");
    // These two calls do the parsing, so the counter read below already includes them.
    EXPECT_EQ(plist::dictionaryFromFile("list.plist")["a"].asInt(), 1);
    EXPECT_EQ(plist::arrayFromFile("items.plist")[0].asInt(), 7);
    const size_t reads = files->readCount();
    PListValue copy = plist::dictionaryFromFile("list.plist");
    // Only the caller's copy changes. If it shared its data with the kept parse, the next call
    // would return 5 instead of 1.
    copy.set("a", PListValue::makeInteger(5));
    EXPECT_EQ(plist::dictionaryFromFile("list.plist")["a"].asInt(), 1);
    EXPECT_EQ(plist::arrayFromFile("items.plist")[0].asInt(), 7);
    EXPECT_EQ(files->readCount(), reads);
    ASSERT_TRUE(files->writeFile(first + "list.plist",
                                 "<plist><dict><key>a</key><integer>2</integer></dict></plist>"));
    EXPECT_EQ(plist::dictionaryFromFile("list.plist")["a"].asInt(), 2);
    // The root of the wrong kind is reported at every call, kept or not.
    testsupport::LogCapture capture;
    EXPECT_EQ(plist::arrayFromFile("list.plist").size(), 0u);
    EXPECT_EQ(plist::arrayFromFile("list.plist").size(), 0u);
    EXPECT_EQ(capture.count("the root is not an array"), 2u);
}

TEST_F(FileCacheFixture, AKnownPictureIsNotReadAgainForItsSize) {
    ASSERT_TRUE(files->isFileExist("backg_b.png"));
    RefPtr<ui::ImageView> one(ui::ImageView::create("backg_b.png"));
    // Taken once the first view has made the picture's size known. The second view and the button
    // must both use that size, so it is not tied to one kind of widget.
    const size_t reads = files->readCount();
    RefPtr<ui::ImageView> two(ui::ImageView::create("backg_b.png"));
    RefPtr<ui::Button> button(ui::Button::create("backg_b.png"));
    EXPECT_EQ(files->readCount(), reads);
    EXPECT_EQ(two->getContentSize(), one->getContentSize());
    EXPECT_EQ(button->getContentSize(), one->getContentSize());
    EXPECT_EQ(one->getContentSize(), Size(120, 120));  // the picture's own size
}
