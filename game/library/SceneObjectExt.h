#pragma once
// Operations on scene objects: components over a sequence of objects, get-or-add, and layers.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace VeskLibrary {

namespace detail {

inline const engine::Object* ObjectOf(const engine::Object* object) {
    return object;
}
inline const engine::Object* ObjectOf(const engine::Object& object) {
    return &object;
}
inline const engine::Object* ObjectOf(const engine::Ref<engine::Object>& object) {
    return object.get();
}
inline const engine::Object* ObjectOf(const std::unique_ptr<engine::Object>& object) {
    return object.get();
}

// A view over a container of objects that yields each one's component of type T (or null) as it
// is walked. Written by hand rather than with std::views so it builds with every compiler the
// project uses.
template <class T, class Container>
class ComponentsView {
  public:
    using BaseIterator = decltype(std::begin(std::declval<Container&>()));

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using reference = T*;
        using pointer = void;

        iterator() = default;
        explicit iterator(BaseIterator base) : base_(base) {}

        T* operator*() const {
            const engine::Object* object = ObjectOf(*base_);
            return object ? object->GetComponent<T>() : nullptr;
        }
        iterator& operator++() {
            ++base_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++base_;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.base_ == b.base_; }

      private:
        BaseIterator base_{};
    };

    explicit ComponentsView(Container& objects) : objects_(&objects) {}
    [[nodiscard]] iterator begin() const { return iterator(std::begin(*objects_)); }
    [[nodiscard]] iterator end() const { return iterator(std::end(*objects_)); }

  private:
    Container* objects_;
};

}  // namespace detail

class SceneObjectExt {
  public:
    SceneObjectExt() = delete;

    // A lazy view: for each object of `objects`, in order, its component of type T or null where
    // it has none (or where the entry itself is null or destroyed). Accepts containers of Object*,
    // engine::Ref<Object> and std::unique_ptr<Object> (an object's children()). The view refers to
    // `objects`, which must outlive it, and reads it afresh every time it is walked.
    template <class T, class Container>
    [[nodiscard]] static detail::ComponentsView<T, Container> GetComponents(Container& objects) {
        return detail::ComponentsView<T, Container>(objects);
    }

    // The object's component of type T; adds one (default-constructed) when it has none.
    template <class T>
    requires std::default_initializable<T>
    static T& GetOrAddComponent(engine::Object& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.AddComponent<T>();
    }

    // Sets the layer of the object and of every descendant, active or not.
    static void SetLayerRecursively(engine::Object& object, int32_t layerNumber);
};

}  // namespace VeskLibrary
