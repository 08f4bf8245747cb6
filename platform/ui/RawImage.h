// The UI widget that shows one texture as it is. The stand-in draws nothing; it keeps the
// texture shown and counts every change, for tests. Main thread only.
#pragma once

#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>

namespace platform {

class RawImage : public Behaviour {
    MORVANE_OBJECT_TYPE(RawImage)
    MORVANE_DECLARED_FIELDS(RawImage, m_texture)
public:
    const lang::Ref<Texture>& texture() const { return m_texture; }
    void SetTexture(lang::Ref<Texture> texture)
    {
        m_texture = std::move(texture);
        ++m_changes;
    }
    int32_t TextureChanges() const { return m_changes; }

    MORVANE_COMPONENT_CLONE(RawImage)

protected:
    // Lists the image with the event system's raycast graphics; subclasses that override it
    // call it too.
    void OnAttached() override;

private:
    lang::Ref<Texture> m_texture;
    int32_t m_changes = 0;
};

} // namespace platform
