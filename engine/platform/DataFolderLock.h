#pragma once
// One copy of the game per data folder. Two copies on one folder would each run from their own
// copy of the settings and the last to write would silently undo the other's levels, so the
// second copy is refused.
//
// The lock is an exclusive flock on `<data folder>/parlour.lock`, held for the life of the
// process: the kernel drops it when the process ends, also when it is killed, so a stale lock
// never keeps the player out. The file itself stays and holds nothing.
#include <string>

namespace engine {

class DataFolderLock {
  public:
    enum class Outcome {
        Held,    // this process holds the folder now (or already did)
        Taken,   // another process holds it
        NoLock,  // no lock can be taken there (an unwritable folder); nothing is held
    };
    // Takes the lock on `dataDir` without waiting, creating the folder when missing. `why` says
    // what failed for Taken and NoLock. Taking it again in the same process changes nothing.
    static Outcome Acquire(const std::string& dataDir, std::string& why);
    // Lets go of the lock (tests; the process's end does the same).
    static void Release();

    static constexpr const char* kFileName = "parlour.lock";
};

}  // namespace engine
