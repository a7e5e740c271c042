#include "Classes/Util/PageKit/PageFactory.h"

#include <map>
#include <utility>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"

namespace hub {
namespace {

// Made on first use, so registrations from other files' static objects find it in place.
std::map<std::string, PageEntry>& table() {
    static std::map<std::string, PageEntry> entries;
    return entries;
}

// The game's own pages, as their registrations made them.
std::map<std::string, PageEntry>& registrations() {
    static std::map<std::string, PageEntry> entries;
    return entries;
}

}  // namespace

void PageFactory::add(const PageName& name, PageMaker maker, PageRefresher refresher) {
    table()[name.str()] = PageEntry{std::move(maker), std::move(refresher)};
}

// Returns a copy, empty for an unknown name. Passing that empty entry to restore erases the name
// again, so saving and restoring also works for a name that had no page.
PageEntry PageFactory::entry(const PageName& name) {
    auto found = table().find(name.str());
    return found == table().end() ? PageEntry() : found->second;
}

void PageFactory::restore(const PageName& name, const PageEntry& entry) {
    if (entry.maker) {
        table()[name.str()] = entry;
    } else {
        table().erase(name.str());
    }
}

void PageFactory::remove(const PageName& name) { table().erase(name.str()); }

void PageFactory::addRegistration(const PageName& name, PageMaker maker, PageRefresher refresher) {
    PageEntry entry{std::move(maker), std::move(refresher)};
    // Copied here first, because the next line moves the entry out and leaves it unusable.
    registrations()[name.str()] = entry;
    table()[name.str()] = std::move(entry);
}

// Copies the whole map, so names that were only added disappear and the registrations stay intact
// for the next reset.
void PageFactory::resetToRegistrations() { table() = registrations(); }

// An entry with an empty maker counts as absent, the same test make uses.
bool PageFactory::has(const PageName& name) {
    auto found = table().find(name.str());
    return found != table().end() && found->second.maker;
}

std::vector<std::string> PageFactory::registeredNames() {
    std::vector<std::string> names;
    for (const auto& entry : registrations()) names.push_back(entry.first);
    return names;
}

void PageFactory::logMissing(const PageName& name) {
    engine::logf(engine::LogLevel::Info, "page %s is not built yet", name.c_str());
}

engine::Node* PageFactory::make(const PageName& name, int arg) {
    auto found = table().find(name.str());
    if (found == table().end() || !found->second.maker) {
        logMissing(name);
        return nullptr;
    }
    engine::Node* page = nullptr;
    // The maker runs from a copy, so it stays valid even if the call changes this name's entry in
    // the table.
    PageMaker maker = found->second.maker;
    engine::guardedCall(name.c_str(), [&] { page = maker(arg); });
    // Reached with null both when the maker returned null and when it threw before page was
    // assigned.
    if (!page) engine::logf(engine::LogLevel::Warn, "page %s could not be made", name.c_str());
    return page;
}

// A null page, an unknown name or an entry without a refresher is passed over silently. As in
// make, the function is copied before it runs.
void PageFactory::refresh(const PageName& name, engine::Node* page) {
    auto found = table().find(name.str());
    if (!page || found == table().end() || !found->second.refresher) return;
    PageRefresher refresher = found->second.refresher;
    engine::guardedCall(name.c_str(), [&] { refresher(page); });
}

}  // namespace hub
