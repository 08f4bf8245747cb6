/*
 * Defines the run-time types of the map name record and its three kinds, the JSON fields they
 * share, and how kind and equality are decided. The derived kinds declare no field table of their
 * own, so the base's table serves them all.
 */
#include "worldfiles/VellEditorMapName.h"

#include "worldfiles/RecordType.h"

namespace worldfiles {

const lang::TypeInfo& VellEditorMapName::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorMapName", nullptr);
    return t;
}
const lang::TypeInfo& VellEditorMapInteriorName::StaticType()
{
    // Asking for the base type here makes sure it is defined before the type that derives from it.
    static const lang::TypeInfo& t = DefineRecordType("VellEditorMapInteriorName", &VellEditorMapName::StaticType());
    return t;
}
const lang::TypeInfo& VellEditorMapExteriorName::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorMapExteriorName", &VellEditorMapName::StaticType());
    return t;
}
const lang::TypeInfo& VellEditorPatternName::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorPatternName", &VellEditorMapName::StaticType());
    return t;
}

const FieldTable<VellEditorMapName>& VellEditorMapName::Fields()
{
    static const FieldTable<VellEditorMapName> table(StaticType(), {
        SavedField<&VellEditorMapName::name>("name"),
        SavedField<&VellEditorMapName::path>("path"),
        IgnoredField<VellEditorMapName>("isATempEditorMap"),
        WrittenField<VellEditorMapName>("IsInteriorMap", [](JsonOut& out, const VellEditorMapName& r) { out.Bool(r.IsInteriorMap()); }),
    });
    return table;
}

// The kind lives in the object's dynamic type, so an interior name copied into a plain
// VellEditorMapName value is no longer interior.
bool VellEditorMapName::IsInteriorMap() const { return AsInterior() != nullptr; }
const VellEditorMapInteriorName* VellEditorMapName::AsInterior() const { return dynamic_cast<const VellEditorMapInteriorName*>(this); }
const VellEditorMapExteriorName* VellEditorMapName::AsExterior() const { return dynamic_cast<const VellEditorMapExteriorName*>(this); }

// The kind is not compared: an interior and an exterior name with the same name and path are
// equal.
bool VellEditorMapName::Equals(const VellEditorMapName* a, const VellEditorMapName* b)
{
    if (!a && !b)
        return true;
    if (!a || !b)
        return false;
    if (!a->name || !a->path || !b->name || !b->path)
        return false;
    return *a->name == *b->name && *a->path == *b->path;
}

} // namespace worldfiles
