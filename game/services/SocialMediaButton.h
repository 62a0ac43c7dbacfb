#pragma once
// A button's operation that opens one of the game's pages (a social-media profile) in the browser.
#include <string>

#include "engine/core/Component.h"

class SocialMediaButton : public engine::Behaviour {
  public:
    // The page to open; only http:// and https:// addresses are opened (the platform refuses the
    // rest with one error line).
    std::string urlName;

    void OpenLink();
};
