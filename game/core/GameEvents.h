#pragma once
// The game's message bus: every message is a small value record and its type is its channel.
// Controllers publish what happened; whoever cares subscribes. Records are copied on
// publication. Delivery is synchronous and in subscription order (see MessageBroker.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/catalogue/TattooData.h"
#include "game/core/MessageBroker.h"

class Character;
class UpgradableSection;
class UpgradesShop;

struct GameEvents {
    enum class EmojiType : int32_t { Love = 0, Like = 1, Annoyed = 2, Mad = 3 };

    // ---- customer and level flow ----
    struct CharacterSelected {
        engine::Ref<Character> character;
    };
    struct TattooSelected {
        int32_t index = 0;  // the level: the design's index within the current group
        TattooData tattooData;
    };
    struct HideTattooRef {};
    struct TattooCompleted {};
    struct TattooScore {
        float score = 0;
    };  // percent, normally 0..100; may be NaN
    struct ShowEmoji {
        EmojiType emojiType = EmojiType::Love;
    };
    struct ShowVIP {};
    struct VIPStart {};
    struct RestartLevel {};
    struct BackToHome {};
    struct BackFromDrwaing {
        float stars = 0;
    };
    struct CharacterLeave {
        float stars = 0;
    };
    struct CharacterNextGame {};
    struct CharacterReset {};
    struct RewardedVideoWatched {};
    struct CheckInterstitial {};

    // ---- wallet ----
    struct AddToWallet {
        int64_t standard = 0;
        int32_t premium = 0;
    };
    struct SubstractFromWallet {
        int64_t standard = 0;
        int32_t premium = 0;
    };
    struct UpdatedWallet {
        int64_t standard = 0;
        int32_t premium = 0;
    };

    // ---- store and shop world ----
    struct UpgradeStoreOpen {
        bool fromHome = false;
    };
    struct UpgradeStoreClosed {};
    struct ShowStoreView {};
    struct ShowHomeView {};
    struct UpgradeSectionClicked {
        engine::Ref<UpgradableSection> section;
    };
    struct UpgradedStore {
        std::string section;
        std::string name;
    };
    struct ChangeStore {
        bool next = false;
    };
    struct StoreLoaded {
        engine::Ref<UpgradesShop> shop;
    };
    struct StorePurchased {};

    // ---- screens opened from home ----
    struct TattooGalleryOpen {};
    struct TattooGunSkin {};
    struct ShowSpecialOffer {};
    struct SpecialOfferActive {};
    struct SpecialOfferClaimed {};
    struct DebugMode {};

    // ---- sound ----
    struct MuteEffect {};
    struct UnmuteEffect {};

    // ---- pause ----
    // The player left the drawing for the parlour, unscored; the customer stays in the chair.
    struct LeaveDrawing {};

    // The stream of one message type. Empty when the bus is not initialised; subscribing to an
    // empty stream logs the misuse and does nothing.
    template <class T>
    class Stream {
      public:
        explicit Stream(std::shared_ptr<MessageBroker> broker) : broker_(std::move(broker)) {}
        explicit operator bool() const { return static_cast<bool>(broker_); }
        Subscription Subscribe(std::function<void(const T&)> handler) const {
            if (!broker_) {
                ReportSubscribeBeforeInit();
                return {};
            }
            return broker_->Subscribe<T>(std::move(handler));
        }

      private:
        std::shared_ptr<MessageBroker> broker_;
    };

    // A new broker, replacing any earlier one.
    static void Init();
    [[nodiscard]] static bool IsInitialized();
    template <class T>
    static void Publish(const T& message) {
        if (auto b = broker) b->Publish(message);
    }
    template <class T>
    [[nodiscard]] static Stream<T> Receive() {
        return Stream<T>(broker);
    }
    // Shorthand for Receive<T>().Subscribe(handler).
    template <class T>
    static Subscription Subscribe(std::function<void(const T&)> handler) {
        return Receive<T>().Subscribe(std::move(handler));
    }
    static void Dispose();

    static std::shared_ptr<MessageBroker> broker;

  private:
    static void ReportSubscribeBeforeInit();
};
