/*
 * Replays a star effect and its background for the showcase. Each setter stores one choice and
 * calls PlayStarFX, which clears the old effects, creates the new ones from the template lists and
 * hands the level to the new starFxController.
 */
#include "game/rewards/vfxController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/rewards/starFxController.h"

namespace {

// Walks the tree depth first. An inactive object ends the search of its whole branch, so tagged
// children below it stay too.
void CollectTagged(engine::Object& object, const char* tag, std::vector<engine::Ref<engine::Object>>& out) {
    if (!object.activeSelf()) return;  // like a tag search: active objects only
    if (object.CompareTag(tag)) out.emplace_back(&object);
    for (const auto& child : object.children()) CollectTagged(*child, tag, out);
}

// Checks the index before the cast to size_t, since a negative one would turn into a huge number.
const engine::Prefab* Entry(const std::vector<engine::Prefab>& list, int32_t index, const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return &list[static_cast<size_t>(index)];
    engine::Log::Error(std::string("vfxController: no ") + what + " at index " + std::to_string(index) +
                       " (" + std::to_string(list.size()) + " authored)");
    return nullptr;
}

}  // namespace

// Sets the starting choices without playing them; the first setter call does that.
void vfxController::Start() {
    currentStarImage = 0;
    currentStarFx = 0;
    currentLevel = 3;
    currentBgFx = 1;
}

void vfxController::ChangedStarImage(int32_t value) {
    currentStarImage = value;
    PlayStarFX();
}

void vfxController::ChangedStarFX(int32_t value) {
    currentStarFx = value;
    PlayStarFX();
}

void vfxController::ChangedLevel(int32_t value) {
    currentLevel = value;
    PlayStarFX();
}

void vfxController::ChangedBgFx(int32_t value) {
    currentBgFx = value;
    PlayStarFX();
}

const std::vector<engine::Prefab>* vfxController::StarTemplates() const {
    switch (currentStarImage) {
        case 0:
            return &starFx01Templates;
        case 1:
            return &starFx02Templates;
        case 2:
            return &starFx03Templates;
        case 3:
            return &starFx04Templates;
        case 4:
            return &starFx05Templates;
        default:
            return nullptr;
    }
}

void vfxController::PlayStarFX() {
    DesStarFxObjs.clear();
    for (engine::Scene* scene : engine::Runtime::Get().scenes())
        for (const auto& root : scene->rootObjects()) CollectTagged(*root, kEffectsTag, DesStarFxObjs);
    // Destroys only after the search is complete, so the trees are not changed while they are
    // being walked.
    for (const auto& effect : DesStarFxObjs)
        if (auto* object = effect.get()) engine::Destroy(*object);

    // The value is used as the index unshifted, so 1 picks the second template and the list's
    // entry 0 is not reached.
    if (currentBgFx != 0)
        if (const engine::Prefab* background = Entry(bgFxTemplates, currentBgFx, "background effect"))
            engine::Instantiate(*background);

    const std::vector<engine::Prefab>* stars = StarTemplates();
    // A star picture outside 0 to 4 leaves just the background, without a log line.
    if (!stars) return;
    if (const engine::Prefab* star = Entry(*stars, currentStarFx, "star effect")) {
        engine::Instantiate(*star);
        // Relies on the new copy's Awake having pointed myStarFxController at it; the level must
        // arrive before its reveals reach the old ea.
        if (auto* latest = starFxController::myStarFxController.get()) latest->ea = currentLevel;
    }
}
