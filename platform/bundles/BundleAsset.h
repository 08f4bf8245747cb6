// An asset loaded from an asset bundle: an engine object with its kind (the type name the
// bundle records, such as "TextAsset", "Material", "Sprite", "GameObject") and the bytes the
// bundle holds for it. Kinds that have no type of their own in this stand-in load as a plain
// BundleAsset of that kind; a later layer may register a factory for a kind (AssetBundle).
// TextAsset is the text-or-bytes asset. Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class BundleAsset : public EngineObject {
    MORVANE_OBJECT_TYPE(BundleAsset)
public:
    BundleAsset(std::u16string name, std::string kind, std::vector<uint8_t> bytes)
        : EngineObject(std::move(name)), m_kind(std::move(kind)), m_bytes(std::move(bytes)) {}

    const std::string& Kind() const { return m_kind; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // True when the asset is of that type, or is a plain asset whose kind bears its name.
    bool IsOfType(const lang::TypeInfo& type) const;

private:
    std::string m_kind;
    std::vector<uint8_t> m_bytes;
};

class TextAsset : public BundleAsset {
    MORVANE_OBJECT_TYPE(TextAsset)
public:
    TextAsset(std::u16string name, std::vector<uint8_t> bytes) : BundleAsset(std::move(name), "TextAsset", std::move(bytes)) {}
    // The bytes as UTF-8 text (invalid bytes become U+FFFD).
    std::u16string text() const;
    const std::vector<uint8_t>& bytes() const { return Bytes(); }
};

} // namespace platform
