// Sets the mouse cursor's shape on request of the native core: types 1-9 name a cursor image
// of HostCursors and its hot spot, any other type the arrow. A type equal to the last one set
// does nothing; the last type is kept even when its image is missing. Main thread only.
#pragma once

#include <cstdint>

namespace host {

class TWindowFromHost {
public:
    static inline int32_t currentCursorType = 0;

    // NullReferenceException without a HostCursors component (the type is then not kept).
    static void SetCursorType(int32_t type);

    static void ResetForTests() { currentCursorType = 0; }
};

} // namespace host
