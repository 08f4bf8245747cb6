/*
 * Gives named objects their run-time type records, name hashes and rename notices. A name passes
 * through _setName, which computes its hash with NameHash and tells the callback about both
 * hashes. Dispose takes the same route after removing the callback, so its final renaming to null
 * goes unannounced.
 */
#include "baselib/THashListObject.h"

#include "baselib/StringReference.h"

namespace baselib {

namespace {

const lang::TypeInfo& Define(const char* name, const lang::TypeInfo& base, lang::TypeKind kind = lang::TypeKind::Class)
{
    return lang::DefineType({ .kind = kind, .ns = "", .name = name, .baseType = &base });
}

} // namespace

// The function-local static defines the type on the first call and hands back the same record
// afterwards.
const lang::TypeInfo& ITHashListObject::StaticType()
{
    static const lang::TypeInfo& type = Define("ITHashListObject", lang::Object::StaticType(), lang::TypeKind::Interface);
    return type;
}

const lang::TypeInfo& THashListObject::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "THashListObject",
                                                           .baseType = &lang::Object::StaticType(),
                                                           .interfaces = { &ITHashListObject::StaticType() } });
    return type;
}

const lang::TypeInfo& THashIntVar::StaticType()
{
    static const lang::TypeInfo& type = Define("THashIntVar", THashListObject::StaticType());
    return type;
}

uint32_t NameHash(const StringReference& name)
{
    if (name.IsNull())
        return kEmptyNameHash;
    // Unsigned arithmetic wraps modulo 2^32. The first round gives 5381 * 17 = 91477, then XORs in
    // the folded unit; an empty name keeps the seed, like a null one.
    uint32_t h = kEmptyNameHash;
    for (int32_t i = 0; i < name.Length(); ++i)
        h = (h * 17u) ^ static_cast<uint32_t>(FoldAscii(name[i]));
    return h;
}

THashListObject::THashListObject(std::optional<std::u16string> name)
{
    if (name && !name->empty())
        _setName(std::move(name));
}

void THashListObject::_setName(std::optional<std::u16string> value)
{
    if (value == m_name)
        return;
    const uint32_t oldHash = m_hashid;
    const uint32_t newHash = value ? NameHash(std::u16string_view(*value)) : kEmptyNameHash;
    m_name = std::move(value);
    // During the callback Name() is already new while HashId() is still old, so a listener can
    // find the object under its old hash.
    if (onNameChange)
        onNameChange(*this, oldHash, newHash);
    m_hashid = newHash;
}

void THashListObject::Dispose()
{
    onNameChange = nullptr;
    m_isDiposed = true;
    // Straight to the setter: no empty optional is moved, which optimised builds misread.
    _setName(std::nullopt);
}

} // namespace baselib
