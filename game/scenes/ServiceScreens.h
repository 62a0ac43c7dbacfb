#pragma once
// The screens of the outside services, built from layout tables on one overlay canvas above
// every game screen: the terms of service, the rate-this-app dialog and the sponsored-video
// screen (top most). The builder wires the ad-mediation and rate-prompt presenters to them and
// adds the ad-mediation anchor to the scene.
//
// The canvas is kept across scene changes (the terms view keeps its tree), so building again
// while it lives builds nothing new: it wires the presenters again and hands back the same
// screens (the anchor is added each time; a second one removes itself).
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
namespace ui {
class Canvas;
}
}  // namespace engine

class LinkHandlerForTextWithURLClickability;
class PrivacyPolicyView;
class RatePromptView;
class SponsoredAdView;

// Above every game screen and pop-up.
inline constexpr int32_t kServiceScreensSortOrder = 1000;

struct ServiceScreens {
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<PrivacyPolicyView> privacyPolicy;
    engine::Ref<LinkHandlerForTextWithURLClickability> termsLinks;  // on the terms text
    engine::Ref<RatePromptView> ratePrompt;
    engine::Ref<SponsoredAdView> sponsoredAd;
};

ServiceScreens BuildServiceScreens(engine::Scene& scene);
