// A sprite of the stand-in: a texture and the rectangle, in pixels, that the image takes in
// it (x, y from the texture's bottom-left corner). A reference value of the engine; main
// thread only.
#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/EngineObject.h"

namespace platform {

class Texture;

class Sprite final : public EngineObject {
    MORVANE_OBJECT_TYPE(Sprite)
public:
    Sprite(lang::Ref<Texture> texture, Rect rect, std::u16string name = {});

    const lang::Ref<Texture>& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }

private:
    lang::Ref<Texture> m_texture;
    Rect m_rect;
};

} // namespace platform
