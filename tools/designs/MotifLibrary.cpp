/*
 * Runs the family registrations once, in a fixed order, and serves the resulting table whole or by
 * id.
 */
#include "tools/designs/MotifLibrary.h"

namespace designs {

const std::vector<MotifInfo>& AllMotifs() {
    // A function-local static is filled on the first call and never changed, so pointers from
    // FindMotif stay valid.
    static const std::vector<MotifInfo> all = [] {
        std::vector<MotifInfo> v;
        RegisterClassic(v);
        RegisterNature(v);
        RegisterObjects(v);
        RegisterSeasonal(v);
        RegisterFlashSailor(v);
        RegisterFlashLove(v);
        RegisterFlashAnimals(v);
        RegisterFlashLuck(v);
        RegisterFlashMystic(v);
        RegisterLettering(v);
        RegisterFlashCharms(v);
        RegisterZodiac(v);
        RegisterFlashOcean(v);
        RegisterFlashJapan(v);
        RegisterFlashWild(v);
        return v;
    }();
    return all;
}

const MotifInfo* FindMotif(std::string_view id) {
    // Exact, case-sensitive match; the earliest duplicate wins.
    for (const auto& m : AllMotifs())
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace designs
