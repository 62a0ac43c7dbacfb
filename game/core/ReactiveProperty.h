#pragma once
// An observable value: assigning a different value notifies the subscribers.
#include <functional>
#include <vector>

template <class T>
class ReactiveProperty {
  public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(initial) {}

    [[nodiscard]] const T& Value() const { return value_; }
    operator const T&() const { return value_; }
    void SetValue(T value) {
        if (value == value_) return;
        value_ = value;
        // Index loop: an observer may subscribe another while we notify.
        for (size_t i = 0; i < observers_.size(); ++i) {
            auto observer = observers_[i];
            observer(value_);
        }
    }
    ReactiveProperty& operator=(T value) {
        SetValue(value);
        return *this;
    }
    void Subscribe(std::function<void(const T&)> observer) { observers_.push_back(std::move(observer)); }

  private:
    T value_{};
    std::vector<std::function<void(const T&)>> observers_;
};
