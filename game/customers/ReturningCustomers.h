#pragma once
// Keeps the finished tattoos of customers on the device, so that a customer can come back later
// wearing what the player gave them before. A plain object held by the game manager.
//
// Layout under directoryPath (<data folder>/ZRT/): one folder per saved customer, named by a new
// GUID (32 lowercase hex digits, no separators); in it a text file "Setup" (no extension) whose
// whole content is the customer's id, and one PNG picture per saved tattoo, named by another GUID
// (no extension). Nothing deletes these folders.
//
// Loading is forgiving: CustomerReturned skips a folder without "Setup", with an id the customer
// catalogue does not know, or holding a picture that does not decode, with one error line per
// folder and call, and goes on with the others. Temporary files left by an interrupted picture
// write ("<name>.tmp-...") are not tattoos and are ignored. Nothing is read through a symbolic
// link (ZRT itself, a customer folder, "Setup" or a picture), and a pipe, device or oversized
// file where "Setup" or a picture should be is refused without waiting on it: the folder is
// skipped like any other broken one, so a later save never lands outside the data folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/MessageBroker.h"
#include "game/customers/CustomerFolderWriter.h"
#include "game/customers/TattooNotes.h"

namespace engine {
class Texture2D;
}
class Character;

class ReturningCustomers {
  public:
    ReturningCustomers() = default;
    // Its bus subscription points at this object: it is neither copied nor moved.
    ReturningCustomers(const ReturningCustomers&) = delete;
    ReturningCustomers& operator=(const ReturningCustomers&) = delete;

    // The folder of a returning customer chosen by CustomerReturned, with a trailing '/'; empty
    // when the next save starts a new folder.
    std::string selectedCharacter;
    // The persistent data folder followed by "/ZRT/"; set by Init.
    std::string directoryPath;
    // Id of the last customer announced by CharacterSelected.
    std::string currentId;
    engine::Ref<Character> character;

    // The number of tattoo slots of the customer with an id, or nothing when the customer
    // catalogue holds no such customer. Unset: TattoosCount of the game manager's
    // charactersConfig.GetCharacter(id) (no game manager or catalogue: every id is unknown).
    std::function<std::optional<int32_t>(const std::string& id)> tattooSlotsOf;

    // Subscribes to CharacterSelected and sets directoryPath. Call once, after the bus exists
    // and the settings are open: it also finishes or discards a save a killed run left staged
    // (CustomerFolderWriter::Recover with the committed SettingsKeys::LastTattooSave).
    void Init();

    // Saves the drawing into the chosen returning customer's folder, or into a new folder for
    // the current customer. Null or empty: nothing is saved. A failed write is one error line.
    // StageTattoo followed at once by PlaceTattoo.
    void TattooCompleted(const std::shared_ptr<engine::Texture2D>& tattoo);
    // The two halves of a save, for a caller that commits the level in between: the staged save
    // (nothing when there is no picture or a write failed, one error line), then its move into
    // place. `strokes`: the drawing's stroke log, saved beside the picture; `notes` are stored
    // inside the picture for the gallery; `encoded`: the picture's PNG made already with those
    // notes, if any.
    [[nodiscard]] std::optional<CustomerFolderWriter::Save> StageTattoo(
        const std::shared_ptr<engine::Texture2D>& tattoo,
        const std::optional<std::string>& strokes = std::nullopt, const TattooNotes& notes = {},
        const std::vector<uint8_t>* encoded = nullptr);
    bool PlaceTattoo(const CustomerFolderWriter::Save& save) const;
    // The data folder that holds directoryPath.
    [[nodiscard]] std::string DataFolder() const;

    // Chooses, in up to 15 random draws, a saved customer with a free tattoo slot: returns its id
    // and its saved pictures in `tattoos` (file-name order), and the next save goes into its
    // folder. Nothing (and no pictures) when there is no saved customer or none was found.
    std::optional<std::string> CustomerReturned(std::vector<std::shared_ptr<engine::Texture2D>>& tattoos);

    static constexpr int32_t kMaxAttempts = 15;
    static constexpr const char* kSetupFile = "Setup";

    // A new GUID in its 32-digit form ("N"): random, not from the game's seeded generator, so two
    // runs with the same seed never name a folder alike.
    [[nodiscard]] static std::string NewGuid();

  private:
    [[nodiscard]] std::optional<int32_t> TattooSlots(const std::string& id) const;

    ScopedSubscription characterSelected_;  // ends with this object
};
