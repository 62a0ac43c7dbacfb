#pragma once
// A notification of an outside service: handlers are added and removed by the id that Add hands
// out. Raising calls the handlers present when it starts, in the order they were added; a handler
// removed meanwhile is skipped.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler handler) {
        const Id id = nextId_++;
        handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }
    void Remove(Id id) {
        for (auto& e : handlers_)
            if (e->id == id) e->alive = false;
        std::erase_if(handlers_, [](const auto& e) { return !e->alive; });
    }
    void Raise(Args... args) {
        auto snapshot = handlers_;  // shared entries: removal during a call marks them dead
        for (auto& e : snapshot)
            if (e->alive) e->handler(args...);
    }
    [[nodiscard]] size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    struct Entry {
        Id id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    Id nextId_ = 1;
};
