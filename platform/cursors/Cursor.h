// The mouse cursor: an image (any engine object standing for a texture) with a hot spot, or
// the system arrow. The stand-in records each change and keeps the current one. Main thread.
#pragma once

#include "lang/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class CursorMode : int32_t { Auto = 0, ForceSoftware = 1 };

class Cursor {
public:
    struct Change {
        lang::Ref<EngineObject> texture;
        Vector2 hotspot;
        CursorMode mode = CursorMode::Auto;
    };

    static void SetCursor(const lang::Ref<EngineObject>& texture, Vector2 hotspot, CursorMode mode);
    // Every change, in order; the last is the current cursor.
    static const std::vector<Change>& Changes() { return s_changes; }
    static void ResetForTests() { s_changes.clear(); }

private:
    static inline std::vector<Change> s_changes;
};

} // namespace platform
