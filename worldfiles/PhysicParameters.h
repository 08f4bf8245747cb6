// The 3D world's static layer numbers and physical tuning values, read by the chunk grid,
// the tiles, the mesh tools and the decal projector. SetLayerRecursively puts a scene object
// and its whole subtree on a layer. Constants from any thread; SetLayerRecursively on the
// main thread.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <cstdint>

namespace worldfiles {

class PhysicParameters {
public:
    static constexpr int32_t defaultLayerMask = 0;
    static constexpr int32_t editorLayerMask = 17;
    static constexpr int32_t previewMakerLayerMask = 20;
    static constexpr int32_t editorUI = 18;
    static constexpr int32_t editor3DUI = 23;
    static constexpr int16_t groundLayerMask = 8;
    static constexpr int16_t wallLayerMask = 9;
    static constexpr int16_t playersLayerMask = 10;
    static constexpr int16_t doorLayerMask = 12;
    static constexpr int16_t bulletLayerMask = 13;
    static constexpr int16_t plateformLayerMask = 14;
    static constexpr int16_t ladderLayerMask = 15;
    static constexpr int16_t movableLayerMask = 11;
    static constexpr int16_t particlesLayerMask = 19;
    static constexpr int16_t ssaoBatchLayerMask = 21;
    static constexpr int16_t visualCommonsToAoAndCameraLayerMask = 22;
    static constexpr float bulletSpeed = 5.0f;
    static constexpr float bulletOutOfScreenDistanceFromStart = 15.0f;
    static constexpr float bulletTimeMinBetweenToFireBullet = 0.3f;
    static constexpr float ChunkXExtend = 4.0f;
    static constexpr float ChunkZExtend = 4.0f;
    static constexpr float playerCharacterHeight = 0.6f;
    static constexpr float playerCharacterRadius = 0.2f;
    static constexpr float playerWalkVelocity = 4.4f;
    static constexpr float playerStepHeight = 0.13f;
    static constexpr float playerHeightStartForDoorsCreation = 1.0f;
    static constexpr float houseBuildDoorExtend = 0.2f;
    static constexpr float houseBuildDoorSpawnDistance = 0.5f;
    static constexpr float baseScaleFromFBXModels = 0.5f;
    static constexpr float meshSubdivideForSpotLightTriangleMinimumAreaForSubdivideByFour = 1.0f;
    static constexpr float meshSubdivideForSpotLightTriangleMinimumSideLengthForSubdivideByFourIfOverMiniArea = 1.0f;
    static constexpr float meshSplitArear = 1.0f;

    // The layer of the object and of all its descendants, inactive ones included; a null or
    // destroyed object does nothing.
    static void SetLayerRecursively(const lang::Ref<platform::GameObject>& object, int32_t layer);
};

} // namespace worldfiles
