/*
 * Collects the TAG numbers from catalogue property lists. productTagsIn opens the catalogue files
 * in their fixed order and passes each text to productTagsOf, which walks the products under the
 * root dictionary and keeps the tags wholeNumber accepts. Duplicates are kept, and a text that
 * does not parse simply adds nothing.
 */
#include "tools/ProductTags.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace standin {

const char* const kCatalogueFiles[2] = {"products_android.plist", "products_android_1.plist"};

namespace {

bool wholeNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow only through errno and does not clear it on success, so an old error
    // would otherwise reject a good number. "12" passes, while "12a" stops at the "a" and fails.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::vector<int> productTagsOf(const std::string& plistText) {
    std::vector<int> tags;
    pugi::xml_document document;
    if (!document.load_buffer(plistText.data(), plistText.size())) return tags;
    const pugi::xml_node root = document.child("plist").child("dict");
    // Root members alternate: <key>product key</key> <dict>product</dict>.
    for (pugi::xml_node product = root.child("dict"); product; product = product.next_sibling("dict")) {
        for (pugi::xml_node key = product.child("key"); key; key = key.next_sibling("key")) {
            if (std::string(key.child_value()) != "TAG") continue;
            // The value is whatever node directly follows the key, so its element name does not
            // matter.
            const pugi::xml_node value = key.next_sibling();
            int tag = 0;
            if (value && wholeNumber(value.child_value(), tag)) tags.push_back(tag);
            break;
        }
    }
    return tags;
}

std::vector<int> productTagsIn(const std::string& directory, int* found) {
    std::vector<int> tags;
    int read = 0;
    for (const char* file : kCatalogueFiles) {
        std::ifstream in(directory + "/" + file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        ++read;
        for (int tag : productTagsOf(text.str())) tags.push_back(tag);
    }
    if (found) *found = read;
    return tags;
}

}  // namespace standin
