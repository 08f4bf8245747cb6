/*
 * Registers the runtime types of bundle assets, answers type queries on them and decodes text
 * assets.
 */
#include "platform/bundles/BundleAsset.h"

#include "lang/TextCodec.h"

namespace platform {

const lang::TypeInfo& BundleAsset::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = std::string(lang::kPlatformRootNamespace),
                                                           .name = "BundleAsset", .baseType = &EngineObject::StaticType() });
    return type;
}

const lang::TypeInfo& TextAsset::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = std::string(lang::kPlatformRootNamespace),
                                                           .name = "TextAsset", .baseType = &BundleAsset::StaticType() });
    return type;
}

bool BundleAsset::IsOfType(const lang::TypeInfo& type) const
{
    // The second test covers kinds without a C++ type of their own: a plain BundleAsset of kind
    // "Material" answers true for a type named Material, though a cast to that type still fails. A
    // TextAsset never gets there by kind, because its own type name differs.
    return GetType().IsAssignableTo(type) || (GetType().Name() == "BundleAsset" && m_kind == type.Name());
}

std::u16string TextAsset::text() const
{
    const auto& b = Bytes();
    return lang::text::DecodeUtf8Lossy(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

} // namespace platform
