// Per-draw shader values: textures, matrices and matrix arrays by property id. A command
// buffer takes a snapshot of the block when it records a draw, so later changes to the block
// do not reach recorded draws. Setting a property again replaces its value in place; Clear
// keeps the storage for reuse. Each state of a block's values carries a stamp (version) that
// no other state of any block ever had, except a copy's, whose values are the same; setting a
// value equal to the one held keeps the stamp, so a buffer can share one snapshot among draws
// recorded from an unchanged block. Main thread only.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Whether two matrices hold the same bits (a zero's sign and a NaN's payload count), without a
// call: draws compare their matrices thousands of times a frame.
inline bool SameBits(const Matrix4x4& a, const Matrix4x4& b)
{
#if defined(__SSE2__)
    const auto* x = reinterpret_cast<const __m128i*>(&a.m00);
    const auto* y = reinterpret_cast<const __m128i*>(&b.m00);
    const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(x), _mm_loadu_si128(y)),
                                           _mm_cmpeq_epi32(_mm_loadu_si128(x + 1), _mm_loadu_si128(y + 1))),
        _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(x + 2), _mm_loadu_si128(y + 2)),
            _mm_cmpeq_epi32(_mm_loadu_si128(x + 3), _mm_loadu_si128(y + 3))));
    return _mm_movemask_epi8(same) == 0xFFFF;
#else
    return std::memcmp(&a, &b, sizeof a) == 0;
#endif
}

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
    MaterialPropertyBlock() : m_version(NextVersion()) {}
    MaterialPropertyBlock(const MaterialPropertyBlock&) = default;
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock&) = default;
    // The emptied source takes a new stamp.
    MaterialPropertyBlock(MaterialPropertyBlock&& other) noexcept;
    MaterialPropertyBlock& operator=(MaterialPropertyBlock&& other) noexcept;

    // Setting the value a property already holds changes nothing; that case, the common one
    // in a frame of similar draws, is decided here without a call.
    void SetTexture(int32_t id, const lang::Ref<Texture>& texture)
    {
        const PropertyValue* v = Find(id, PropertyKind::Texture);
        if (!v || v->texture != texture)
            StoreTexture(id, texture);
    }
    void SetMatrix(int32_t id, const Matrix4x4& value)
    {
        // Bit for bit, so that a changed zero sign or NaN payload counts as a change.
        const PropertyValue* v = Find(id, PropertyKind::Matrix);
        if (!v || !SameBits(v->matrix, value))
            StoreMatrix(id, value);
    }
    void SetMatrixArray(int32_t id, std::span<const Matrix4x4> values);
    void Clear();
    bool isEmpty() const { return m_values.empty(); }
    uint64_t version() const { return m_version; }

    const std::vector<PropertyValue>& Values() const { return m_values; }
    std::span<const Matrix4x4> Array(const PropertyValue& value) const
    {
        return std::span<const Matrix4x4>(m_arrays).subspan(value.arrayStart, value.arrayCount);
    }

private:
    static uint64_t NextVersion();
    void Changed() { m_version = NextVersion(); }
    PropertyValue& Slot(int32_t id, PropertyKind kind);
    // The value of that id when it is of that kind, or null.
    const PropertyValue* Find(int32_t id, PropertyKind kind) const
    {
        for (const PropertyValue& v : m_values)
            if (v.id == id)
                return v.kind == kind ? &v : nullptr;
        return nullptr;
    }
    void StoreTexture(int32_t id, const lang::Ref<Texture>& texture);
    void StoreMatrix(int32_t id, const Matrix4x4& value);

    std::vector<PropertyValue> m_values;
    std::vector<Matrix4x4> m_arrays;
    uint64_t m_version;
};

} // namespace platform
