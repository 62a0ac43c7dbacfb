#pragma once
// The ad-mediation SDK's home object: one instance lives for the whole run. Every scene may carry
// one; at start each waits one frame (so that a surviving anchor of an earlier scene has been
// registered), then the first one registered stays and is kept across scene changes, and any
// later one destroys its object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MediationAnchor : public engine::Behaviour {
  public:
    static engine::Ref<MediationAnchor> Instance;

    static void ResetStatics() { Instance.Reset(); }

  protected:
    void Start() override;

  private:
    engine::Routine Anchor();
};
