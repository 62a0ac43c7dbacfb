/*
 * Turns each reaction event into caption text: Start subscribes, and the handler writes the words
 * for the reaction into the label, looked up by key with English text passed alongside.
 */
#include "game/drawing/ReactionCaption.h"

#include "engine/ui/Text.h"
#include "game/publisher/TarvoLocalization.h"

std::string ReactionCaption::Words(GameEvents::EmojiType type) {
    switch (type) {
        case GameEvents::EmojiType::Love:
            return TarvoLocalization::GetOr("REACTION_LOVE", "Loves it!");
        case GameEvents::EmojiType::Like:
            return TarvoLocalization::GetOr("REACTION_LIKE", "Likes it");
        case GameEvents::EmojiType::Annoyed:
            return TarvoLocalization::GetOr("REACTION_ANNOYED", "Not happy");
        case GameEvents::EmojiType::Mad:
            return TarvoLocalization::GetOr("REACTION_MAD", "Upset!");
    }
    return TarvoLocalization::GetOr("REACTION_WATCHING", "Watching");
}

void ReactionCaption::Start() {
    const engine::Ref<ReactionCaption> self(this);
    GameEvents::Subscribe<GameEvents::ShowEmoji>([self](const GameEvents::ShowEmoji& m) {
        ReactionCaption* c = self.get();
        // Either the component or its label may be gone when an event arrives; then the event
        // changes nothing.
        if (auto* t = c ? c->text.get() : nullptr) t->text = Words(m.emojiType);
    });
}
