#include "platform/render/MaterialPropertyBlock.h"

namespace platform {

PropertyValue& MaterialPropertyBlock::Slot(int32_t id, PropertyKind kind)
{
    for (auto& v : m_values)
        if (v.id == id) {
            v.kind = kind;
            return v;
        }
    PropertyValue& v = m_values.emplace_back();
    v.id = id;
    v.kind = kind;
    return v;
}

void MaterialPropertyBlock::SetTexture(int32_t id, lang::Ref<Texture> texture)
{
    PropertyValue& v = Slot(id, PropertyKind::Texture);
    if (v.texture != texture)
        v.texture = std::move(texture);
}

void MaterialPropertyBlock::SetMatrix(int32_t id, const Matrix4x4& value) { Slot(id, PropertyKind::Matrix).matrix = value; }

void MaterialPropertyBlock::SetMatrixArray(int32_t id, std::span<const Matrix4x4> values)
{
    PropertyValue& v = Slot(id, PropertyKind::MatrixArray);
    v.arrayStart = static_cast<uint32_t>(m_arrays.size());
    v.arrayCount = static_cast<uint32_t>(values.size());
    m_arrays.insert(m_arrays.end(), values.begin(), values.end());
}

void MaterialPropertyBlock::Clear()
{
    m_values.clear();
    m_arrays.clear();
}

} // namespace platform
