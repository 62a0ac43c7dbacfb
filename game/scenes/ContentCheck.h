#pragma once
// The start-up check of the content a game cannot be played without: the tattoo catalogue, the
// customers and the shop list. Each is read once, by its usual reader (which names every bad
// entry in one line and leaves it out); what is left must still make a game. The readings are
// kept and handed to the first Game scene built afterwards, so nothing is read or reported twice.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/Customers.h"
#include "game/scenes/ShopWorld.h"

class TattooConfig;

namespace content {

// Reads the essential content and keeps it. One sentence per essential the game cannot do
// without ("the customer list customers/customers.json has no usable regular customer"); empty
// when the game can start.
[[nodiscard]] std::vector<std::string> CheckEssentialContent();

// What CheckEssentialContent read, each handed out once; nothing when there is none (a Game scene
// built without the check, as tests do, then reads its own).
[[nodiscard]] std::optional<std::shared_ptr<TattooConfig>> TakeCheckedCatalogue();
// The checked catalogue while it is still waiting to be taken; null otherwise.
[[nodiscard]] const TattooConfig* PeekCheckedCatalogue();
[[nodiscard]] std::optional<CustomerContent> TakeCheckedCustomers();
[[nodiscard]] std::optional<ShopWorldContent> TakeCheckedShops();

// Drops whatever was kept (between tests).
void ResetCheckedContent();

}  // namespace content
