/*
 * Keeps property values in a flat list searched by id, and gives the block a fresh stamp whenever
 * its content changes. The inline setters in the header filter out unchanged values; the Store
 * methods then get an entry from Slot, write it and stamp the block.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include <atomic>
#include <cstring>

namespace platform {

uint64_t MaterialPropertyBlock::NextVersion()
{
    // Relaxed order is enough: the stamps only have to be unique, and they order no other memory.
    static std::atomic<uint64_t> s_next { 1 };
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

// The stamp moves with the values it describes. The source is cleared explicitly because a
// moved-from vector has no promised content.
MaterialPropertyBlock::MaterialPropertyBlock(MaterialPropertyBlock&& other) noexcept
    : m_values(std::move(other.m_values)), m_arrays(std::move(other.m_arrays)), m_version(other.m_version)
{
    other.m_values.clear();
    other.m_arrays.clear();
    other.Changed();
}

MaterialPropertyBlock& MaterialPropertyBlock::operator=(MaterialPropertyBlock&& other) noexcept
{
    if (this != &other) {
        m_values = std::move(other.m_values);
        m_arrays = std::move(other.m_arrays);
        m_version = other.m_version;
        other.m_values.clear();
        other.m_arrays.clear();
        other.Changed();
    }
    return *this;
}

// Finds or adds the entry for an id, so an id has one entry whatever its kind. The reference holds
// only until the next entry is added, which may move the list.
PropertyValue& MaterialPropertyBlock::Slot(int32_t id, PropertyKind kind)
{
    for (auto& v : m_values)
        if (v.id == id) {
            if (v.kind != kind) {
                v.kind = kind;
                Changed();
            }
            return v;
        }
    PropertyValue& v = m_values.emplace_back();
    v.id = id;
    v.kind = kind;
    Changed();
    return v;
}

void MaterialPropertyBlock::StoreTexture(int32_t id, const lang::Ref<Texture>& texture)
{
    // A null texture on a new id equals the fresh entry's and skips the branch below, but Slot has
    // already stamped the block.
    PropertyValue& v = Slot(id, PropertyKind::Texture);
    if (v.texture != texture) {
        v.texture = texture;
        Changed();
    }
}

void MaterialPropertyBlock::StoreMatrix(int32_t id, const Matrix4x4& value)
{
    PropertyValue& v = Slot(id, PropertyKind::Matrix);
    if (!SameBits(v.matrix, value)) {
        v.matrix = value;
        Changed();
    }
}

void MaterialPropertyBlock::SetMatrixArray(int32_t id, std::span<const Matrix4x4> values)
{
    PropertyValue& v = Slot(id, PropertyKind::MatrixArray);
    // Appending leaves the other arrays' start positions valid: with three matrices stored, a new
    // array of two gets start 3 and count 2.
    v.arrayStart = static_cast<uint32_t>(m_arrays.size());
    v.arrayCount = static_cast<uint32_t>(values.size());
    m_arrays.insert(m_arrays.end(), values.begin(), values.end());
    Changed();
}

void MaterialPropertyBlock::Clear()
{
    m_values.clear();
    m_arrays.clear();
    Changed();
}

} // namespace platform
