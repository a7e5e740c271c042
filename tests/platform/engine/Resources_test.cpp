/*
 * Checks how the engine turns files on disk into values, textures, frames, sprites and particles,
 * and what a caller gets when a file is absent or broken. A test writes its input into the
 * fixture's temporary folder, which is on the search path, and then loads it by bare name. The
 * pictures are headers without pixel data, since the tests look at sizes and missing flags alone.
 * Bad input has to end in an error text, a log entry or a placeholder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using testsupport::ScreenDriver;

namespace {

struct ResourceFixture : ::testing::Test {
    ScreenDriver driver;
    std::string dir = testsupport::makeTempDir("brevinor-res");
    void SetUp() override { FileUtils::getInstance()->addSearchPath(dir); }
    void write(const std::string& name, const std::string& data) {
        // The stream is a temporary that closes at the end of this statement, so the data is on
        // disk before the test reads it. The name is joined as it is, so dir has to end in a
        // separator.
        std::ofstream(dir + name, std::ios::binary) << data;
    }
    static std::string png(unsigned w, unsigned h) {
        // The length 16 is passed because the literal holds zero bytes, at which the constructor
        // without a length would stop: 8 bytes of signature, 4 of chunk length and 4 of chunk
        // name.
        std::string d("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (unsigned v : {w, h}) {
            // Highest byte first, as PNG stores numbers: 256 becomes 00 00 01 00.
            for (int shift = 24; shift >= 0; shift -= 8) d.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
        // Five more bytes fill the 13 that the header chunk announces, after 4 each for width and
        // height.
        return d + std::string(5, '\0');
    }
    static std::string jpeg(unsigned w, unsigned h) {
        // A short segment comes before the one that holds the size, so a reader has to step over
        // it by its length field.
        std::string d("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08", 13);
        // JPEG puts height before width, two bytes each, high byte first: jpeg(300, 200) appends
        // 00 C8 01 2C.
        d.push_back(static_cast<char>(h >> 8));
        d.push_back(static_cast<char>(h & 0xFF));
        d.push_back(static_cast<char>(w >> 8));
        d.push_back(static_cast<char>(w & 0xFF));
        return d + std::string(10, '\0');
    }
};

const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zeta</key><string>最后 &amp; more</string>
  <key>alpha</key><integer>-42</integer>
  <key>pi</key><real>3.25</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2013-01-02T03:04:05Z</date>
  <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict><array/></array>
  <key>blob</key><data>AAEC</data>
</dict>
</plist>)";

}  // namespace

TEST_F(ResourceFixture, PropertyListValuesKeepDocumentOrder) {
    std::string error;
    PListValue v = plist::parseString(kPlist, &error);
    ASSERT_TRUE(v.isDict()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(v.keys(),
              (std::vector<std::string>{"zeta", "alpha", "pi", "yes", "no", "when", "list", "blob"}));
    EXPECT_EQ(v["zeta"].asString(), "最后 & more");
    EXPECT_EQ(v["alpha"].asInt(), -42);
    EXPECT_EQ(v["alpha"].asString(), "-42");
    EXPECT_DOUBLE_EQ(v["pi"].asDouble(), 3.25);
    EXPECT_TRUE(v["yes"].asBool());
    EXPECT_FALSE(v["no"].asBool());
    EXPECT_EQ(v["when"].type(), PListValue::Type::Date);
    EXPECT_EQ(v["when"].asString(), "2013-01-02T03:04:05Z");
    EXPECT_EQ(v["blob"].asString(), "AAEC");
    ASSERT_EQ(v["list"].size(), 3u);
    EXPECT_EQ(v["list"][0].asInt(), 1);
    EXPECT_EQ(v["list"][1]["k"].asString(), "v");
    EXPECT_TRUE(v["list"][2].isArray());
    // A missing key or an index past the end gives a null value instead of failing, so lookups can
    // be chained without a check at each step.
    EXPECT_TRUE(v["missing"].isNull());
    EXPECT_TRUE(v["list"][9].isNull());
}

TEST_F(ResourceFixture, MalformedPropertyListsGiveAClearErrorAndAnEmptyValue) {
    testsupport::LogCapture capture;
    struct Case {
        const char* xml;
        const char* fragment;
    };
    // The first and last inputs fail as XML. The four between are well formed but break a property
    // list rule, and each has its own error text.
    for (const Case& c : {Case{"<plist><dict><key>a</key><string>x</dict></plist>", "malformed XML"},
                          Case{"<plist><dict><key>a</key></dict></plist>", "no value"},
                          Case{"<plist><dict><string>x</string></dict></plist>", "expected <key>"},
                          Case{"<plist><integer>12abc</integer></plist>", "<integer>"},
                          Case{"<plist><bogus/></plist>", "unknown element"}, Case{"", "malformed XML"}}) {
        std::string error;
        PListValue v = plist::parseString(c.xml, &error);
        EXPECT_TRUE(v.isNull()) << c.xml;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.xml << " -> " << error;
    }
    write("broken.plist", "<plist><dict><key>frames</key>");
    // dictionaryFromFile turns a failed parse into an empty dictionary, while parseFile below
    // hands back null for a file it can't find. Both log the file name.
    EXPECT_TRUE(plist::dictionaryFromFile("broken.plist").isDict());
    EXPECT_EQ(plist::dictionaryFromFile("broken.plist").size(), 0u);
    EXPECT_TRUE(capture.contains("broken.plist"));
    EXPECT_TRUE(plist::parseFile("nowhere.plist").isNull());
    EXPECT_TRUE(capture.contains("nowhere.plist: file not found"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("broken.plist"), 0);
}

TEST_F(ResourceFixture, AtlasFormatsAndMetadataTexture) {
    write("atlas.png", png(256, 128));
    // Two ways of writing a frame sit in one sheet: btn.png uses brace strings, old.png separate
    // numbers. bad.png has one pair where a rectangle needs two, so it is skipped and logged, and
    // the load reports 2 frames, not 3.
    write("sheet.plist", R"(<plist><dict>
  <key>frames</key><dict>
    <key>btn.png</key><dict>
      <key>frame</key><string>{{2,4},{100,40}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{104,44}</string></dict>
    <key>old.png</key><dict>
      <key>x</key><integer>10</integer><key>y</key><integer>20</integer>
      <key>width</key><integer>30</integer><key>height</key><integer>40</integer>
      <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>32</integer><key>originalHeight</key><integer>-42</integer></dict>
    <key>bad.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)");
    testsupport::LogCapture capture;
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->addSpriteFramesWithFile("sheet.plist"), 2);
    EXPECT_EQ(cache->addSpriteFramesWithFile("sheet.plist"), 0);  // loaded once
    EXPECT_TRUE(capture.contains("bad.png is malformed"));
    SpriteFrame* btn = cache->spriteFrameByName("btn.png");
    EXPECT_FALSE(btn->isMissing());
    EXPECT_EQ(btn->getRect(), Rect(2, 4, 100, 40));
    EXPECT_TRUE(btn->isRotated());
    EXPECT_EQ(btn->getOffset(), Point(1, -1));
    EXPECT_EQ(btn->getOriginalSize(), Size(104, 44));
    EXPECT_EQ(btn->getTextureFileName(), "atlas.png");
    EXPECT_EQ(btn->getTexture()->getPixelsWide(), 256);
    // The sheet gives originalHeight as -42; the sign is dropped, so the size is 32 by 42.
    EXPECT_EQ(cache->spriteFrameByName("old.png")->getOriginalSize(), Size(32, 42));
    Sprite* s = Sprite::createWithSpriteFrameName("btn.png");
    // A sprite takes the size of the untrimmed picture, 104 by 44, not the 100 by 40 cut from the
    // atlas.
    EXPECT_EQ(s->getContentSize(), Size(104, 44));
    EXPECT_EQ(s->getSpriteFrameName(), "btn.png");
    EXPECT_EQ(s->getTextureFileName(), "atlas.png");
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->getFrameOffset(), Point(1, -1));
    // Re-initialised from a file, then from a frame again.
    write("photo.jpg", jpeg(300, 200));
    // Loading a plain file has to clear the frame name left by btn.png, or the sprite would report
    // a frame it no longer shows.
    s->initWithFile("photo.jpg");
    EXPECT_EQ(s->getContentSize(), Size(300, 200));
    EXPECT_EQ(s->getSpriteFrameName(), "");
    s->initWithSpriteFrameName("old.png");
    EXPECT_EQ(s->getContentSize(), Size(32, 42));
}

TEST_F(ResourceFixture, MissingPicturesAndFramesArePlaceholdersLoggedOnce) {
    testsupport::LogCapture capture;
    Sprite* a = Sprite::create("nothing.png");
    Sprite* b = Sprite::create("nothing.png");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isMissing());
    EXPECT_EQ(a->getContentSize(), Size(64, 64));
    EXPECT_EQ(b->getTextureFileName(), "nothing.png");
    EXPECT_EQ(capture.count("nothing.png"), 1u);
    Sprite* f = Sprite::createWithSpriteFrameName("ghost.png");
    Sprite::createWithSpriteFrameName("ghost.png");
    EXPECT_TRUE(f->isMissing());
    EXPECT_EQ(f->getSpriteFrameName(), "ghost.png");
    EXPECT_EQ(f->getContentSize(), Size(64, 64));
    EXPECT_EQ(capture.count("ghost.png"), 1u);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("ghost.png"));
    Sprite* n = Sprite::createWithSpriteFrame(nullptr);
    EXPECT_TRUE(n->isMissing());
    write("text.png", "not an image");
    EXPECT_TRUE(TextureCache::getInstance()->addImage("text.png")->isMissing());
}

TEST_F(ResourceFixture, FileUtilsSearchPathsAndWritablePath) {
    auto* files = FileUtils::getInstance();
    write("here.txt", "hello");
    EXPECT_TRUE(files->isFileExist("here.txt"));
    EXPECT_EQ(files->fullPathForFilename("here.txt"), dir + "here.txt");
    EXPECT_EQ(files->getStringFromFile("here.txt"), "hello");
    EXPECT_FALSE(files->isFileExist("absent.txt"));
    // An unresolved name is returned unchanged, so the path alone doesn't tell a caller that the
    // file is missing; isFileExist or the ok flag of getFileData does.
    EXPECT_EQ(files->fullPathForFilename("absent.txt"), "absent.txt");
    bool ok = true;
    EXPECT_EQ(files->getFileData("absent.txt", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(files->getWritablePath(), driver.writableDir());
    EXPECT_TRUE(files->writeFile(files->getWritablePath() + "out.txt", "data"));
    EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + "out.txt"), "data");
}

TEST_F(ResourceFixture, ParticleSystemKeepsItsDefinitionAndState) {
    write("effect_test.plist",
          "<plist><dict><key>duration</key><real>0.5</real>"
          "<key>textureFileName</key><string>fire.png</string></dict></plist>");
    driver.run(Scene::create());
    // The test holds its own reference because the scene drops the system when it finishes, and p
    // is still read after that.
    RefPtr<ParticleSystem> p(ParticleSystem::create("effect_test.plist"));
    p->setAutoRemoveOnFinish(true);
    driver.scene()->addChild(p.get(), 888, 500);
    EXPECT_EQ(p->getTextureFileName(), "fire.png");
    EXPECT_TRUE(p->isActive());
    // Advancing by the full duration of 0.5 ends the system, and auto-remove then takes it off the
    // scene.
    driver.advance(0.5);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(driver.scene()->getChildByTag(500), nullptr);
    testsupport::LogCapture capture;
    ParticleSystem* missing = ParticleSystem::create("gone.plist");
    EXPECT_TRUE(missing->isMissing());
    EXPECT_EQ(missing->getDuration(), -1);
    missing->stopSystem();
    EXPECT_FALSE(missing->isActive());
    missing->resetSystem();
    EXPECT_TRUE(missing->isActive());
}
