// Runs the drawing commands of command buffers into real pixels: it plugs into
// Graphics::SetCommandExecutor (Install), so that every camera's buffers in the render phase
// and every direct execution draw into their RGBA8 target.
//   SetViewProjectionMatrices  sets the matrices of the buffer's later draws (identity before)
//   DrawMesh, DrawMeshInstanced triangles and quads of the mesh's vertex buffer as the native
//                              core wrote it, shaded by the material's rule (Shading.h) with
//                              the pass's blend mode (Blend.h); instanced draws once per matrix
//   Blit                       the source scaled onto the whole destination, any formats
//   CopyTexture                left to Graphics (a region copy between equal formats)
// Frames: the screen and each camera's target start every frame (Time::frameCount) cleared
// to opaque black, at the first command that runs into them; other render textures keep
// what they hold. Draws into a target that is not RGBA32, with a pass outside 0..3, of a
// destroyed mesh or with no vertex buffer draw nothing; indices outside the mesh are skipped.
// Threads: main thread (as command execution); pixel stores are taken under their locks.
#pragma once

#include "platform/math/Color32.h"
#include "platform/render/Graphics.h"

#include <cstdint>

namespace platform::raster {

class CommandExecutor {
public:
    static void Install();
    static bool Execute(const CommandBuffer& buffer, const RenderCommand& command, const ExecutionContext& context);

    // Fills an RGBA32 target with one colour (other formats are encoded per pixel).
    static void Clear(Texture& target, Color32 colour);
    static Color32 FrameClearColour() { return { 0, 0, 0, 255 }; }

    // Pixels written by draws since the last reset (tests and benchmarks).
    static int64_t PixelsWritten();
    static void ResetForTests();
};

} // namespace platform::raster
