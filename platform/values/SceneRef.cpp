/*
 * Checks SceneRef's layout at compile time and defines its descriptor, which carries the name
 * Scene rather than the C++ name.
 */
#include "platform/values/SceneRef.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<SceneRef> && std::is_standard_layout_v<SceneRef>);

const lang::TypeInfo& SceneRef::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine.SceneManagement", .name = "Scene" });
    return type;
}

} // namespace platform
