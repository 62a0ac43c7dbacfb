/*
 * Hands the button's urlName to the platform layer for opening.
 */
#include "game/services/SocialMediaButton.h"

#include "engine/platform/Platform.h"

void SocialMediaButton::OpenLink() {
    engine::Platform::OpenURL(urlName);
}
