#include "game/customers/ReturningCustomers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/Character.h"
#include "game/customers/CharactersConfig.h"

namespace fs = std::filesystem;

namespace {

// What SavePng leaves beside its target when a write is cut short.
bool IsInterruptedWrite(const fs::path& file) {
    return file.filename().string().find(".tmp-") != std::string::npos;
}

// "<folder>/" without its trailing separators: the folder itself.
fs::path FolderOf(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return fs::path(folder);
}

// The customer id and nothing else: far below a page.
constexpr uintmax_t kMaxSetupBytes = 4096;
// A saved drawing is 512 x 512: about 1 MiB even stored uncompressed.
constexpr uintmax_t kMaxPictureBytes = uintmax_t{8} << 20;

}  // namespace

std::string ReturningCustomers::NewGuid() {
    static std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    std::string out;
    out.reserve(32);
    static constexpr char kHex[] = "0123456789abcdef";
    for (const uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 0x0f];
    }
    return out;
}

void ReturningCustomers::Init() {
    characterSelected_ =
        GameEvents::Subscribe<GameEvents::CharacterSelected>([this](const GameEvents::CharacterSelected& m) {
            character = m.character;
            const Character* customer = m.character.get();
            currentId = customer ? customer->Id() : std::string();
        });
    directoryPath = engine::Platform::PersistentDataPath() + "/ZRT/";
    CustomerFolderWriter::Recover(
        DataFolder(),
        CustomerFolderWriter::Decode(engine::Settings::GetString(SettingsKeys::LastTattooSave)));
}

std::string ReturningCustomers::DataFolder() const {
    return FolderOf(directoryPath).parent_path().string();
}

std::optional<int32_t> ReturningCustomers::TattooSlots(const std::string& id) const {
    if (tattooSlotsOf) return tattooSlotsOf(id);
    const GameManager* manager = GameManager::Instance.get();
    const CharactersConfig* catalogue = manager ? manager->charactersConfig.get() : nullptr;
    const CharacterTemplate* customer = catalogue ? catalogue->GetCharacter(id) : nullptr;
    if (!customer) return std::nullopt;
    return customer->TattoosCount();
}

void ReturningCustomers::TattooCompleted(const std::shared_ptr<engine::Texture2D>& tattoo) {
    if (const auto save = StageTattoo(tattoo)) PlaceTattoo(*save);
}

std::optional<CustomerFolderWriter::Save> ReturningCustomers::StageTattoo(
    const std::shared_ptr<engine::Texture2D>& tattoo, const std::optional<std::string>& strokes,
    const TattooNotes& notes, const std::vector<uint8_t>* encoded) {
    if (!tattoo || tattoo->Empty()) return std::nullopt;
    // The chosen customer's folder takes this one save only, whatever happens below.
    const std::string chosen = std::exchange(selectedCharacter, std::string());
    const fs::path folder = FolderOf(!chosen.empty() ? chosen : directoryPath + NewGuid() + "/");
    std::error_code error;
    // A chosen folder that has gone since is made afresh, as a new customer's.
    const bool exists = !chosen.empty() && fs::is_directory(fs::symlink_status(folder, error));
    return CustomerFolderWriter::Stage(DataFolder(), folder.filename().string(), NewGuid(), *tattoo,
                                       exists ? std::nullopt : std::optional<std::string>(currentId), strokes,
                                       notes.ToPngText(), encoded);
}

bool ReturningCustomers::PlaceTattoo(const CustomerFolderWriter::Save& save) const {
    return CustomerFolderWriter::Place(DataFolder(), save);
}

std::optional<std::string> ReturningCustomers::CustomerReturned(
    std::vector<std::shared_ptr<engine::Texture2D>>& tattoos) {
    tattoos.clear();
    std::vector<fs::path> folders;
    std::error_code error;
    // A link would send the next save of a chosen customer outside the data folder.
    if (engine::IsSymbolicLink(FolderOf(directoryPath))) {
        engine::Log::Error("ReturningCustomers: " + FolderOf(directoryPath).string() +
                           " is a symbolic link; saved customers are not read through it");
        return std::nullopt;
    }
    for (fs::directory_iterator it(directoryPath, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        const fs::file_status status = it->symlink_status(kindError);
        if (fs::is_symlink(status)) {
            engine::Log::Error("ReturningCustomers: skipping the saved customer " + it->path().string() +
                               ": a symbolic link, which is refused here");
        } else if (fs::is_directory(status)) {
            folders.push_back(it->path());
        }
    }
    if (folders.empty()) return std::nullopt;
    // Listing order depends on the file system; sorted, a seeded run draws the same customers.
    std::sort(folders.begin(), folders.end());

    for (int32_t attempt = 0; attempt < kMaxAttempts && !folders.empty(); ++attempt) {
        const auto index =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(folders.size())));
        const fs::path folder = folders[index];
        // A broken folder is reported once and not drawn again in this call.
        auto skip = [&](const std::string& why) {
            engine::Log::Error("ReturningCustomers: skipping the saved customer " + folder.string() + ": " +
                               why);
            folders.erase(folders.begin() + static_cast<std::ptrdiff_t>(index));
        };

        const engine::Result<std::string> setup =
            engine::ReadRegularFile(folder / kSetupFile, kMaxSetupBytes, engine::Links::Refuse);
        if (!setup) {
            skip("no readable \"Setup\" file (" + setup.error + ")");
            continue;
        }
        const std::string* id = &*setup.value;
        // Anything but a folder is a picture to load: a link, pipe or device in its place is
        // refused by the loader, and the folder with it.
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code kindError;
            if (!fs::is_directory(it->symlink_status(kindError)) && !IsInterruptedWrite(it->path()))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        const std::optional<int32_t> slots = TattooSlots(*id);
        if (!slots) {
            skip("the customer id '" + *id + "' is not in the customer catalogue");
            continue;
        }
        // "Setup" plus one picture per slot: every slot of this customer is used.
        if (static_cast<int64_t>(files.size()) >= static_cast<int64_t>(*slots) + 1) continue;

        std::vector<std::shared_ptr<engine::Texture2D>> loaded;
        bool unreadable = false;
        for (const fs::path& file : files) {
            if (file.stem() == kSetupFile) continue;
            auto picture = engine::LoadPng(file, engine::Links::Refuse, kMaxPictureBytes);
            if (!picture) {
                skip("the picture " + file.filename().string() + " cannot be read: " + picture.error);
                unreadable = true;
                break;
            }
            loaded.push_back(std::make_shared<engine::Texture2D>(std::move(*picture.value)));
        }
        if (unreadable) continue;
        tattoos = std::move(loaded);
        selectedCharacter = directoryPath + folder.filename().string() + "/";
        return *id;
    }
    return std::nullopt;
}
