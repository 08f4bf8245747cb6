// The blend modes of the 2D materials; the value is the material's pass index, each name the
// source and destination factors of its pass. Any thread.
#pragma once

#include <cstdint>

namespace render {

enum class BlendFunc : int32_t {
    GL_SRC_ALPHA_GL_ONE = 0,
    GL_SRC_ALPHA_GL_ONE_MINUS_SRC_ALPHA = 1,
    GL_ZERO_GL_ONE_MINUS_SRC_COLOR = 2,
    GL_ONE_GL_ONE_MINUS_SRC_ALPHA = 3,
};

} // namespace render
