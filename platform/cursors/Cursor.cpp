/*
 * Appends each cursor change to one shared list, repeats included.
 */
#include "platform/cursors/Cursor.h"

namespace platform {

void Cursor::SetCursor(const lang::Ref<EngineObject>& texture, Vector2 hotspot, CursorMode mode)
{
    s_changes.push_back(Change { texture, hotspot, mode });
}

} // namespace platform
