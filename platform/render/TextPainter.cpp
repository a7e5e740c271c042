/*
 * Turns UTF-8 text into pixels with FreeType and measures it by the same glyph walk, so widths
 * agree with what is painted at the same scale. One shared painter holds the library, the opened
 * faces and the fonts already reported, under one mutex. Painting hands each loaded glyph to a
 * callback that copies its coverage into the image; measuring passes an empty callback and keeps
 * the final pen position.
 */
#include "platform/render/TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextMetrics.h"

namespace render {

// The helpers here take no lock: callers must hold the mutex, which is not recursive, since a
// face's size and glyph slot are shared by every use of that face.
struct TextPainter::Impl {
    FT_Library library = nullptr;
    std::string fallbackPath = kFallbackFontPath;
    // Faces by resolved path; null for a file that is not a usable font.
    std::map<std::string, FT_Face> faces;
    std::set<std::string> reported;
    std::mutex mutex;

    ~Impl() { closeAll(); }

    void closeAll() {
        for (auto& entry : faces) {
            // Faces go before the library: FT_Done_FreeType destroys any face still open, and
            // closing one after that would touch freed memory.
            if (entry.second) FT_Done_Face(entry.second);
        }
        faces.clear();
        if (library) FT_Done_FreeType(library);
        library = nullptr;
    }

    // Opens a path at most once. A failed path is stored as null too, so it is not tried again in
    // this process, not even after resetForTests.
    FT_Face open(const std::string& path) {
        auto it = faces.find(path);
        if (it != faces.end()) return it->second;
        FT_Face face = nullptr;
        if (library && FT_New_Face(library, path.c_str(), 0, &face) != 0) face = nullptr;
        // Without an active character map every lookup gives glyph 0, so a font for which FreeType
        // chose none gets its first map.
        if (face && !face->charmap && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
        faces[path] = face;
        return face;
    }

    FT_Face fallback() {
        FT_Face face = open(fallbackPath);
        // The prefix keeps this entry apart from a game font of the same name, whose own report in
        // primary would otherwise silence this error.
        if (!face && reported.insert("\x01" + fallbackPath).second) {
            engine::logf(engine::LogLevel::Error,
                         "render: fallback font %s cannot be read; texts are not drawn",
                         fallbackPath.c_str());
        }
        return face;
    }

    // The game's font when it exists and is a font, else the fallback.
    FT_Face primary(const std::string& font) {
        if (!font.empty()) {
            auto* files = engine::FileUtils::getInstance();
            if (files->isFileExist(font)) {
                FT_Face face = open(files->fullPathForFilename(font));
                if (face) return face;
            }
            if (reported.insert(font).second) {
                engine::logf(engine::LogLevel::Debug,
                             "render: font %s not found; drawn with the fallback font", font.c_str());
            }
        }
        return fallback();
    }

    // FreeType takes whole pixels here, so size 12 at scale 1.3 is 15.6 and becomes 16; a size of
    // 0 is raised to 1.
    static void setSize(FT_Face face, float size, float scale) {
        float px = std::clamp(size * scale, 1.0f, 2048.0f);  // also a size that is not a number
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::isfinite(px) ? std::lround(px) : 1));
    }

    // The face that has a glyph for the character (the primary one, else the fallback, else the
    // primary's missing-glyph box).
    FT_Face faceFor(FT_Face main, FT_Face spare, unsigned int cp) {
        if (main && FT_Get_Char_Index(main, cp) != 0) return main;
        if (spare && FT_Get_Char_Index(spare, cp) != 0) return spare;
        return main ? main : spare;
    }

