#pragma once
// What the day's-end pop-ups and the special offer share: the interface layers they hide while
// open, and the draw of a skin of one kind that the player does not own yet.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/catalogue/TattooGunSkinConfig.h"

namespace engine::ui {
class CanvasGroup;
}
class TattooGunSkinController;

// The canvas groups a pop-up hides while it is open (set by the scene; entries may be null).
using PopupGroups = std::vector<engine::Ref<engine::ui::CanvasGroup>>;

// Hidden: not interactable, alpha 0 and letting the pointer through. Restored: all three back.
void HideGroups(const PopupGroups& groups);
void RestoreGroups(const PopupGroups& groups);

// The game's gun-skin catalogue and skin screen (null before the game manager has them), and the
// catalogue's skin at `index` (an empty record for a negative index or without a catalogue).
[[nodiscard]] const TattooGunSkinConfig* PopupSkinCatalogue();
[[nodiscard]] TattooGunSkinController* PopupSkinScreen();
[[nodiscard]] TattooSkinData PopupSkinAt(int32_t index);

// How many skins of the wanted kind a choice draws before it settles.
inline constexpr int32_t kSkinDraws = 40;

// Draws skin indices uniformly from the catalogue until kSkinDraws skins of `kind` are drawn (other
// kinds are not counted) and returns the last of them, or nothing when any drawn one is owned (an
// entry of the saved ownership list names its icon). A catalogue without a skin of `kind` gives
// nothing at once instead of drawing for ever.
[[nodiscard]] std::optional<int32_t> ChooseUnownedSkin(const TattooGunSkinConfig& catalogue,
                                                       const TattooGunSkinController& skins, UnlockType kind,
                                                       engine::RandomGenerator& random);

// The skin draws' own stream: the run's seed mixed with `salt` (a stored counter), so a seeded run
// repeats its gifts without taking numbers from the shared generator that chooses the customers.
[[nodiscard]] engine::RandomGenerator SkinDrawStream(uint64_t salt);
