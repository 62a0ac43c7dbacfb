#pragma once
// The home screen's widgets: counters, the start, book and gun-skin buttons, the special-offer
// button with its countdown, the onboarding blocker with its hand, and a hidden debug button.
// Paths are those of the home screen's layout (game/scenes/HomeScreen.cpp).
#include <memory>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}  // namespace engine

class MainOverlayView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, ""};
    engine::Bound<engine::ui::Button> settingsBtn{this, "Settings"};
    engine::Bound<engine::ui::Button> debugBtn{this, "Debug"};
    engine::Bound<engine::Object> bottomBtn{this, "BottomButtons"};
    engine::Bound<engine::ui::Button> startTatoo{this, "BottomButtons/Start"};
    engine::Bound<engine::ui::Button> tattooBook{this, "BottomButtons/TattooBook"};
    engine::Bound<engine::ui::Button> gunSkins{this, "BottomButtons/GunSkins"};
    std::shared_ptr<engine::Sprite> tattooBookDisabled;
    std::shared_ptr<engine::Sprite> tattooBookEnabled;
    // Shows one of the two pictures above.
    engine::Bound<engine::ui::Image> tattooBookImage{this, "BottomButtons/TattooBook/Picture"};
    engine::Bound<engine::ui::Text> currencyText{this, "CashCounter/Value"};
    engine::Bound<engine::ui::Text> starText{this, "Stars/StarCounter/Value"};
    engine::Bound<engine::Object> starsGo{this, "Stars"};
    engine::Bound<engine::Object> bookNotification{this, "BottomButtons/TattooBook/Notification"};
    engine::Bound<engine::ui::Button> specialOffer{this, "SpecialOffer"};
    engine::Bound<engine::ui::Text> specialOfferText{this, "SpecialOffer/Countdown"};
    engine::Bound<engine::Object> mainBlocker{this, "OnboardingBlocker"};
    engine::Bound<engine::Object> handOb{this, "BottomButtons/OnboardingHand"};
    // Opens the gallery of finished tattoos (game/scenes/GalleryScreen.cpp wires it).
    engine::Bound<engine::ui::Button> gallery{this, "BottomButtons/Gallery"};

    void Show();
    void Hide();
};
