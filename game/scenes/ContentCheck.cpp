/*
 * Runs the three essential readers up front, lists what would stop a game from starting, and holds
 * the results in one process-wide set of slots. The Take functions later empty those slots, so a
 * second take finds nothing until the check runs again.
 */
#include "game/scenes/ContentCheck.h"

#include <utility>

#include "game/catalogue/TattooConfig.h"
#include "game/customers/CharactersConfig.h"
#include "game/scenes/ContentLoader.h"
#include "game/shop/ShopsConfig.h"

namespace content {
namespace {

// An engaged slot means the reader ran, even if it failed: a catalogue that could not be loaded is
// an engaged optional holding a null pointer.
struct Checked {
    std::optional<std::shared_ptr<TattooConfig>> catalogue;
    std::optional<CustomerContent> customers;
    std::optional<ShopWorldContent> shops;
};

Checked& Kept() {
    static Checked kept;
    return kept;
}

template <class T>
std::optional<T> Take(std::optional<T>& slot) {
    // Exchanging with nullopt empties the slot; a plain move would leave it engaged with a
    // moved-from value.
    return std::exchange(slot, std::nullopt);
}

}  // namespace

std::vector<std::string> CheckEssentialContent() {
    Checked& kept = Kept();
    std::vector<std::string> missing;

    kept.catalogue = LoadCatalogue();
    if (!*kept.catalogue)
        missing.push_back("the tattoo catalogue catalogue/tattoos.json has no playable page of designs");

    kept.customers = LoadCustomers();
    const auto& characters = kept.customers->charactersConfig;
    if (!characters || characters->characters.empty())
        missing.push_back("the customer list customers/customers.json has no usable regular customer");

    kept.shops = RegisterShopScenes();
    if (!kept.shops->shops || kept.shops->shops->availableShops.empty())
        missing.push_back("the shop list shops/shops.json names no usable shop");
    return missing;
}

std::optional<std::shared_ptr<TattooConfig>> TakeCheckedCatalogue() {
    return Take(Kept().catalogue);
}

const TattooConfig* PeekCheckedCatalogue() {
    const auto& kept = Kept().catalogue;
    return kept ? kept->get() : nullptr;
}

std::optional<CustomerContent> TakeCheckedCustomers() {
    return Take(Kept().customers);
}

std::optional<ShopWorldContent> TakeCheckedShops() {
    return Take(Kept().shops);
}

void ResetCheckedContent() {
    Kept() = Checked{};
}

}  // namespace content
