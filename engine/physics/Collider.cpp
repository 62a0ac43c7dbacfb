/*
 * Registers each 3D collider on construction and erases it on destruction, so the shared list
 * keeps no dead pointers.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> all;
    return all;
}

}  // namespace

Collider::Collider() {
    Registry().push_back(this);
}

Collider::~Collider() {
    std::erase(Registry(), this);
}

const std::vector<Collider*>& Collider::All() {
    return Registry();
}

}  // namespace engine
