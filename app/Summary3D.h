// The "3D:" line of a run that switched into 3D: what the level manager, the streaming loop,
// the tile loader and the 3D bridge counted, and the active level's grid and tiles; or, after
// a failed switch, the level and why it failed. Collected on the main thread after the last
// frame and before the engine shuts down (the active level's map is read then).
#pragma once

#include <string>

namespace app {

struct Summary3D {
    bool switched = false; // 3D mode was turned on or a level switch was asked
    bool failed = false;   // a level switch failed: the run exits 1
    std::string line;      // without the line end; empty when nothing switched
};

Summary3D CollectSummary3D();

} // namespace app
