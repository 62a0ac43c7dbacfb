#pragma once
// The home screen's widgets: counters, the start, book and gun-skin buttons, the special-offer
// button with its countdown, the onboarding blocker with its hand, and a hidden debug button.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class MainOverlayView : public engine::Component {
  public:
    engine::Ref<engine::Object> bg;
    engine::Ref<engine::ui::Button> settingsBtn;
    engine::Ref<engine::ui::Button> debugBtn;
    engine::Ref<engine::Object> bottomBtn;
    engine::Ref<engine::ui::Button> startTatoo;
    engine::Ref<engine::ui::Button> tattooBook;
    engine::Ref<engine::ui::Button> gunSkins;
    std::shared_ptr<engine::Sprite> tattooBookDisabled;
    std::shared_ptr<engine::Sprite> tattooBookEnabled;
    engine::Ref<engine::ui::Image> tattooBookImage;  // shows one of the two pictures above
    engine::Ref<engine::ui::Text> currencyText;
    engine::Ref<engine::ui::Text> starText;
    engine::Ref<engine::Object> starsGo;
    engine::Ref<engine::Object> bookNotification;
    engine::Ref<engine::ui::Button> specialOffer;
    engine::Ref<engine::ui::Text> specialOfferText;
    engine::Ref<engine::Object> mainBlocker;
    engine::Ref<engine::Object> handOb;

    void Show();
    void Hide();
};
