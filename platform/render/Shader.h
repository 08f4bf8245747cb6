// Shader property ids: PropertyToID gives every distinct name its own id (from 1, in order of
// first use) and the same id for the same name for the whole run; PropertyName reads it back.
// Any thread.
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
};

} // namespace platform
