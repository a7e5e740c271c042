// make-assets: writes the game's placeholder art under a resource root (normally assets/), or into
// another folder when one is given: every picture file of the catalogue, one atlas picture and
// property list per sprite sheet, the bitmap font "string.fnt" with its page (glyphs for the
// printable ASCII characters and every character of the texts the screens show in it, the road
// names read from the root's preset/ sources), and the particle definitions. Run by hand after
// changing the catalogue or those texts; the output is committed, and a test checks that it matches
// what the tool makes. Needs the system CJK font for the labels.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/TextPainter.h"
#include "tools/make-assets/Atlas.h"
#include "tools/make-assets/BitmapFont.h"
#include "tools/make-assets/Catalogue.h"
#include "tools/make-assets/Draw.h"
#include "tools/make-assets/FontTexts.h"
#include "tools/make-assets/Particles.h"

namespace {

struct Output {
    std::filesystem::path root;
    int files = 0;
    long bytes = 0;
    bool ok = true;

    void write(const std::string& name, const std::string& data) {
        std::filesystem::path path = root / name;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::fprintf(stderr, "make-assets: cannot write %s\n", path.c_str());
            ok = false;
            return;
        }
        ++files;
        bytes += static_cast<long>(data.size());
    }

    void picture(const std::string& name, const render::Image& image) {
        std::string data;
        render::ImageFormat format = render::formatForFileName(name);
        if (!render::encodeImage(image, format, &data, 88)) {
            std::fprintf(stderr, "make-assets: cannot encode %s\n", name.c_str());
            ok = false;
            return;
        }
        write(name, data);
    }
};

std::string textureOf(const std::string& plist) { return plist.substr(0, plist.rfind('.')) + ".png"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <resource root, e.g. assets> [<output folder>]\n", argv[0]);
        return 2;
    }
    if (!render::TextPainter::getInstance()->available()) {
        std::fprintf(stderr, "make-assets: the font %s is needed for the labels\n",
                     render::kFallbackFontPath);
        return 1;
    }
    const std::filesystem::path root = argv[1];
    std::vector<std::string> fontTexts = art::bitmapFontTexts();
    std::string error;
    if (!art::roadNames((root / "preset").string(), &fontTexts, &error)) {
        std::fprintf(stderr, "make-assets: %s\n", error.c_str());
        return 1;
    }
    Output out;
    out.root = argc == 3 ? std::filesystem::path(argv[2]) : root;

    std::map<std::string, std::vector<art::Frame>> sheets;
    for (const std::string& sheet : art::sheetNames()) sheets[sheet];
    for (const art::Art& a : art::catalogue()) {
        render::Image image = art::draw(a);
        if (a.file) out.picture(a.name, image);
        for (const std::string& sheet : a.sheets) sheets[sheet].push_back(art::Frame{a.name, image});
    }
    for (auto& [plist, frames] : sheets) {
        size_t count = frames.size();
        art::Sheet sheet = art::pack(plist, textureOf(plist), std::move(frames));
        out.picture(sheet.texture, art::compose(sheet));
        out.write(plist, art::plistXml(sheet));
        std::printf("%-24s %3zu frames, atlas %d x %d\n", plist.c_str(), count, sheet.width, sheet.height);
    }

    const std::set<unsigned int> characters = art::charactersOf(fontTexts);
    art::BitmapFont font = art::makeBitmapFont("Brevinor", "string.png", 36, characters);
    out.write("string.fnt", font.description);
    out.picture("string.png", font.page);

    out.write("p.plist",
              art::particlePlist({"particle_star.png", 1.0f, 0.9f, 0.4f, 60, 180, 0.8f, 24, 0, 40}));
    out.write("fire.plist",
              art::particlePlist({"particle_fire.png", 1.0f, 0.45f, 0.1f, 80, 15, 0.9f, 40, 20, 80}));

    std::printf("%d files, %ld bytes under %s\n", out.files, out.bytes, out.root.c_str());
    return out.ok ? 0 : 1;
}
