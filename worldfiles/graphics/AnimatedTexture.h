// Sprite-sheet animation of a mesh's main texture. The sheet's layout and timing come from a
// name of the form ..._ANIMATED-X<columns>-Y<rows>-B<first>-E<last>-S<ms per frame>_...;
// frames are numbered row by row from the top-left frame. Every frame the renderer's own
// material instance shows the frame due since the scene was loaded, looping from the first
// to the last frame. Counts, elapsed periods and frame numbers are 64-bit (extreme names
// overflow 32 bits). Main thread only.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string>

namespace worldfiles {

class AnimatedTexture : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(AnimatedTexture)
    MORVANE_DECLARED_FIELDS(AnimatedTexture, numberOfHorizontalTilesInTexture, numberOfVerticalTilesInTexture, firstTileOffset, lastTileOffset,
        timeForTileSwitchInMs, _size, textureparams, meshRenderer, parametersOk, alreadyInitialized)
public:
    AnimatedTexture() = default;
    AnimatedTexture(const AnimatedTexture&) = default;
    MORVANE_COMPONENT_CLONE(AnimatedTexture)
    int32_t numberOfHorizontalTilesInTexture = 1;
    int32_t numberOfVerticalTilesInTexture = 1;
    int32_t firstTileOffset = -1;
    int32_t lastTileOffset = -1;
    int32_t timeForTileSwitchInMs = -1;
    platform::Vector2 _size {};
    std::u16string textureparams;
    lang::Ref<platform::MeshRenderer> meshRenderer;
    bool parametersOk = false;
    bool alreadyInitialized = false;

    // Parses the text; parametersOk also needs a sheet the step can play (at least one
    // column, the last frame not before the first, a time per frame other than 0).
    void Init(std::u16string params);
    void Start() override;
    void Update() override;
    void RemapReferences(const platform::ReferenceMap& map) override { map.MapInPlace(meshRenderer); }

    // The frame shown at that time since the scene was loaded (the first frame for a sheet
    // that cannot be played).
    int64_t FrameAt(double secondsSinceLevelLoad) const;
};

} // namespace worldfiles
