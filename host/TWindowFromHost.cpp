/*
 * Turns a cursor type number into an image name and hot spot, fetches that image from HostCursors
 * and hands both to the platform cursor, remembering the type so that a repeated request costs
 * nothing.
 */
#include "host/TWindowFromHost.h"

#include "host/HostCursors.h"
#include "lang/Cast.h"
#include "platform/cursors/Cursor.h"

namespace host {

namespace {

struct CursorShape {
    const char16_t* texture;
    float x;
    float y;
};

CursorShape ShapeOf(int32_t type)
{
    switch (type) {
    case 1: return { u"IDC_BEAM", 16, 39 };
    case 2: return { u"IDC_HAND", 0, 0 };
    case 3: return { u"IDC_CROSS", 64, 64 };
    case 4: return { u"IDC_SIZEWE", 64, 64 };
    case 5: return { u"IDC_SIZENS", 64, 64 };
    case 6: return { u"IDC_APPSTARTING", 0, 0 };
    case 7: return { u"IDC_WAIT", 64, 64 };
    case 8: return { u"IDC_HELP", 0, 0 };
    case 9: return { u"IDC_HAND", 0, 0 };
    default: return { u"IDC_ARROW", 0, 0 };
    }
}

} // namespace

void TWindowFromHost::SetCursorType(int32_t type)
{
    // The remembered type starts at 0, so a first request for type 0 returns here without setting
    // the arrow.
    if (type == currentCursorType)
        return;
    const CursorShape shape = ShapeOf(type);
    lang::Ref<platform::EngineObject> texture = lang::deref(HostCursors::Instance).GetCursor(shape.texture);
    if (texture)
        platform::Cursor::SetCursor(texture, platform::Vector2 { shape.x, shape.y }, platform::CursorMode::Auto);
    currentCursorType = type;
}

} // namespace host
