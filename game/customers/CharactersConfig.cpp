#include "game/customers/CharactersConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Marketing.h"

void CharactersConfig::Init() {
    availableCharacters.clear();
    for (const Template& character : characters)
        if (character) availableCharacters[character->id] = character;
}

const CharacterTemplate* CharactersConfig::GetCharacter(const std::string& id) const {
    auto it = availableCharacters.find(id);
    return it != availableCharacters.end() ? it->second.get() : nullptr;
}

int32_t CharactersConfig::PickIndex(const std::vector<Template>& list, bool isVip,
                                    engine::RandomGenerator& random) const {
    const int32_t length = static_cast<int32_t>(list.size());
    if (Marketing::forceCharacter) {
        // A marketing capture pins the customer.
        return std::clamp(Marketing::characterIndex, 0, length - 1);
    }
    // The run's first regular customer is the first of the list.
    if (firstTime && !isVip) return 0;
    // One draw among the customers not seen in the last few levels, so the same face does
    // not come back every other level. At least two stay to choose from, so a short list
    // does not turn into a fixed rotation; a list of one has nothing to keep apart.
    const size_t keep =
        list.size() < 2 ? 0 : std::max<size_t>(1, std::min(kRecentCustomers, list.size() - 2));
    const auto recent = [&](const Template& candidate) {
        if (!candidate || keep == 0) return false;
        if (candidate->charName == spawnedChar) return true;
        const size_t from = recent_.size() > keep ? recent_.size() - keep : 0;
        return std::find(recent_.begin() + static_cast<std::ptrdiff_t>(from), recent_.end(),
                         candidate->charName) != recent_.end();
    };
    std::vector<int32_t> fresh;
    for (int32_t i = 0; i < length; ++i)
        if (!recent(list[static_cast<size_t>(i)])) fresh.push_back(i);
    if (fresh.empty()) return random.Range(0, length);
    return fresh[static_cast<size_t>(random.Range(0, static_cast<int32_t>(fresh.size())))];
}

const CharacterTemplate* CharactersConfig::PeekCharacter(bool isVip) const {
    const std::vector<Template>& list = isVip ? vip : characters;
    if (list.empty()) return nullptr;
    engine::RandomGenerator copy =
        engine::Random::Shared();  // drawn from a copy: the game's draws stay as they are
    return list[static_cast<size_t>(PickIndex(list, isVip, copy))].get();
}

const CharacterTemplate* CharactersConfig::GetCharacter(bool isVip) {
    const std::vector<Template>& list = isVip ? vip : characters;
    if (list.empty()) {
        bool& reported = isVip ? reportedEmptyVip_ : reportedEmptyRegular_;
        if (!reported)
            engine::Log::Error(std::string("CharactersConfig: the ") + (isVip ? "VIP " : "") +
                               "customer list is empty; no customer can come in");
        reported = true;
        return nullptr;
    }
    const int32_t index = PickIndex(list, isVip, engine::Random::Shared());
    if (firstTime && !isVip && !Marketing::forceCharacter) firstTime = false;
    const Template& chosen = list[static_cast<size_t>(index)];
    if (!chosen) {
        engine::Log::Error("CharactersConfig: customer entry " + std::to_string(index) + " is empty");
        return nullptr;
    }
    spawnedChar = chosen->charName;
    recent_.push_back(chosen->charName);
    if (recent_.size() > kRecentCustomers) recent_.erase(recent_.begin());
    return chosen.get();
}
