// The scene component that holds the seven 2D materials and, late in every frame, waits for
// the native core's uploads before the frame's command buffer runs: phase 1 for pending
// per-mesh (and, in one-event mode, per-texture) uploads, phase 2 for the done notice of the
// native render event 1 that feeds all meshes of the frame; each phase is bounded to one
// second of RenderClock time; a phase-1 time-out and a feed that fell short of its count are
// logged. The done flag is lowered at the end of phase 2 only: a notice that came outside
// phase 2 leaves it raised, and the next phase 2 then ends at once.
// In the profiles that execute the frame buffer from here (NOPTIMISATIONS), the camera does
// not run it too.
// After the host's quit handler the late step does nothing.
// Threads: main thread; the notices it waits for come from the native render thread.
#pragma once

#include "platform/render/Material.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ScriptComponent.h"

namespace render {

class RenderingPlugin final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(RenderingPlugin)
    MORVANE_DECLARED_FIELDS(RenderingPlugin, material_ColTex, material_Tex, material_Col, material_ColArrayTex, material_coltex_instanced,
        material_tex_instanced, material_col_instanced)
public:
    RenderingPlugin() = default;

    void Awake() override { Instance = SelfRef<RenderingPlugin>(); }
    void Update() override;
    void LateUpdate() override;

    // Phase 1 and phase 2; the profile parts "WaitForMeshesAndTextures" (the whole),
    // "WaitForMeshes" (phase 1) and "WaitForTextures" (the rest) time them (HostProfile).
    static void WaitForMeshesAndTextures();
    // Waits for the end of every frame, forever, and does nothing else; nothing starts it.
    platform::Routine CallPluginAtEndOfFrames();
    // Seven stand-in materials of four passes each, named after the fields.
    void UseDefaultMaterials();

    static inline lang::Ref<RenderingPlugin> Instance;
    static inline double timeBefore = 0.0;

    lang::Ref<platform::Material> material_ColTex, material_Tex, material_Col, material_ColArrayTex;
    lang::Ref<platform::Material> material_coltex_instanced, material_tex_instanced, material_col_instanced;
};

} // namespace render
