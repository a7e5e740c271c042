/*
 * Turns property lists of products into sorted catalogues and finds products in them by key.
 * shared keeps one built catalogue per file and rebuilds it when the file's root object changes;
 * read and lookUp both rest on it. parse takes the text directly and keeps nothing. The icon for a
 * product is chosen apart from the catalogues, by its numeric tag alone.
 */
#include "shop/ProductCatalogue.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace shop {

// The whole text must be a number that fits an int: "101" gives 101, while an empty text, "12a" or
// a value out of range gives 0. A real tag 0 can't be told from a failure.
int Product::tagNumber() const {
    const char* text = tag.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would make a good number
    // look bad.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

// Returns a copy of its own; shared avoids the copying.
ProductCatalogue ProductCatalogue::read(const std::string& file) { return *shared(file); }

std::shared_ptr<const ProductCatalogue> ProductCatalogue::shared(const std::string& file) {
    struct Kept {
        std::weak_ptr<const engine::PListValue> root;  // the root it was built from
        std::shared_ptr<const ProductCatalogue> catalogue;
    };
    static std::unordered_map<std::string, Kept> kept;
    const std::shared_ptr<const engine::PListValue> root = engine::plist::sharedFile(file);
    auto found = kept.find(file);
    // The kept catalogue counts only while the file still yields the very same root. An expired
    // weak pointer locks to null and never matches, so a reloaded file is built anew.
    if (found != kept.end() && found->second.root.lock() == root) return found->second.catalogue;
    if (!root->isDict()) {
        // The outdated entry goes and the empty result isn't kept, so the next call tries the file
        // again. A null root passes without a log line.
        kept.erase(file);
        if (!root->isNull())
            engine::logf(engine::LogLevel::Error, "property list %s: the root is not a dict", file.c_str());
        return std::make_shared<const ProductCatalogue>();
    }
    auto catalogue = std::make_shared<const ProductCatalogue>(fromRoot(*root));
    // Replaces an older entry; callers still holding the former catalogue keep it alive through
    // their own pointer.
    kept[file] = Kept{root, catalogue};
    return catalogue;
}

ProductCatalogue ProductCatalogue::parse(const std::string& xml) {
    engine::PListValue root = engine::plist::parseString(xml);
    return fromRoot(root.isDict() ? root : engine::PListValue::makeDict());
}

// Makes one product per member of the root. A member that isn't a dict still gets an entry, with
// its key and empty fields. Sorting by bytes puts "item10" before "item2".
ProductCatalogue ProductCatalogue::fromRoot(const engine::PListValue& root) {
    ProductCatalogue catalogue;
    for (const auto& member : root.members()) {
        const engine::PListValue& fields = member.second;
        Product product;
        product.key = member.first;
        if (fields.isDict()) {
            // Numbers and texts read as text alike; anything else (a nested value) reads empty.
            auto text = [&fields](const char* name) {
                const engine::PListValue& value = fields[name];
                return value.isDict() || value.isArray() ? std::string() : value.asString();
            };
            product.tag = text("TAG");
            product.name = text("NAME");
            product.desc = text("DESC");
            product.price = text("PRICE");
            product.iprice = text("iPRICE");
            product.comment = text("COMMENT");
        }
        catalogue.products_.push_back(std::move(product));
    }
    // Byte order of the keys (std::string compares as unsigned bytes, as strcmp does).
    std::stable_sort(catalogue.products_.begin(), catalogue.products_.end(),
                     [](const Product& a, const Product& b) { return a.key < b.key; });
    return catalogue;
}

// The pointer leads into this catalogue's own list and is valid only as long as the catalogue
// lives.
const Product* ProductCatalogue::find(const std::string& key) const {
    for (const Product& product : products_)
        if (product.key == key) return &product;
    return nullptr;
}

bool ProductCatalogue::lookUp(const std::string& first, const std::string& key, Product& out) {
    // Any first file other than the coupon catalogue, even an unknown one, has the coupon
    // catalogue as its second.
    const std::string second = first == kCouponFile ? kItemFile : kCouponFile;
    for (const std::string& file : {first, second}) {
        // Held for the whole pass, so the product found stays valid until it has been copied to
        // out. When neither file has the key, out is left as it was.
        const std::shared_ptr<const ProductCatalogue> catalogue = shared(file);
        if (const Product* product = catalogue->find(key)) {
            out = *product;
            return true;
        }
    }
    return false;
}

// Tags are matched one by one, not by range: 206 gives the money icon, but 205 is in no family and
// gives an empty string. So does 0, the result of an unreadable tag.
std::string iconForTag(int tag) {
    struct Family {
        std::vector<int> tags;
        const char* icon;
    };
    static const Family kFamilies[] = {
        {{101, 104, 105}, "icon_vip.png"},
        {{191, 192, 201, 206, 207, 208, 291, 292, 293, 294}, "icon_money.png"},
        {{301, 306, 307, 308, 391, 392, 393, 394}, "icon_age.png"},
        {{401, 406, 407, 408, 491, 492, 493, 494}, "icon_iq.png"},
        {{501, 502, 591, 592}, "icon_cash.png"},
        {{601, 691}, "icon_milestone.png"},
    };
    for (const Family& family : kFamilies)
        if (std::find(family.tags.begin(), family.tags.end(), tag) != family.tags.end()) return family.icon;
    return std::string();
}

}  // namespace shop
