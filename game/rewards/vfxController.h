#pragma once
// The star-effect showcase: picks a star picture (0 to 4), a star effect of that picture, a level
// (how many stars the effect reveals) and a background effect, and replays the combination each
// time one of them changes. No other part of the game calls it; its four setters are for the
// showcase's controls.
//
// Replaying destroys every active object tagged "Effects" (the templates' copies carry that tag),
// then creates the background effect (unless currentBgFx is 0) and the star effect, and gives the
// new star effect's starFxController the level. An index outside its template list creates
// nothing and logs one line.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

class vfxController : public engine::Behaviour {
  public:
    static constexpr const char* kEffectsTag = "Effects";

    // One list of star effects per star picture (currentStarImage 0 to 4).
    std::vector<engine::Prefab> starFx01Templates;
    std::vector<engine::Prefab> starFx02Templates;
    std::vector<engine::Prefab> starFx03Templates;
    std::vector<engine::Prefab> starFx04Templates;
    std::vector<engine::Prefab> starFx05Templates;
    std::vector<engine::Ref<engine::Object>> DesStarFxObjs;  // the effects destroyed by the last replay
    std::vector<engine::Prefab> bgFxTemplates;
    int32_t currentStarImage = 0;
    int32_t currentStarFx = 0;
    int32_t currentLevel = 0;
    int32_t currentBgFx = 0;

    void ChangedStarImage(int32_t value);
    void ChangedStarFX(int32_t value);
    void ChangedLevel(int32_t value);
    void ChangedBgFx(int32_t value);

    void PlayStarFX();

  protected:
    void Start() override;

  private:
    [[nodiscard]] const std::vector<engine::Prefab>* StarTemplates() const;
};
