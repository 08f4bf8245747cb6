/*
 * Registers the template readers of PlayerCamera and CharacterVisual a single time; a static flag
 * makes later calls return at once.
 */
#include "world/camera/AvatarTemplateReaders.h"

#include "world/camera/PlayerCamera.h"
#include "world/character/CharacterVisual.h"

namespace world {

void RegisterAvatarTemplateReaders()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    PlayerCamera::RegisterTemplateReader();
    CharacterVisual::RegisterTemplateReader();
}

} // namespace world
