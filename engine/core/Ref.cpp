#include "engine/core/Ref.h"

#include <vector>

namespace engine::liveness {
namespace {

struct Table {
    std::vector<uint32_t> generations{0};  // slot 0 is never handed out
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: objects torn down during static destruction (a Runtime with live scenes at
// exit) still release their slots.
Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

LiveHandle Acquire() {
    Table& t = table();
    if (!t.freeSlots.empty()) {
        const uint32_t slot = t.freeSlots.back();
        t.freeSlots.pop_back();
        return {slot, t.generations[slot]};
    }
    t.generations.push_back(1);
    return {static_cast<uint32_t>(t.generations.size() - 1), 1};
}

void Release(LiveHandle handle) {
    Table& t = table();
    if (handle.slot == 0 || handle.slot >= t.generations.size()) return;
    uint32_t& gen = t.generations[handle.slot];
    if (gen != handle.generation) return;
    ++gen;
    if (gen == 0) gen = 1;  // wrapped: 0 stays reserved for "never alive"
    t.freeSlots.push_back(handle.slot);
}

bool Alive(LiveHandle handle) {
    const Table& t = table();
    return handle.generation != 0 && handle.slot < t.generations.size() &&
           t.generations[handle.slot] == handle.generation;
}

}  // namespace engine::liveness
