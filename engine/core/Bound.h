#pragma once
// References a view fills from its own widget tree by path, declared where the field is:
//
//     class HomeView : public engine::View {
//       public:
//         engine::Bound<engine::ui::Button> start{this, "BottomButtons/Start"};
//     };
//
// A Bound is a Ref<T> that also names where its target lives, relative to the object the view
// binds against (its own object unless told otherwise); "" is that object itself. A screen's
// builder lays out the widgets, then calls View::Bind once: every Bound is looked up by path
// and type (so a view's header includes the widget types it binds). A wrong path or type is an
// assert that names the view, the path and the type, so a renamed node cannot silently leave a
// button unwired.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class View;

// The type-erased side of a Bound: what View::Bind walks over.
class BoundSlot {
  public:
    BoundSlot(View* owner, std::string_view path);
    BoundSlot(const BoundSlot&) = delete;
    BoundSlot& operator=(const BoundSlot&) = delete;

    [[nodiscard]] std::string_view path() const { return path_; }
    // Looks the target up under `root`; false (and nothing bound) when the path or type is wrong.
    virtual bool Resolve(Object& root) = 0;
    [[nodiscard]] virtual bool IsBound() const = 0;
    [[nodiscard]] virtual std::string TypeName() const = 0;

  protected:
    ~BoundSlot() = default;

  private:
    std::string_view path_;  // a literal: it outlives the view
};

std::string DemangledTypeName(const char* mangled);

template <class T>
class Bound final : public Ref<T>, public BoundSlot {
  public:
    Bound(View* owner, std::string_view path) : BoundSlot(owner, path) {}
    // Tests that assemble a view by hand may still set the field directly.
    using Ref<T>::operator=;
    Bound& operator=(T* target) {
        Ref<T>::operator=(Ref<T>(target));
        return *this;
    }

    bool Resolve(Object& root) override {
        Object* node = path().empty() ? &root : root.Find(std::string(path()));
        T* target = nullptr;
        if (node) {
            if constexpr (std::is_same_v<T, Object>)
                target = node;
            else
                target = node->GetComponent<T>();
        }
        Ref<T>::operator=(Ref<T>(target));
        return target != nullptr;
    }
    [[nodiscard]] bool IsBound() const override { return Ref<T>::get() != nullptr; }
    [[nodiscard]] std::string TypeName() const override { return DemangledTypeName(typeid(T).name()); }
};

// A component whose widget references are Bound fields. A Behaviour, so a view that answers
// input by itself (a prompt's back key) can step each frame.
class View : public Behaviour {
  public:
    // Resolves every Bound of this view under `root` (this view's own object by default).
    // Returns the number that failed; each failure is an assert naming view, path and type.
    int Bind();
    int Bind(Object& root);

    [[nodiscard]] const std::vector<BoundSlot*>& boundSlots() const { return slots_; }
    // The slots still unbound (for tests and diagnostics).
    [[nodiscard]] std::vector<const BoundSlot*> UnboundSlots() const;

  private:
    friend class BoundSlot;
    std::vector<BoundSlot*> slots_;
};

}  // namespace engine