    // Walks the glyphs of a text at a pixel size, calling fn(face, glyph slot, pen x in pixels).
    template <typename Fn>
    float walk(const std::string& text, const std::string& font, float size, float scale, Fn&& fn) {
        // The slot passed to fn is overwritten by the next load from the same face, so fn must
        // finish with it before returning.
        FT_Face main = primary(font);
        FT_Face spare = fallback();
        if (!main) return 0;
        setSize(main, size, scale);
        if (spare && spare != main) setSize(spare, size, scale);
        float pen = 0;
        size_t pos = 0;
        while (pos < text.size()) {
            unsigned int cp = engine::text::decodeUtf8(text, &pos);
            // Line breaks are dropped without moving the pen, so two lines in one text would run
            // together.
            if (cp == '\n' || cp == '\r') continue;
            FT_Face face = faceFor(main, spare, cp);
            FT_UInt index = FT_Get_Char_Index(face, cp);
            if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
            fn(face, face->glyph, pen);
            // Advances are in 1/64 pixel: 832 moves the pen by 13 pixels. No kerning is added.
            pen += static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
        return pen;
    }
};

TextPainter* TextPainter::getInstance() {
    static TextPainter instance;
    return &instance;
}

TextPainter::TextPainter() : impl_(new Impl()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        engine::log(engine::LogLevel::Error, "render: FreeType cannot start; texts are not drawn");
    }
}

TextPainter::~TextPainter() { delete impl_; }

void TextPainter::setFallbackFont(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->fallbackPath = path.empty() ? std::string(kFallbackFontPath) : path;
}

void TextPainter::resetForTests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->fallbackPath = kFallbackFontPath;
    impl_->reported.clear();
}

bool TextPainter::available() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->fallback() != nullptr;
}

float TextPainter::measure(const std::string& text, const std::string& font, float size, float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 0;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Back to local units. The pixel size was rounded, so widths can differ slightly between
    // scales; measure at the scale used for painting.
    return impl_->walk(text, font, size, scale, [](FT_Face, FT_GlyphSlot, float) {}) / scale;
}

FontExtents TextPainter::extents(const std::string& font, float size, float scale) {
    FontExtents e;
    if (!(scale > 0) || !std::isfinite(scale)) return e;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    FT_Face face = impl_->primary(font);
    if (!face) return e;
    Impl::setSize(face, size, scale);
    e.ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f / scale;
    // FreeType gives the descender as negative below the baseline: -256 at scale 2 becomes 2
    // units.
    e.descent = static_cast<float>(-face->size->metrics.descender) / 64.0f / scale;
    return e;
}

Image TextPainter::paint(const std::vector<TextPiece>& pieces, const engine::Rect& area, float scale) {
    double wide = std::ceil(static_cast<double>(area.size.width) * scale);
    double high = std::ceil(static_cast<double>(area.size.height) * scale);
    // Checked while still double, because casting a value beyond the int range is undefined; the
    // negated test also catches sizes that are not numbers.
    if (!(wide > 0 && high > 0 && wide <= kMaxImageSide && high <= kMaxImageSide)) return Image();
    if (!std::isfinite(area.minX()) || !std::isfinite(area.maxY())) return Image();
    int w = static_cast<int>(wide), h = static_cast<int>(high);
    Image out(w, h);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (const TextPiece& piece : pieces) {
        float originX = (piece.x - area.minX()) * scale;
        // Local y runs up and rows run down: with the area's top at 50, a baseline at 20 and scale
        // 2, the baseline lies 60 pixels below the image's top.
        float baseline = (area.maxY() - piece.baseline) * scale;
        impl_->walk(piece.text, piece.font, piece.size, scale, [&](FT_Face, FT_GlyphSlot slot, float pen) {
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
            const FT_Bitmap& bm = slot->bitmap;
            int left = static_cast<int>(std::lround(originX + pen)) + slot->bitmap_left;
            int top = static_cast<int>(std::lround(baseline)) - slot->bitmap_top;
            for (unsigned int r = 0; r < bm.rows; ++r) {
                int y = top + static_cast<int>(r);
                if (y < 0 || y >= h) continue;
                const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
                for (unsigned int c = 0; c < bm.width; ++c) {
                    int x = left + static_cast<int>(c);
                    if (x < 0 || x >= w) continue;
                    unsigned int coverage = src[c] * piece.opacity / 255u;
                    if (coverage == 0) continue;
                    uint8_t* dst = out.row(y) + x * 4;
                    // Where glyphs overlap, the stronger coverage wins instead of being blended:
                    // 90 over 200 is skipped, while an equal value lets the later glyph set the
                    // colour.
                    if (coverage < dst[3]) continue;
                    dst[0] = piece.color.r;
                    dst[1] = piece.color.g;
                    dst[2] = piece.color.b;
                    dst[3] = static_cast<uint8_t>(coverage);
                }
            }
        });
    }
    return out;
}

}  // namespace render
