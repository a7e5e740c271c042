/*
 * Turns atlas property lists into named frames, serves them by name and groups frames into
 * animations. Loading picks a texture, reads each entry's geometry in one of three key layouts and
 * registers the resulting frame under its name and aliases. Lookup tries the loaded frames, then
 * placeholders made earlier, and makes a new placeholder last. Ownership is by reference count:
 * new frames are autoreleased, the cache retains a frame once for each name, and an animation
 * retains each frame it lists.
 */
#include "platform/engine/SpriteFrame.h"

#include <cstdlib>
#include <set>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/PList.h"

namespace engine {
namespace {

// Names already warned about. They are kept apart from the cache, so removeSpriteFrames does not
// make the same warnings appear again; resetForTests clears them.
std::set<std::string>& reportedFrames() {
    static std::set<std::string> names;
    return names;
}

// The numbers of a text such as "{{1,2},{3,4}}" or "{5, 6}", in order.
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot starts no number and strtof does not advance, so step over it or
            // the loop would never end. "{5,-}" therefore yields just 5, and pairOf refuses it.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Needs exactly four numbers; otherwise returns false and leaves *r untouched.
bool rectOf(const std::string& text, Rect* r) {
    auto n = numbersOf(text);
    if (n.size() != 4) return false;
    *r = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool pairOf(const std::string& text, float* a, float* b) {
    auto n = numbersOf(text);
    if (n.size() != 2) return false;
    *a = n[0];
    *b = n[1];
    return true;
}

// Keeps the slash so a file name can be appended directly: "ui/hero.plist" gives "ui/", and
// "hero.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// ---- SpriteFrame ----

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Point& offset, const Size& originalSize) {
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), rect, rotated, offset,
                             originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
    SpriteFrame* f = createWithTexture(texture, rect);
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A size with either side zero or negative is ignored, which leaves the rectangle's size set
    // by the shorter overload.
    if (originalSize.width > 0 && originalSize.height > 0) f->originalSize_ = originalSize;
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* f = new SpriteFrame();
    // A null texture is replaced through the texture cache, so the lines below can use it without
    // a check.
    if (!texture) texture = TextureCache::getInstance()->addImage(std::string());
    f->texture_ = texture;
    texture->retain();
    f->rect_ = (rect.size.width > 0 && rect.size.height > 0)
                   ? rect
                   : Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    f->originalSize_ = f->rect_.size;
    // The caller does not own the result and must retain it to keep it beyond the autorelease
    // pool's next drain.
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

const std::string& SpriteFrame::getTextureFileName() const {
    static const std::string empty;
    return texture_ ? texture_->getFileName() : empty;
}

// ---- SpriteFrameCache ----

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Sheets are recognised by the exact path text. A repeated call returns 0 even with a
    // different textureFile, so 0 does not by itself mean failure.
    if (sheets_.count(plist)) return 0;
    std::string error;
    PListValue root = plist::parseFile(plist, &error);
    if (!root.isDict()) {
        if (error.empty()) logf(LogLevel::Error, "sprite sheet %s: the root is not a dict", plist.c_str());
        return 0;
    }
    std::string texture = textureFile;
    // The texture is chosen in this order: the argument, textureFileName, realTextureFileName,
    // then the sheet's own path, where "ui/hero.plist" becomes "ui/hero.png".
    if (texture.empty()) {
        std::string named = root["metadata"]["textureFileName"].asString();
        if (named.empty()) named = root["metadata"]["realTextureFileName"].asString();
        if (!named.empty()) {
            // The texture sits next to the sheet unless the name is found as it is.
            std::string sibling = directoryOf(plist) + named;
            texture = FileUtils::getInstance()->isFileExist(sibling) ? sibling : named;
        } else {
            size_t dot = plist.rfind('.');
            texture = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
    }
    // Reached only once the list has parsed to a dict, so a sheet that could not be read can be
    // tried again later.
    sheets_.insert(plist);
    return addFrames(root, texture, plist);
}

// Returns the number of entries added, not counting aliases. A malformed entry is logged and
// skipped while the rest still load.
int SpriteFrameCache::addFrames(const PListValue& root, const std::string& texture,
                                const std::string& source) {
    const PListValue& frames = root["frames"];
    if (!frames.isDict()) {
        logf(LogLevel::Error, "sprite sheet %s: no \"frames\" dict", source.c_str());
        return 0;
    }
    int format = root["metadata"]["format"].asInt();
    int added = 0;
    for (const auto& member : frames.members()) {
        const std::string& name = member.first;
        const PListValue& d = member.second;
        if (!d.isDict()) continue;
        Rect rect;
        Point offset;
        Size original;
        bool rotated = false;
        bool ok = true;
        // The keys present decide the layout; the format number matters only when it is 0, which
        // selects separate number fields even without "x".
        if (d.hasKey("x") || format == 0) {
            rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
            offset = Point(d["offsetX"].asFloat(), d["offsetY"].asFloat());
            original = Size(std::abs(d["originalWidth"].asFloat()), std::abs(d["originalHeight"].asFloat()));
        } else if (d.hasKey("frame")) {
            ok = rectOf(d["frame"].asString(), &rect);
            // Offset and source size are optional: when absent they keep their defaults, but when
            // present and malformed they reject the whole entry.
            if (d.hasKey("offset")) ok = ok && pairOf(d["offset"].asString(), &offset.x, &offset.y);
            if (d.hasKey("sourceSize"))
                ok = ok && pairOf(d["sourceSize"].asString(), &original.width, &original.height);
            rotated = d["rotated"].asBool();
        } else if (d.hasKey("textureRect")) {
            ok = rectOf(d["textureRect"].asString(), &rect);
            if (d.hasKey("spriteOffset"))
                ok = ok && pairOf(d["spriteOffset"].asString(), &offset.x, &offset.y);
            if (d.hasKey("spriteSourceSize")) {
                ok = ok && pairOf(d["spriteSourceSize"].asString(), &original.width, &original.height);
            }
            rotated = d["textureRotated"].asBool();
        } else {
            ok = false;
        }
        if (!ok) {
            logf(LogLevel::Error, "sprite sheet %s: frame %s is malformed; skipped", source.c_str(),
                 name.c_str());
            continue;
        }
        // Without a usable untrimmed size the frame counts as untrimmed: a 20 x 30 rectangle with
        // a source size of {0,0} gets 20 x 30.
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        // The main name goes first because addSpriteFrame names a frame only while it has no name.
        // Aliases share this same object, each adding its own reference.
        addSpriteFrame(frame, name);
        for (const auto& alias : d["aliases"].items()) addSpriteFrame(frame, alias.asString());
        ++added;
    }
    return added;
}

// Does not record a sheet, so parsing the same text again replaces the frames of the same names.
// textureFile also labels the log messages.
int SpriteFrameCache::addSpriteFramesWithXml(const std::string& xml, const std::string& textureFile) {
    std::string error;
    PListValue root = plist::parseString(xml, &error);
    if (!root.isDict()) {
        logf(LogLevel::Error, "sprite sheet for %s: %s", textureFile.c_str(),
             error.empty() ? "the root is not a dict" : error.c_str());
        return 0;
    }
    return addFrames(root, textureFile, textureFile);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retain comes before the release below, since the same frame may already be stored under this
    // name with no other owner.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
    if (frame->getName().empty()) frame->setName(name);
}

// Placeholders do not count, so a name stays absent here even after spriteFrameByName has returned
// a frame for it.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }

// Loaded frames are checked before placeholders, so a sheet loaded after a failed lookup takes
// over the name. The cache keeps its reference; callers that store the frame must retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    auto p = placeholders_.find(name);
    if (p != placeholders_.end()) return p->second;
    // insert reports true only for a name not seen before, which limits the warning to one for
    // each name.
    if (reportedFrames().insert(name).second) {
        logf(LogLevel::Warn, "sprite frame %s not found; drawn as a placeholder", name.c_str());
    }
    // The placeholder texture is keyed by the frame name so a renderer can label it.
    Texture2D* texture = Texture2D::create(name, std::string(), Texture2D::kPlaceholderSize,
                                           Texture2D::kPlaceholderSize, true);
    // The empty rectangle makes the frame cover the whole placeholder texture.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect());
    frame->setName(name);
    frame->setMissing(true);
    frame->retain();
    placeholders_[name] = frame;
    return frame;
}

// Drops one name; aliases of the same frame keep their own entries and references. The sheet still
// counts as loaded, so adding it again does not bring the name back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& f : frames_) f.second->release();
    frames_.clear();
    for (auto& f : placeholders_) f.second->release();
    placeholders_.clear();
    // Forgetting the sheets lets them be loaded again; otherwise addSpriteFramesWithFile would
    // return 0 and the cache would stay empty.
    sheets_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache is the sole holder. A frame still in the autorelease pool
        // is kept, because the pool has a release of its own to make.
        if (it->second->getReferenceCount() == 1 && !AutoreleasePool::getInstance()->contains(it->second)) {
            it->second->release();
            // erase returns the next valid iterator, so the loop must not advance it again.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::resetForTests() {
    removeSpriteFrames();
    reportedFrames().clear();
}

// ---- Animation ----

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

// One release for each list entry matches the retain in addSpriteFrame, also when a frame is
// listed twice.
Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

// The new frame is autoreleased; the retain in addSpriteFrame is what keeps it alive.
void Animation::addSpriteFrameWithFileName(const std::string& fileName) {
    addSpriteFrame(SpriteFrame::create(fileName, Rect()));
}

}  // namespace engine
