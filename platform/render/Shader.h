// Shader property ids: PropertyToID gives every distinct name its own id (from 1, in order of
// first use) and the same id for the same name for the whole run; PropertyName reads it back.
// The shader registry by name: the stand-in's built-in shaders (one per role the world code
// asks for) and the project's own shaders are known from the start; Find answers whether a
// name is known, and Register adds one. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Shader {
public:
    static int32_t PropertyToID(std::string_view name);
    // "" for an id never given.
    static std::string PropertyName(int32_t id);

    // The built-in shaders, by role.
    static constexpr std::u16string_view UnlitLightmap = u"Builtin/Unlit Lightmap";
    static constexpr std::u16string_view TransparentDiffuse = u"Builtin/Transparent Diffuse";
    static constexpr std::u16string_view UnlitTransparent = u"Builtin/Unlit Transparent";
    static constexpr std::u16string_view UnlitColor = u"Builtin/Unlit Colour";
    static constexpr std::u16string_view UnlitTexture = u"Builtin/Unlit Texture";

    static bool Find(std::u16string_view name);
    static void Register(std::u16string_view name);
};

} // namespace platform
