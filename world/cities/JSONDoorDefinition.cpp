/*
 * Turns a map's door file into door records and back, and compares, prints and reverses single
 * records. The field table ties JSON members to record members, while the two kinds go through a
 * value reader that lets only 0 and 1 reach the enum. Loading and saving hand whole lists to
 * VellFileUtilities.
 */
#include "world/cities/JSONDoorDefinition.h"

#include "lang/Exception.h"
#include "worldfiles/files/VellFileUtilities.h"
#include "worldfiles/json/JsonReadException.h"

namespace worldfiles {

namespace {

class TempHouseTypeValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a door place kind (0 or 1)"; }
    void Integer(void* t, int64_t v, ReadContext&) const override { Set(t, v); }
    void Float(void* t, float v, std::string_view, ReadContext&) const override
    {
        // A whole float survives the trip through int64_t, so 1.0 goes on as 1, while 0.5 is cut
        // to 0, no longer matches and goes to Mismatch.
        if (v != static_cast<float>(static_cast<int64_t>(v)))
            Mismatch("a fractional number");
        Set(t, static_cast<int64_t>(v));
    }
    void Text(void* t, std::string_view v, ReadContext&) const override
    {
        // The match is exact: "house" in lower case or " 1" with a space is a mismatch.
        if (v == "HOUSE" || v == "0")
            Set(t, 0);
        else if (v == "INTERIOR" || v == "1")
            Set(t, 1);
        else
            Mismatch("the text \"" + std::string(v) + "\"");
    }

private:
    void Set(void* t, int64_t v) const
    {
        // The check works on the full 64 bits and must stay ahead of the cast: 4294967296 would
        // narrow to 0 in the int32_t enum and pass for HOUSE.
        if (v != 0 && v != 1)
            Mismatch("the number " + std::to_string(v));
        *static_cast<Morvane3D::TempHouseType*>(t) = static_cast<Morvane3D::TempHouseType>(v);
    }
};

} // namespace

const ValueReader& TempHouseTypeReader()
{
    static const TempHouseTypeValueReader r;
    return r;
}

} // namespace worldfiles

namespace Morvane3D {

using worldfiles::VellFileUtilities;

const lang::TypeInfo& JSONDoorDefinition::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "JSONDoorDefinition" });
    return t;
}

const worldfiles::FieldTable<JSONDoorDefinition>& JSONDoorDefinition::Fields()
{
    using T = JSONDoorDefinition;
    static const worldfiles::FieldTable<T> table(StaticType(), {
        worldfiles::SavedField<&T::FromType>("FromType"),
        worldfiles::SavedField<&T::ToType>("ToType"),
        worldfiles::SavedField<&T::From>("From"),
        worldfiles::SavedField<&T::doorFrom>("doorFrom"),
        worldfiles::SavedField<&T::To>("To"),
        worldfiles::SavedField<&T::doorTo>("doorTo"),
        worldfiles::SavedField<&T::outPosition>("outPosition"),
        worldfiles::SavedField<&T::outTileNumber>("outTileNumber"),
    });
    return table;
}

bool JSONDoorDefinition::Equals(const JSONDoorDefinition* a, const JSONDoorDefinition* b)
{
    // Must come first, as both pointers are read below. The operators pass addresses of objects,
    // so only callers that hold pointers can bring a null here.
    if (!a || !b)
        return !a && !b;
    return a->FromType == b->FromType && a->ToType == b->ToType && a->From == b->From && a->doorFrom == b->doorFrom && a->To == b->To
        && a->doorTo == b->doorTo;
}

std::u16string JSONDoorDefinition::Log() const
{
    const bool fromInterior = FromType == TempHouseType::INTERIOR;
    const bool toInterior = ToType == TempHouseType::INTERIOR;
    // The first kind is made a std::u16string because two literals cannot be joined with +. An
    // absent text prints as nothing.
    return u"door from " + std::u16string(fromInterior ? u" interior " : u" house ") + From.value_or(u"") + u", "
        + (fromInterior ? u" spawn " : u" door ") + doorFrom.value_or(u"") + u" , to " + (toInterior ? u" interior " : u" house ")
        + To.value_or(u"") + u" , " + (toInterior ? u" spawn " : u" door ") + doorTo.value_or(u"");
}

JSONDoorDefinitionRef JSONDoorDefinition::GetReverse(const JSONDoorDefinition* definition)
{
    if (!definition)
        lang::Throw<lang::NullReferenceException>();
    // House A, door 1 to interior B, spawn 2 becomes interior B, spawn 2 to house A, door 1. The
    // arrival fields are not carried over, so reversing twice does not restore them.
    auto reverse = std::make_shared<JSONDoorDefinition>();
    reverse->FromType = definition->ToType;
    reverse->ToType = definition->FromType;
    reverse->From = definition->To;
    reverse->To = definition->From;
    reverse->doorFrom = definition->doorTo;
    reverse->doorTo = definition->doorFrom;
    return reverse;
}

JSONDoorDefinitions JSONDoorDefinition::LoadDoorDefinitions(const std::u16string& jsonPath)
{
    // A null result becomes an empty list; otherwise the vector is moved out of its holder, which
    // spares copying the shared pointers.
    auto list = VellFileUtilities::LoadJSON<JSONDoorDefinitions>(jsonPath, nullptr, true);
    return list ? std::move(*list) : JSONDoorDefinitions {};
}

void JSONDoorDefinition::SaveDoorDefinitions(const JSONDoorDefinitions& list, const std::u16string& jsonPath)
{
    VellFileUtilities::WriteJSONObject(jsonPath, list, true);
}

} // namespace Morvane3D
