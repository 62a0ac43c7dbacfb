#pragma once
// Runs every started routine: owns their coroutine frames, resumes them at the frame loop's
// routine step and end-of-frame step, and stops them when asked or when their owner goes.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineEntry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;  // null for routines that belong to the runtime
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost frame that is suspended
    WaitSpec wait;
    int32_t readyFrame = 0;  // earliest frame at which the wait may end
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Behaviour* owner);
    void StopAll();
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] size_t Count() const;

    // Frame loop steps. `endOfFrame` false: time and frame waits; true: end-of-frame waits.
    void ResumeWaiting(bool endOfFrame);

    // The routine whose frame is executing right now, if any (the waits record into it).
    static RoutineEntry* Current();

  private:
    void Resume(RoutineEntry& entry);
    void Destroy(RoutineEntry& entry);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine
