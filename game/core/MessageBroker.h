#pragma once
// A small typed publish/subscribe: the record's type is its channel.
//
// Delivery rules: Publish calls every handler of that type synchronously, in subscription order,
// and returns after the last one. A handler may publish; that message is delivered completely
// before the outer delivery goes on. A handler subscribed during a delivery does not receive
// the message in flight. A type nobody subscribed to is dropped. A handler that throws is logged
// with the message type and delivery goes on with the next handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace gameevents_detail {

inline size_t NextTypeId() {
    static size_t next = 0;
    return next++;
}
template <class T>
size_t TypeId() {
    static const size_t id = NextTypeId();
    return id;
}

void ReportHandlerFailure(const char* typeName, const char* what);

struct ChannelBase {
    virtual ~ChannelBase() = default;
    virtual void Remove(uint64_t id) = 0;
};

template <class T>
struct Channel final : ChannelBase {
    struct Entry {
        uint64_t id;
        std::function<void(const T&)> handler;
        bool alive = true;
    };
    // unique_ptr entries: a handler that subscribes another may grow the vector while it runs.
    std::vector<std::unique_ptr<Entry>> entries;
    int delivering = 0;
    bool needsCompaction = false;

    void Deliver(const T& message) {
        const size_t count = entries.size();  // late subscribers miss the message in flight
        ++delivering;
        for (size_t i = 0; i < count; ++i) {
            Entry* entry = entries[i].get();
            if (!entry->alive) continue;
            try {
                entry->handler(message);
            } catch (const std::exception& e) {
                ReportHandlerFailure(typeid(T).name(), e.what());
            } catch (...) {
                ReportHandlerFailure(typeid(T).name(), "unknown error");
            }
        }
        if (--delivering == 0 && needsCompaction) {
            std::erase_if(entries, [](const auto& e) { return !e->alive; });
            needsCompaction = false;
        }
    }

    void Remove(uint64_t id) override {
        for (auto& e : entries) {
            if (e->id != id) continue;
            e->alive = false;
            if (delivering > 0) {
                needsCompaction = true;
            } else {
                std::erase_if(entries, [](const auto& x) { return !x->alive; });
            }
            return;
        }
    }
};

}  // namespace gameevents_detail

// A handle to one subscription. Dropping it keeps the subscription (the game's controllers
// never unsubscribe); Unsubscribe() or a ScopedSubscription ends it.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<gameevents_detail::ChannelBase> channel, uint64_t id)
        : channel_(std::move(channel)), id_(id) {}

    void Unsubscribe() {
        if (auto c = channel_.lock()) c->Remove(id_);
        channel_.reset();
    }
    [[nodiscard]] bool Valid() const { return !channel_.expired(); }

  private:
    std::weak_ptr<gameevents_detail::ChannelBase> channel_;
    uint64_t id_ = 0;
};

// Ends its subscription when it goes, e.g. with the component that owns it.
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription s) : sub_(std::move(s)) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : sub_(std::exchange(o.sub_, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            sub_.Unsubscribe();
            sub_ = std::exchange(o.sub_, {});
        }
        return *this;
    }
    ~ScopedSubscription() { sub_.Unsubscribe(); }

  private:
    Subscription sub_;
};

class MessageBroker {
  public:
    template <class T>
    Subscription Subscribe(std::function<void(const T&)> handler) {
        Slot& slot = SlotFor<T>();
        if (!slot.owner) {
            auto channel = std::make_shared<gameevents_detail::Channel<T>>();
            slot.raw = channel.get();
            slot.owner = std::move(channel);
        }
        auto* channel = static_cast<gameevents_detail::Channel<T>*>(slot.raw);
        const uint64_t id = nextId_++;
        channel->entries.push_back(std::make_unique<typename gameevents_detail::Channel<T>::Entry>(
            typename gameevents_detail::Channel<T>::Entry{id, std::move(handler)}));
        return Subscription(slot.owner, id);
    }

    template <class T>
    void Publish(const T& message) {
        Slot& slot = SlotFor<T>();
        if (!slot.owner) return;
        auto keepAlive = slot.owner;  // a handler may dispose the broker under us
        const T copy = message;       // records are copied on publication
        static_cast<gameevents_detail::Channel<T>*>(slot.raw)->Deliver(copy);
    }

    template <class T>
    [[nodiscard]] size_t SubscriberCount() {
        Slot& slot = SlotFor<T>();
        if (!slot.owner) return 0;
        size_t n = 0;
        for (auto& e : static_cast<gameevents_detail::Channel<T>*>(slot.raw)->entries) n += e->alive;
        return n;
    }

  private:
    struct Slot {
        std::shared_ptr<gameevents_detail::ChannelBase> owner;
        void* raw = nullptr;  // the same object as owner, as its Channel<T>
    };

    template <class T>
    Slot& SlotFor() {
        const size_t id = gameevents_detail::TypeId<T>();
        if (slots_.size() <= id) slots_.resize(id + 1);
        return slots_[id];
    }

    std::vector<Slot> slots_;
    uint64_t nextId_ = 1;
};
