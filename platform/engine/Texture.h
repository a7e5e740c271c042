#pragma once
// Textures as the headless engine keeps them: the file a picture comes from and its pixel size (read
// from the PNG or JPEG header without decoding; a renderer decodes the pixels itself).
//
// A picture that cannot be found or read gives a placeholder texture of 64 x 64 marked as missing,
// which keeps the requested name; the problem is logged once per name.
#include <unordered_map>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    static constexpr int kPlaceholderSize = 64;
    // A texture for `fileName` (as requested) at `fullPath` with the given pixel size.
    static Texture2D* create(const std::string& fileName, const std::string& fullPath, int width, int height,
                             bool missing);
    const std::string& getFileName() const { return fileName_; }
    const std::string& getFullPath() const { return fullPath_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // True for the placeholder of a picture that could not be found or read.
    bool isMissing() const { return missing_; }

private:
    Texture2D() = default;
    std::string fileName_, fullPath_;
    int width_ = 0, height_ = 0;
    bool missing_ = false;
};

// Reads the pixel size from a PNG or JPEG header in memory; false when the data is neither.
bool readImageSize(const std::string& data, int* width, int* height);

class TextureCache {
public:
    static TextureCache* getInstance();
    // The texture of a picture file (resolved through FileUtils), cached by name; never null.
    Texture2D* addImage(const std::string& fileName);
    Texture2D* textureForKey(const std::string& fileName) const;
    void removeTextureForKey(const std::string& fileName);
    void removeAllTextures();
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    // GL context re-created: reloads every texture (an observable no-op headless).
    void reloadAllTextures() { ++reloads_; }
    int reloadCount() const { return reloads_; }
    size_t size() const { return textures_.size(); }
    // Clears the cache and the once-per-name missing log (tests).
    void resetForTests();

private:
    std::unordered_map<std::string, Texture2D*> textures_;
    int reloads_ = 0;
};

}  // namespace engine
