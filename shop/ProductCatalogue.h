#pragma once
// The shop's two product catalogues, shipped among the assets as property lists: coupon packages and
// VIP time in "products_android.plist" (the coupon shop) and items in "products_android_1.plist" (the
// item shop). Each is a dictionary from product key to product, a dictionary of six texts:
//
//   "TAG"      the product number the server knows it by (decimal text); it also picks the row icon
//   "NAME"     the product's name
//   "DESC"     a one-line description
//   "PRICE"    the price as shown
//   "iPRICE"   the amount the payment plug-in charges, handed on unchanged
//   "COMMENT"  the long description of the order dialog
//
// The keys order the rows (increasing byte order, a key that is a prefix of another first) and name
// the product for the order dialog; they never go to the server. A field that is missing, or an entry
// that is not a dictionary, reads as empty texts; a TAG that is not a number reads 0.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/PList.h"

namespace shop {

struct Product {
    std::string key;
    std::string tag;
    std::string name;
    std::string desc;
    std::string price;
    std::string iprice;
    std::string comment;

    // The TAG as a number (0 when it is not one).
    int tagNumber() const;
};

class ProductCatalogue {
public:
    static constexpr const char* kCouponFile = "products_android.plist";
    static constexpr const char* kItemFile = "products_android_1.plist";

    // The catalogue of a file found through the engine's file lookup; empty when it cannot be read.
    static ProductCatalogue read(const std::string& file);
    // The same, shared: a catalogue is built once from the file's parsed root and kept as long as
    // the engine keeps that root (it lets it go when the file is written or removed through
    // FileUtils, when the search paths change and when FileUtils purges its entries; a file that is
    // missing, malformed or not a dictionary is never kept), so later openings build nothing.
    static std::shared_ptr<const ProductCatalogue> shared(const std::string& file);
    // A catalogue of a property-list text (tests).
    static ProductCatalogue parse(const std::string& xml);

    // The products in row order.
    const std::vector<Product>& products() const { return products_; }
    size_t size() const { return products_.size(); }
    // The product of a key, or null.
    const Product* find(const std::string& key) const;

    // The product of a key looked up in the catalogue file `first`, then in the other catalogue, each
    // as the file reads now (`shared`); false when neither has it.
    static bool lookUp(const std::string& first, const std::string& key, Product& out);

private:
    static ProductCatalogue fromRoot(const engine::PListValue& root);
    std::vector<Product> products_;
};

// The sheet frame of the icon family of a TAG ("icon_vip.png", "icon_money.png", "icon_age.png",
// "icon_iq.png", "icon_cash.png", "icon_milestone.png"); empty for a TAG of no family.
std::string iconForTag(int tag);

}  // namespace shop
