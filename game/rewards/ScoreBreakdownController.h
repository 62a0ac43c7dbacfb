#pragma once
// The score breakdown, opened from the result screen: what the checker's final run made of the
// drawing, tinted over it (matched, spilled, missed), and the run's figures in words. Everything
// shown comes from the checker's own breakdown (CompletitionChecker::LastBreakdown); nothing is
// counted again here.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/drawing/CompletitionRun.h"

class CompletitionChecker;
class ScoreBreakdownView;
namespace engine {
class Sprite;
}

class ScoreBreakdownController : public engine::Behaviour {
  public:
    static inline engine::Ref<ScoreBreakdownController> Instance;

    engine::Ref<ScoreBreakdownView> view;
    engine::Ref<CompletitionChecker> checker;
    std::shared_ptr<engine::Sprite> drawing;  // the canvas's picture

    // Fills the view from the checker's last final run and shows it; without one (the score
    // not in yet) it logs one line and stays closed.
    void Open();
    void Close();

    // The figures in words: "92 % of the design covered, 3 % spill" (covered: the design's
    // pixels with matching ink on them; spill: ink that matched nothing, as a share of the design).
    [[nodiscard]] static std::string Figures(const CompletitionRun::Breakdown& breakdown);
    // How the score follows: "Score 91 % = matching ink 93 % less half the spill. ..."
    [[nodiscard]] static std::string Explanation(const CompletitionRun::Breakdown& breakdown);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<engine::Sprite> overlay_;
};
