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
    const int32_t length = static_cast<int32_t>(list.size());
    int32_t index = 0;
    if (Marketing::forceCharacter) {
        // A marketing capture pins the customer.
        index = std::clamp(Marketing::characterIndex, 0, length - 1);
    } else if (firstTime && !isVip) {
        // The run's first regular customer is the first of the list.
        firstTime = false;
        index = 0;
    } else {
        // Up to `length` draws; the last one stands when every draw hit the last customer.
        for (int32_t draw = 0; draw < length; ++draw) {
            index = engine::Random::Range(0, length);
            const Template& candidate = list[static_cast<size_t>(index)];
            if (!candidate || candidate->charName != spawnedChar) break;
        }
    }
    const Template& chosen = list[static_cast<size_t>(index)];
    if (!chosen) {
        engine::Log::Error("CharactersConfig: customer entry " + std::to_string(index) + " is empty");
        return nullptr;
    }
    spawnedChar = chosen->charName;
    return chosen.get();
}
