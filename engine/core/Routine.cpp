/*
 * Runs routines cooperatively, with one entry for each started routine. A wait stores its
 * condition and the suspended coroutine, the leaf, in the current entry; ResumeWaiting later tests
 * the condition and resumes that leaf. A nested routine shares its parent's entry and hands
 * control back to the parent when it ends. Frames are destroyed once suspended, and finished
 * entries are erased only outside a ResumeWaiting pass.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Set by Resume while a routine executes, which is how a wait finds the entry to store itself in.
RoutineEntry* g_current = nullptr;
// Lets a wait know whether it was made during the end-of-frame pass.
bool g_inEndOfFrame = false;
// Frame totals are sums of floats; a deadline that is "exactly" reached must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Returning the parent's handle continues it directly, without growing the stack. A top-level
    // routine instead marks its entry finished and returns to Resume, which destroys the frame.
    if (p.continuation) return p.continuation;
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

// The exception stops here: after the log line the routine ends normally, so a parent awaiting it
// carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed with an unknown error");
    }
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    // The child is suspended at its start; returning its handle runs it at once, still under the
    // parent's entry.
    child.promise().continuation = parent;
    child.promise().entry = g_current;
    return child;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    RoutineEntry* entry = g_current;
    if (!entry) {
        Log::Assert(
            "A routine waited outside the scheduler: start it with StartRoutine, do not resume it by hand");
        return;
    }
    entry->leaf = h;
    entry->wait = std::move(condition);
    if (entry->wait.kind == WaitKind::EndOfFrame) {
        // Asked for during frame 10's routine step, it is due at the end of frame 10; asked for in
        // the end-of-frame pass, at frame 11.
        entry->readyFrame = g_inEndOfFrame ? Time::frameCount + 1 : Time::frameCount;
    } else {
        entry->readyFrame = Time::frameCount + 1;  // every other wait lasts at least one frame
    }
}

detail::WaitAwaiter NextFrame() {
    return {WaitSpec{WaitKind::NextFrame, 0, {}}};
}
detail::WaitAwaiter Seconds(float seconds) {
    // The deadline is fixed here: 0.5 seconds asked for at time 2.0 is due at 2.5. Zero or less
    // still waits for the next frame.
    return {WaitSpec{WaitKind::Seconds, Time::time + seconds, {}}};
}
detail::WaitAwaiter RealSeconds(float seconds) {
    return {WaitSpec{WaitKind::RealSeconds, Time::realtimeSinceStartup + seconds, {}}};
}
detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitSpec{WaitKind::Until, 0, std::move(predicate)}};
}
detail::WaitAwaiter While(std::function<bool()> predicate) {
    return Until([p = std::move(predicate)] { return !p(); });
}
detail::WaitAwaiter EndOfFrame() {
    return {WaitSpec{WaitKind::EndOfFrame, 0, {}}};
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineEntry* RoutineScheduler::Current() {
    return g_current;
}

// Takes over the coroutine frame and runs it to its first wait. The entry lives on the heap
// because promises and g_current point at it while entries_ may grow. A routine that ends without
// waiting is already finished when its handle is returned.
RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = routine.Release();
    entry->root.promise().entry = entry.get();
    entry->leaf = entry->root;
    RoutineEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{ref.id};
    Resume(ref);  // runs up to the first wait, as starting a routine does
    Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    if (entry.finished || entry.stopRequested || !entry.leaf) return;
    // Saved and restored because a running routine may start another, which nests a Resume inside
    // this one.
    RoutineEntry* previous = g_current;
    g_current = &entry;
    entry.running = true;
    entry.wait = WaitSpec{};
    // Taken out before resuming, so that the next wait can store its own leaf and condition.
    std::coroutine_handle<> leaf = std::exchange(entry.leaf, {});
    leaf.resume();
    entry.running = false;
    g_current = previous;
    if (entry.finished || entry.stopRequested) Destroy(entry);
}

void RoutineScheduler::Destroy(RoutineEntry& entry) {
    // Marked finished before the frame goes, so a local's destructor that calls Stop finds nothing
    // left to destroy.
    entry.finished = true;
    entry.stopRequested = false;
    entry.wait = WaitSpec{};
    entry.leaf = {};
    // Destroying the root frame destroys the frames of routines it awaits, which its locals own.
    if (auto root = std::exchange(entry.root, {})) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& entry : entries_) {
        if (entry->id != handle.id || entry->finished) continue;
        // A coroutine may be destroyed only while suspended, so a running one is flagged and
        // Resume destroys it afterwards.
        if (entry->running) {
            entry->stopRequested = true;  // destroyed once it suspends
        } else {
            Destroy(*entry);
        }
        break;
    }
    Compact();
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.owner != owner || entry.finished) continue;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            Destroy(entry);
        }
    }
    Compact();
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.finished) continue;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            Destroy(entry);
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        // A routine asked to stop no longer counts, even while its frame still exists.
        return e->id == handle.id && !e->finished && !e->stopRequested;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished && !e->stopRequested; }));
}

void RoutineScheduler::ResumeWaiting(bool endOfFrame) {
    g_inEndOfFrame = endOfFrame;
    // Holds Compact off, so the indexes below stay valid when a resumed routine stops others.
    ++iterating_;
    const size_t count = entries_.size();  // routines started while we resume wait for a later frame
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.finished || entry.stopRequested || entry.running || !entry.leaf) continue;
        if (Time::frameCount < entry.readyFrame) continue;
        bool ready = false;
        switch (entry.wait.kind) {
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::NextFrame:
                ready = !endOfFrame;
                break;
            case WaitKind::Seconds:
                // With a deadline of 2.5, a clock at 2.4999995 already counts as due.
                ready = !endOfFrame && Time::time + kTimeEpsilon >= entry.wait.until;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrame && Time::realtimeSinceStartup + kTimeEpsilon >= entry.wait.until;
                break;
            case WaitKind::Until:
                // The predicate is called once per pass from the frame after the wait; an empty
                // one is not called and leaves the routine waiting until it is stopped.
                ready = !endOfFrame && entry.wait.predicate && entry.wait.predicate();
                break;
            case WaitKind::None:
                break;
        }
        if (ready) Resume(entry);
    }
    --iterating_;
    // Cleared so that waits made outside the pass are not pushed to the next frame's end.
    g_inEndOfFrame = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0) return;
    // A finished entry still marked running is kept, because Resume has yet to use it.
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
}

}  // namespace engine
