#pragma once
// Reads the authored content files (JSON under content/, through the resource store) into the
// game's configuration classes. Every reader fails softly: a missing or malformed file, or an
// entry that names a picture that does not exist, gives one error line naming the file and the
// entry, and the rest of what is valid is kept.
#include <memory>
#include <string>

#include "game/services/SDKInitializer.h"

class TattooGunSkinConfig;

namespace content {

// The strings of `language` ("en", "de", ...) into the localization facade; a language without
// a file falls back to English with one error line. False when no strings could be loaded.
bool LoadStrings(const std::string& language);

// The gun-skin list; an empty list (error lines) when the file is unusable.
std::shared_ptr<TattooGunSkinConfig> LoadGunSkins(const std::string& path = "catalogue/gun_skins");

// The attribution event table, app tokens and rate-prompt texts, onto a start-up component.
void ConfigureServices(SDKInitializer& sdk, const std::string& path = "services/attribution_events");

}  // namespace content
