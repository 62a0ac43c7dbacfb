#pragma once
// A list of listeners that a widget raises (a button's onClick, a slider's onValueChanged).
//
// Listeners run in the order they were added. Changing the list from inside a listener is safe:
// a listener added during Invoke first runs on the next Invoke, and a listener removed during
// Invoke does not run for the rest of it. Invoking the same event again from a listener runs
// the current list (nested). The event itself must outlive its Invoke: destroying a widget
// from its own click handler goes through Destroy (end of frame), never DestroyImmediate.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    // Names one link so it can be removed on its own later (RemoveListener). Any address that
    // is unique to the link will do, e.g. of a member or a static of the code that added it.
    using Key = const void*;

    void AddListener(Listener listener) { AddListener(nullptr, std::move(listener)); }
    void AddListener(Key key, Listener listener) {
        if (!listener) return;
        (invoking_ > 0 ? pending_ : entries_).push_back({key, std::move(listener), false});
    }
    // Removes every listener added under `key`; a null key matches nothing.
    void RemoveListener(Key key) {
        if (!key) return;
        if (invoking_ > 0) {
            for (Entry& e : entries_)
                if (e.key == key) e.removed = true;
            std::erase_if(pending_, [key](const Entry& e) { return e.key == key; });
            dirty_ = true;
            return;
        }
        std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
    }
    void RemoveAllListeners() {
        if (invoking_ > 0) {
            for (Entry& e : entries_) e.removed = true;
            pending_.clear();
            dirty_ = true;
            return;
        }
        entries_.clear();
    }

    void Invoke(Args... args) {
        // The list is not reshaped while any Invoke runs, so no std::function moves under a
        // running listener; changes wait in pending_ / removed marks until the outermost ends.
        struct Depth {
            Event& e;
            explicit Depth(Event& ev) : e(ev) { ++e.invoking_; }
            ~Depth() {
                if (--e.invoking_ == 0) e.Flush();
            }
        } depth(*this);
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (!entries_[i].removed) entries_[i].fn(args...);
    }

    // Listeners that will run on the next Invoke.
    [[nodiscard]] size_t listenerCount() const {
        size_t n = pending_.size();
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

  private:
    struct Entry {
        Key key;
        Listener fn;
        bool removed;
    };

    void Flush() {
        if (dirty_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
        if (pending_.empty()) return;
        for (Entry& e : pending_) entries_.push_back(std::move(e));
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int invoking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine::ui
