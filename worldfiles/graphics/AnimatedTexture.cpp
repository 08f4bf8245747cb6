/*
 * Plays a sprite sheet by moving the texture window of the renderer's material. Start parses the
 * object's name unless Init has already run with some text, then caches the renderer and the size
 * of one tile. Each Update turns the time since the level was loaded into a frame number, and that
 * into a column and a row. The frame comes from the clock and not from a counter, so a late Update
 * skips frames instead of slowing the animation.
 */
#include "worldfiles/graphics/AnimatedTexture.h"

#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/graphics/GraphicUtils.h"

#include <cmath>
#include <limits>

namespace worldfiles {

const lang::TypeInfo& AnimatedTexture::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "AnimatedTexture",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void AnimatedTexture::Init(std::u16string params)
{
    textureparams = std::move(params);
    parametersOk = GraphicUtils::RetrieveAnimatedTextureParamsFromTextureName(textureparams, *this);
    // The step divides by the columns, the frame count and the time per frame.
    if (parametersOk && (numberOfHorizontalTilesInTexture < 1 || lastTileOffset < firstTileOffset || timeForTileSwitchInMs == 0)) {
        platform::Debug::Log(u"AnimatedTexture: the sprite sheet of " + textureparams + u" cannot be played");
        parametersOk = false;
    }
    // Set after a failed parse too, so Start does not try again with the object's name.
    alreadyInitialized = true;
}

void AnimatedTexture::Start()
{
    if (!alreadyInitialized)
        Init(GetName());
    meshRenderer = GetComponent<platform::MeshRenderer>();
    // Computed once: tile counts changed after Start do not alter the window's size.
    _size = { 1.0f / static_cast<float>(numberOfHorizontalTilesInTexture), 1.0f / static_cast<float>(numberOfVerticalTilesInTexture) };
}

int64_t AnimatedTexture::FrameAt(double secondsSinceLevelLoad) const
{
    const int64_t count = int64_t { lastTileOffset } + 1 - firstTileOffset;
    if (count < 1 || timeForTileSwitchInMs == 0)
        return firstTileOffset;
    const double periods = std::trunc(secondsSinceLevelLoad / (timeForTileSwitchInMs / 1000.0));
    // A cast of a value beyond 64 bits is undefined; such a clock saturates.
    const double limit = 9.2e18;
    const int64_t elapsed = std::isnan(periods) ? 0 : static_cast<int64_t>(std::fmax(-limit, std::fmin(limit, periods)));
    // With first 4, last 7 and 10 elapsed periods, the count is 4 and the frame is 10 % 4 + 4 = 6.
    return elapsed % count + firstTileOffset;
}

void AnimatedTexture::Update()
{
    // The fields are public: a sheet changed after the check is not played either.
    if (!parametersOk || numberOfHorizontalTilesInTexture < 1 || lastTileOffset < firstTileOffset || timeForTileSwitchInMs == 0)
        return;
    const int64_t frame = FrameAt(static_cast<float>(platform::Time::timeSinceLevelLoad()));
    const int64_t column = frame % numberOfHorizontalTilesInTexture;
    const int64_t row = frame / numberOfHorizontalTilesInTexture;
    auto material = lang::deref(meshRenderer).material();
    if (!material)
        return;
    // Rows count from the top but texture offsets from the bottom, hence the subtraction from 1.
    // On a sheet of 4 columns and 2 rows, frame 5 is column 1, row 1, with the offset (0.25, 0).
    const platform::Vector2 offset { _size.x * static_cast<float>(column), 1.0f - _size.y - _size.y * static_cast<float>(row) };
    material->SetTextureOffset(u"_MainTex", offset);
    material->SetTextureScale(u"_MainTex", _size);
}

} // namespace worldfiles
