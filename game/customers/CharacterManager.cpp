#include "game/customers/CharacterManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/Character.h"
#include "game/customers/CharactersConfig.h"
#include "game/customers/TattooChair.h"
#include "game/customers/WornTattoo.h"
#include "game/drawing/StrokeJournal.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/rewards/CompleteToastController.h"
#include "game/services/AdHelper.h"
#include "game/shop/UpgradesManager.h"
#include "game/shop/UpgradesShop.h"

using engine::Settings;

namespace {

// Animation event values of the customer's clips.
constexpr int32_t kSeated = 1;
constexpr int32_t kWalkedOut = 4;

void SetActive(const engine::Ref<engine::ParticleSystem>& vfx, bool active) {
    if (auto* system = vfx.get()) system->gameObject().SetActive(active);
}

std::shared_ptr<engine::Sprite> Pick(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                     const char* name, bool& reported) {
    if (list.empty()) {
        if (!reported)
            engine::Log::Error(std::string("CharacterManager: the ") + name + " emoji list is empty");
        reported = true;
        return nullptr;
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}

}  // namespace

// ---------------------------------------------------------------- accessors

std::shared_ptr<engine::Sprite> CharacterManager::LoveEmoji() {
    return Pick(loveEmoji, "love", reportedEmoji_[0]);
}
std::shared_ptr<engine::Sprite> CharacterManager::LikeEmoji() {
    return Pick(likeEmoji, "like", reportedEmoji_[1]);
}
std::shared_ptr<engine::Sprite> CharacterManager::AnnoyedEmoji() {
    return Pick(annoyedEmoji, "annoyed", reportedEmoji_[2]);
}
std::shared_ptr<engine::Sprite> CharacterManager::MadEmoji() {
    return Pick(madEmoji, "mad", reportedEmoji_[3]);
}

CharactersConfig* CharacterManager::Config() const {
    GameManager* manager = GameManager::Instance.get();
    return manager ? manager->charactersConfig.get() : nullptr;
}

engine::Object* CharacterManager::ShopWorld() const {
    if (shopWorldSource) return shopWorldSource();
    UpgradesManager* manager = UpgradesManager::Instance.get();
    UpgradesShop* shop = manager ? manager->InstantiatedShop() : nullptr;
    return shop ? &shop->gameObject() : nullptr;
}

// ---------------------------------------------------------------- bubble and level start

void CharacterManager::ShowRef(std::shared_ptr<engine::Sprite> tattoo) {
    Character* customer = spawnedChar.get();
    if (!customer) return;
    if (auto* bubble = customer->BubbleImage()) bubble->gameObject().SetActive(true);
    if (auto* ref = customer->RefTattoo()) ref->sprite = std::move(tattoo);
}

void CharacterManager::HideBubble() {
    Character* customer = spawnedChar.get();
    if (auto* bubble = customer ? customer->BubbleImage() : nullptr) bubble->gameObject().SetActive(false);
}

void CharacterManager::StartLevel() {
    GameEvents::Publish(GameEvents::TattooSelected{tattooIndex, tattooData});
}

// ---------------------------------------------------------------- choosing the design

void CharacterManager::NextTattoo() {
    GameManager* manager = GameManager::Instance.get();
    TattooConfig* catalogue = manager ? manager->tattooConfig().get() : nullptr;
    if (!catalogue) {
        if (!reportedNoCatalogue_)
            engine::Log::Error("CharacterManager: no tattoo catalogue; no design is chosen");
        reportedNoCatalogue_ = true;
        return;
    }
    if (Settings::GetInt(SettingsKeys::VIP, 0) == 1) {
        // A VIP is waiting: the design comes from the VIP pool.
        std::shared_ptr<TattooGroupConfig> group = catalogue->GetVIPTattoo();
        if (!group) {
            engine::Log::Error(
                "CharacterManager: the catalogue has no VIP group; the design stays as it was");
            return;
        }
        newTattooData = group->GetTattoo(tattooIndex, true);
        TarvoAnalytics::RewardVideoOpportunity("VIP",
                                               {{"level_num", std::to_string(AdHelper::LevelCompleted())},
                                                {"additional_data", newTattooData.tattoo.Name()}});
    } else if (GameManager::doChange) {
        // The design the player picked in the book.
        GameManager::SetCurrentGroup(GameManager::SelectedGroup);
        std::shared_ptr<TattooGroupConfig> group = catalogue->GetTattooGroup();
        if (!group) {
            engine::Log::Error("CharacterManager: the picked page " +
                               std::to_string(GameManager::SelectedGroup + 1) + " is not in the catalogue");
            GameManager::doChange = false;
            return;
        }
        // Through a const group: an int lvalue would pick the chooser overload, GetTattoo(int&, bool).
        const int32_t picked = GameManager::SelectedLevel;
        newTattooData = static_cast<const TattooGroupConfig&>(*group).GetTattoo(picked, true);
        tattooIndex = picked;
        GameManager::doChange = false;
    } else {
        // The next design of the page; first bring the page progress up to date.
        const float totalStars = static_cast<float>(Settings::GetInt(SettingsKeys::TotalStars, 0));
        const int32_t currentGroup = GameManager::CurrentGroup();
        const int32_t actualGroup = Settings::GetInt(SettingsKeys::ActualGroup, 0);
        if (Settings::GetInt(SettingsKeys::RND, 0) == 1) {
            // At most one page further per call.
            const int32_t next = actualGroup + 1;
            const auto& regular = catalogue->Tattoos();
            if (next >= 0 && next < static_cast<int32_t>(regular.size()) &&
                regular[static_cast<size_t>(next)] &&
                regular[static_cast<size_t>(next)]->StarsRequired() <= totalStars) {
                if (currentGroup != next) {
                    GameManager::SetCurrentLevel(-1);
                    Settings::SetInt(SettingsKeys::RND, 0);
                }
                Settings::SetInt(SettingsKeys::ActualGroup, next);
                GameManager::SetCurrentGroup(next);
            }
        } else if (std::shared_ptr<TattooGroupConfig> group = catalogue->GetTattooGroup()) {
            // The first design never completed decides the level, whatever CurrentLevel held.
            for (int32_t i = 0; i < group->Count(); ++i) {
                const auto& entry = group->Tattoos()[static_cast<size_t>(i)];
                if (!entry || !entry->dataConfig) continue;
                const std::string design = entry->dataConfig->tattooData.tattoo.Name();
                if (Settings::GetInt(SettingsKeys::Design(design), -2) < 0) {
                    GameManager::SetCurrentLevel(i - 1);
                    break;
                }
            }
        }
        // The next design of the current page for this customer (tattooIndex receives its index).
        std::shared_ptr<TattooGroupConfig> group = catalogue->GetTattooGroup();
        if (!group) {
            engine::Log::Error("CharacterManager: page " + std::to_string(GameManager::CurrentGroup() + 1) +
                               " is not in the catalogue; the design stays as it was");
            return;
        }
        newTattooData = group->GetTattoo(tattooIndex, false);
    }
    // A game killed mid-drawing brings that design back before any other.
    if (const StrokeLog* resume = StrokeJournal::PendingResume()) {
        if (auto resumed = catalogue->GetTattooWithName(resume->design)) {
            newTattooData = resumed->tattooData;
            tattooIndex = resume->index;
        } else {
            engine::Log::Error("CharacterManager: the drawing under way of '" + resume->design +
                               "' cannot be resumed: the design is not in the catalogue");
            StrokeJournal::TakeResume();
            StrokeJournal::Clear();
        }
    }
    // Offered, not completed (a design completed with stars keeps them).
    const std::string name = newTattooData.tattoo.Name();
    const std::string_view key = SettingsKeys::Design(name);
    if (!name.empty() && (!Settings::HasKey(key) || Settings::GetInt(key, 0) == 0)) Settings::SetInt(key, -3);
}

// ---------------------------------------------------------------- start-up and call-in

void CharacterManager::Start() {
    StartRoutine(StartUp());
}

void CharacterManager::Subscribe() {
    const engine::Ref<CharacterManager> self(this);
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::CharacterNextGame>([self](const GameEvents::CharacterNextGame&) {
            if (auto* m = self.get()) m->RestartClone();
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::CharacterReset>([self](const GameEvents::CharacterReset&) {
            if (auto* m = self.get()) m->Restart();
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::CharacterLeave>([self](const GameEvents::CharacterLeave& message) {
            if (auto* m = self.get()) m->StartRoutine(m->Leave(message.stars));
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::BackToHome>([self](const GameEvents::BackToHome&) {
            if (auto* m = self.get()) m->goingHome = true;
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::HideTattooRef>([self](const GameEvents::HideTattooRef&) {
            if (auto* m = self.get()) m->HideBubble();
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::VIPStart>([self](const GameEvents::VIPStart&) {
            if (auto* m = self.get()) m->StartLevel();
        }));
}

engine::Routine CharacterManager::StartUp() {
    Subscribe();
    co_await engine::NextFrame();
    co_await engine::Seconds(3);
    NextTattoo();
    // A new player's first customer and a VIP left pending come in without the start button.
    if (AdHelper::LevelCompleted() == 0) GameEvents::Publish(GameEvents::CharacterReset{});
    if (Settings::GetInt(SettingsKeys::VIP, 0) == 1) GameEvents::Publish(GameEvents::CharacterReset{});
    // So does the customer of a drawing the game was killed in, unless already called.
    else if (AdHelper::LevelCompleted() != 0 && !calledIn_ && StrokeJournal::PendingResume())
        GameEvents::Publish(GameEvents::CharacterReset{});
}

void CharacterManager::Restart() {
    CallIn(false);
}

void CharacterManager::RestartClone() {
    CallIn(true);
}

void CharacterManager::CallIn(bool clone) {
    calledIn_ = true;
    NextTattoo();
    goingHome = false;
    // Gone at the end of the frame, before the spawn routine looks.
    if (Character* previous = spawnedChar.get()) engine::Destroy(previous->gameObject());
    if (auto* bell = characterEnter.get()) bell->Play();
    StartRoutine(DelaySpawn(clone));
}

engine::Routine CharacterManager::DelaySpawn(bool oneMoreFrame) {
    // Past the end of the frame, so the previous customer is gone.
    co_await engine::EndOfFrame();
    // Their pictures go with them (the first call-in keeps what the game's start decoded ahead),
    // and the next customer's, as far as a guess can tell, decode on the resource workers while
    // the chair turns; a wrong guess only means they decode when the customer comes in.
    if (spawnsStarted_++ > 0) engine::Resources::UnloadUnusedAssets();
    if (CharactersConfig* config = Config(); config && !spawnedChar && !StrokeJournal::PendingResume()) {
        if (const CharacterTemplate* next =
                config->PeekCharacter(Settings::GetInt(SettingsKeys::VIP, 0) == 1))
            engine::Resources::PrefetchFolder("Customers/" + next->id);
    }
    // The shop world may still be loading: wait for it, and say so once if that takes long.
    if (!ShopWorld()) {
        const double since = engine::Time::unscaledTime;
        bool reported = false;
        co_await engine::Until([this, since, &reported] {
            if (ShopWorld()) return true;
            if (!reported && engine::Time::unscaledTime - since >= kShopWorldPatience) {
                engine::Log::Error("CharacterManager: no shop world after " +
                                   std::to_string(static_cast<int>(kShopWorldPatience)) +
                                   " s; the customer waits for it");
                reported = true;
            }
            return false;
        });
    }
    // This shop's tattoo chair, whose animator sits the customer down.
    engine::Object* shop = ShopWorld();
    TattooChair* chair = shop ? shop->GetComponentInChildren<TattooChair>(true) : nullptr;
    chairAnim = chair ? chair->anim : engine::Ref<engine::Animator>();
    if (!chair && !reportedNoChair_) {
        engine::Log::Error("CharacterManager: the shop world '" + (shop ? shop->name() : std::string("?")) +
                           "' has no tattoo chair; customers come in without one");
        reportedNoChair_ = true;
    }
    // The customer's walk ends at the model's origin: put it where this shop's chair seats them.
    if (chair && model) {
        engine::Object* seat = chair->customerPoint ? chair->customerPoint.get() : &chair->gameObject();
        model->transform().SetPosition(seat->transform().position());
    }
    if (oneMoreFrame) co_await engine::EndOfFrame();
    co_await engine::Seconds(0.5f);
    // A customer from the catalogue, unless one is still here.
    if (!spawnedChar) {
        CharactersConfig* config = Config();
        const CharacterTemplate* chosen = nullptr;
        // The customer of a resumed drawing comes back.
        if (const StrokeLog* resume = StrokeJournal::PendingResume(); resume && config)
            chosen = config->GetCharacter(resume->customer);
        if (!chosen && config) chosen = config->GetCharacter(Settings::GetInt(SettingsKeys::VIP, 0) == 1);
        if (!config) engine::Log::Error("CharacterManager: no customer catalogue; nobody comes in");
        if (!chosen) co_return;
        engine::Object& created = engine::Instantiate(chosen->prefab, model.get());
        spawnedChar = created.GetComponent<Character>();
        if (!spawnedChar) {
            engine::Log::Error("CharacterManager: the customer template '" + chosen->id +
                               "' has no Character");
            engine::Destroy(created);
            co_return;
        }
    }
    Character* customer = spawnedChar.get();
    customer->transform().SetLocalEulerAngles({0, 90, 0});
    GameEvents::Publish(GameEvents::CharacterSelected{spawnedChar});
    customer = spawnedChar.get();
    if (!customer) co_return;
    if (auto* chairAnimator = chairAnim.get(); chairAnimator && customer->ChairAnimation())
        chairAnimator->SetController(customer->ChairAnimation());
    if (model) model->transform().SetLocalEulerAngles({0, 90, 0});
    // Customer and chair walk in together.
    if (auto* animator = customer->Anim()) animator->SetTrigger("WalkIn");
    if (auto* chairAnimator = chairAnim.get()) chairAnimator->SetTrigger("WalkIn");
    HideBubble();
}

// ---------------------------------------------------------------- animation events

void CharacterManager::AnimStateReceive(const engine::AnimationEvent& evnt) {
    switch (evnt.intParameter) {
        case kSeated: {
            // The previous design's pictures go.
            if (!tattooData.tattoo.path.empty()) {
                tattooData.tattoo.Unload();
                tattooData.outline.Unload();
                tattooData.mask.Unload();
            }
            tattooData = newTattooData;
            ShowRef(tattooData.tattoo.Load());
            // A VIP's level starts when the offer is taken (VIPStart).
            if (spawnedChar && spawnedChar->IsVip()) {
                // A resumed VIP drawing goes on at once: its offer was taken before the kill.
                if (StrokeJournal::PendingResume()) {
                    AdHelper::VipLevelPlayed = true;
                } else {
                    GameEvents::Publish(GameEvents::ShowVIP{});
                    return;
                }
            }
            StartLevel();
            return;
        }
        case kWalkedOut:
            if (goingHome) {
                if (Character* customer = spawnedChar.get()) engine::Destroy(customer->gameObject());
                if (Settings::GetInt(SettingsKeys::VIP, 0) == 1)
                    GameEvents::Publish(GameEvents::CharacterNextGame{});
            } else {
                RestartClone();
            }
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------- leaving

void CharacterManager::PutDrawingOnSkin(Character& customer) {
    engine::SpriteRenderer* skin = customer.TattooRenderer();
    if (!skin) {
        engine::Log::Error("CharacterManager: customer '" + customer.Id() + "' has no skin layer " +
                           std::to_string(customer.tattooIndex) + "; the drawing is not put on the skin");
        return;
    }
    const engine::SpriteRenderer* drawing = drawRef.get();
    if (!drawing || !drawing->sprite || !drawing->sprite->texture()) {
        engine::Log::Warning("CharacterManager: no drawing to put on the skin of '" + customer.Id() + "'");
        return;
    }
    // The tattoo renderer's drawn size is the layer's tattoo rectangle: the whole drawing fits it.
    // A baked copy, not the canvas itself, which the next customer's drawing starts over.
    skin->sprite = WornTattoo::BakeSprite(*drawing->sprite->texture());
}

engine::Routine CharacterManager::Leave(float stars) {
    GameManager* manager = GameManager::Instance.get();
    const engine::Ref<engine::ParticleSystem> heartVfx = manager ? manager->heartVfx : nullptr;
    const engine::Ref<engine::ParticleSystem> otherVfx = manager ? manager->otherVfx : nullptr;
    // The bubble and the last reaction go.
    HideBubble();
    SetActive(heartVfx, false);
    SetActive(otherVfx, false);
    if (Character* customer = spawnedChar.get()) PutDrawingOnSkin(*customer);
    co_await engine::NextFrame();
    // Not-a-number stars pass no threshold: the mad reaction.
    if (!Marketing::hideVfx) {
        if (stars >= CompleteToastController::star3Max) {
            SetActive(heartVfx, true);
        } else if (auto* other = otherVfx.get()) {
            const std::shared_ptr<engine::Sprite>& look = stars >= CompleteToastController::star2Max ? likeMat
                                                          : stars >= CompleteToastController::star1Max
                                                              ? annoyedMat
                                                              : madMat;
            if (look) {
                other->sprites.assign(1, look);
            } else {
                other->sprites.clear();  // an unset reaction picture: the burst shows nothing
            }
            SetActive(otherVfx, true);
        }
    }
    // Customer and chair walk out together.
    if (Character* customer = spawnedChar.get())
        if (auto* animator = customer->Anim()) animator->SetTrigger("WalkOut");
    if (auto* chairAnimator = chairAnim.get()) chairAnimator->SetTrigger("WalkOut");
    NextTattoo();
}
