/*
 * Swaps the portrait's sprite on two events and puts it back by polling. Choosing a customer loads
 * that customer's own picture and moods, a reaction event picks one of the moods, and LateUpdate
 * restores the own picture once the reaction object is inactive. The customer event has to come
 * first, since without an own picture the other two steps do nothing.
 */
#include "game/drawing/PortraitMood.h"

#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "game/customers/Character.h"

PortraitMood::Mood PortraitMood::MoodOf(GameEvents::EmojiType reaction) {
    switch (reaction) {
        case GameEvents::EmojiType::Love:
        case GameEvents::EmojiType::Like:
            return Happy;
        case GameEvents::EmojiType::Annoyed:
            return Neutral;
        case GameEvents::EmojiType::Mad:
            return Angry;
    }
    return Neutral;
}

std::string PortraitMood::PicturePath(const std::string& customerId, Mood mood) {
    // Indexed by Mood, so the order must match the enum.
    static constexpr std::array<const char*, 3> kNames{"happy", "neutral", "angry"};
    return "Customers/" + customerId + "/mood_" + kNames[mood];
}

void PortraitMood::Awake() {
    // The handlers hold a Ref and check it on each event, since the component may be gone by then.
    const engine::Ref<PortraitMood> self(this);
    GameEvents::Subscribe<GameEvents::CharacterSelected>([self](const GameEvents::CharacterSelected& m) {
        if (auto* s = self.get()) s->OnCustomer(m);
    });
    GameEvents::Subscribe<GameEvents::ShowEmoji>([self](const GameEvents::ShowEmoji& m) {
        if (auto* s = self.get()) s->OnReaction(m);
    });
}

void PortraitMood::OnCustomer(const GameEvents::CharacterSelected& message) {
    const Character* customer = message.character.get();
    own_ = customer ? customer->CharIcon() : nullptr;
    static constexpr std::array<std::string_view, 1> kPng{".png"};
    for (Mood mood : {Happy, Neutral, Angry}) {
        // Emptied first, so the previous customer's picture cannot stay in a slot this one does
        // not fill.
        moods_[mood] = nullptr;
        // Looked up first, so a customer drawn without moods logs nothing.
        if (!customer) continue;
        const std::string path = PicturePath(customer->Id(), mood);
        if (engine::Resources::Locate(path, kPng))
            moods_[mood] = engine::Resources::Load<engine::Sprite>(path);
    }
}

void PortraitMood::OnReaction(const GameEvents::ShowEmoji& message) {
    engine::ui::Image* badge = portrait.get();
    if (!badge || !own_) return;
    // A mood with no picture leaves the badge with the sprite it has.
    if (const auto& picture = moods_[MoodOf(message.emojiType)]) badge->sprite = picture;
}

// No reaction, no mood: the reaction is put away at a level's start and on Redo.
void PortraitMood::LateUpdate() {
    engine::ui::Image* badge = portrait.get();
    const engine::ui::Image* face = reaction.get();
    if (!badge || !own_ || !face || face->gameObject().activeSelf()) return;
    if (badge->sprite != own_) badge->sprite = own_;
}
