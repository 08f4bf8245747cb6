/*
 * Registers the readers of the engine's component types with the template system, on the first
 * call only.
 */
#include "platform/bundles/EngineTemplateReaders.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/lights/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"

namespace platform {

void RegisterEngineTemplateReaders()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the calls below because TemplateReaders::Register calls this function first; a
    // registration made from here then returns at once instead of recursing.
    registered = true;
    Light::RegisterTemplateReader();
    AudioSource::RegisterTemplateReader();
    Animator::RegisterTemplateReader();
    MeshFilter::RegisterTemplateReader();
    MeshRenderer::RegisterTemplateReader();
    Skybox::RegisterTemplateReader();
}

} // namespace platform
