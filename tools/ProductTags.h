#pragma once
// The product numbers ("TAG") the stand-in sells: those of the shop catalogues the game ships among
// its assets ("products_android.plist" and "products_android_1.plist", property lists whose root
// dictionary maps product keys to products holding a "TAG" text).
#include <string>
#include <vector>

namespace standin {

// The shop catalogues' file names, in the order they are read.
extern const char* const kCatalogueFiles[2];

// The TAGs of a catalogue's text, in document order; none when it is not such a property list. A
// TAG that is not a whole decimal number of int range is left out.
std::vector<int> productTagsOf(const std::string& plistText);
// The TAGs of both catalogues in a directory (files that cannot be read give none); `found` is set
// to the number of catalogues read.
std::vector<int> productTagsIn(const std::string& directory, int* found = nullptr);

}  // namespace standin
