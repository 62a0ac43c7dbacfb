/*
 * Fills a view's references from its widget tree: each slot enters itself in its view's list when
 * constructed, and binding later walks that list in the same order, reporting each slot that does
 * not resolve and counting the failures.
 */
#include "engine/core/Bound.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

BoundSlot::BoundSlot(View* owner, std::string_view path) : path_(path) {
    // The list belongs to the View base, so it exists before a derived view's fields are
    // constructed. It holds plain pointers and no entry is removed, so a slot must live as long as
    // its view.
    owner->slots_.push_back(this);
}

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

int View::Bind() {
    return Bind(gameObject());
}

int View::Bind(Object& root) {
    int failed = 0;
    for (BoundSlot* slot : slots_) {
        if (slot->Resolve(root)) continue;
        ++failed;
        // Looked up again only to tell a missing object from one without the wanted component.
        const Object* node = slot->path().empty() ? &root : root.Find(std::string(slot->path()));
        Log::Assert(DemangledTypeName(typeid(*this).name()) + ": " +
                    (node ? "no " + slot->TypeName() + " on \"" : "no object at \"") + root.name() + "/" +
                    std::string(slot->path()) + "\"" + (node ? "" : " (wanted a " + slot->TypeName() + ")"));
    }
    return failed;
}

std::vector<const BoundSlot*> View::UnboundSlots() const {
    std::vector<const BoundSlot*> out;
    for (const BoundSlot* slot : slots_)
        if (!slot->IsBound()) out.push_back(slot);
    return out;
}

}  // namespace engine
