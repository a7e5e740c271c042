/*
 * Keeps one shared texture per picture name, with the pixel size read from the file's header. A
 * lookup first tries the cache; on a miss it loads the file, parses the PNG or JPEG header, and
 * stores either a sized texture or a placeholder. The cache holds its own reference on each entry
 * and gives it back on removal. The set of names already logged is separate from the cache, so
 * removing a texture does not make a failed name log again.
 */
#include "platform/engine/Texture.h"

#include <set>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

std::set<std::string>& reportedMissing() {
    static std::set<std::string> names;
    return names;
}

// The caller must ensure that i + 1 is inside the data. The casts keep bytes of 0x80 and above
// from being sign-extended where char is signed; bytes 0x01 0x2C give 300.
unsigned int be16(const std::string& d, size_t i) {
    return (static_cast<unsigned char>(d[i]) << 8) | static_cast<unsigned char>(d[i + 1]);
}

unsigned int be32(const std::string& d, size_t i) { return (be16(d, i) << 16) | be16(d, i + 2); }

}  // namespace

Texture2D* Texture2D::create(const std::string& fileName, const std::string& fullPath, int width, int height,
                             bool missing) {
    auto* t = new Texture2D();
    t->fileName_ = fileName;
    t->fullPath_ = fullPath;
    t->width_ = width;
    t->height_ = height;
    t->missing_ = missing;
    t->autorelease();
    return t;
}

// Both outputs are written just before returning true, so a failed call leaves them as they were.
bool readImageSize(const std::string& d, int* width, int* height) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // Width and height occupy bytes 16 to 23, hence the minimum of 24 bytes. The explicit length 8
    // leaves the literal's terminating zero out of the comparison.
    if (d.size() >= 24 && d.compare(0, 8, kPng, 8) == 0 && d.compare(12, 4, "IHDR") == 0) {
        unsigned int w = be32(d, 16), h = be32(d, 20);
        // The upper bound of 1048576 also ensures that both values fit an int.
        if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return false;
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
        return true;
    }
    if (d.size() >= 4 && static_cast<unsigned char>(d[0]) == 0xFF &&
        static_cast<unsigned char>(d[1]) == 0xD8) {
        size_t i = 2;
        // Four bytes cover the 0xFF, the marker and the segment length. A length that jumps past
        // the end of the data stops the loop, and the result is false.
        while (i + 4 <= d.size()) {
            if (static_cast<unsigned char>(d[i]) != 0xFF) return false;
            unsigned char marker = static_cast<unsigned char>(d[i + 1]);
            if (marker == 0xFF) {  // fill byte
                ++i;
                continue;
            }
            // These markers stand alone without a length field, so reading one here would misplace
            // every later segment.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            unsigned int length = be16(d, i + 2);
            if (length < 2) return false;
            // C4, C8 and CC lie in the frame range but are not frame headers, so their contents
            // hold no picture size.
            bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > d.size()) return false;
                // A JPEG frame stores the height before the width, after the length and one
                // precision byte.
                unsigned int h = be16(d, i + 5), w = be16(d, i + 7);
                if (w == 0 || h == 0) return false;
                *width = static_cast<int>(w);
                *height = static_cast<int>(h);
                return true;
            }
            if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 puts the next at 20.
            i += 2 + length;
        }
    }
    return false;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    auto it = textures_.find(fileName);
    // Placeholders are returned from here too, so a picture that failed is not read again until
    // its entry is removed.
    if (it != textures_.end()) return it->second;
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(fileName);
    bool ok = false;
    std::string data = fileName.empty() ? std::string() : files->getFileData(fileName, &ok);
    int w = 0, h = 0;
    Texture2D* texture;
    if (ok && readImageSize(data, &w, &h)) {
        texture = Texture2D::create(fileName, full, w, h, false);
    } else {
        if (reportedMissing().insert(fileName).second) {
            logf(LogLevel::Warn,
                 ok ? "picture %s is not a PNG or JPEG image; drawn as a placeholder"
                    : "picture %s not found; drawn as a placeholder",
                 fileName.c_str());
        }
        texture =
            Texture2D::create(fileName, full, Texture2D::kPlaceholderSize, Texture2D::kPlaceholderSize, true);
    }
    texture->retain();
    textures_[fileName] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& t : textures_) t.second->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. A texture still in the autorelease pool is
        // kept, since the pool has a release pending for it.
        if (it->second->getReferenceCount() == 1 && !AutoreleasePool::getInstance()->contains(it->second)) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::resetForTests() {
    removeAllTextures();
    reportedMissing().clear();
    reloads_ = 0;
}

}  // namespace engine
