// A material of the stand-in: a name, the name of its shader and a number of passes (the
// 2D materials have four, one per blend mode). Nothing else is modelled: draws record the
// material and the pass, and the executor decides what they mean. Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <string>

namespace platform {

class Material final : public EngineObject {
    MORVANE_OBJECT_TYPE(Material)
public:
    Material(std::u16string name, std::u16string shaderName, int32_t passCount);

    const std::u16string& shaderName() const { return m_shaderName; }
    int32_t passCount() const { return m_passCount; }

private:
    std::u16string m_shaderName;
    int32_t m_passCount;
};

} // namespace platform
