// Per-draw shader values: textures, matrices and matrix arrays by property id. A command
// buffer takes a snapshot of the block when it records a draw, so later changes to the block
// do not reach recorded draws. Setting a property again replaces its value in place; Clear
// keeps the storage for reuse. Main thread only.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

enum class PropertyKind : int32_t { Texture, Matrix, MatrixArray };

// One value of a block or of a snapshot. A matrix array lives in its owner's array storage,
// from arrayStart, arrayCount matrices.
struct PropertyValue {
    int32_t id = 0;
    PropertyKind kind = PropertyKind::Matrix;
    lang::Ref<Texture> texture;
    Matrix4x4 matrix;
    uint32_t arrayStart = 0;
    uint32_t arrayCount = 0;
};

class MaterialPropertyBlock final {
public:
    void SetTexture(int32_t id, lang::Ref<Texture> texture);
    void SetMatrix(int32_t id, const Matrix4x4& value);
    void SetMatrixArray(int32_t id, std::span<const Matrix4x4> values);
    void Clear();
    bool isEmpty() const { return m_values.empty(); }

    const std::vector<PropertyValue>& Values() const { return m_values; }
    std::span<const Matrix4x4> Array(const PropertyValue& value) const
    {
        return std::span<const Matrix4x4>(m_arrays).subspan(value.arrayStart, value.arrayCount);
    }

private:
    PropertyValue& Slot(int32_t id, PropertyKind kind);

    std::vector<PropertyValue> m_values;
    std::vector<Matrix4x4> m_arrays;
};

} // namespace platform
