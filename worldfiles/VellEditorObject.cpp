/*
 * Describes the placed-object record and its partition form to the field tables, and screens out
 * objects whose transform is not finite. Each type and table is built on first use, the table
 * asking for its type. Refuse relies on the object's own finite check and remembers the numbers it
 * has reported, so one instance has to serve a whole file.
 */
#include "worldfiles/VellEditorObject.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "worldfiles/RecordType.h"
#include "worldfiles/VellEditorFullObjectForPartition.h"

#include <cmath>
#include <string>

namespace worldfiles {

const lang::TypeInfo& VellEditorObject::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorObject");
    return t;
}

const FieldTable<VellEditorObject>& VellEditorObject::Fields()
{
    using O = VellEditorObject;
    static const FieldTable<O> table(StaticType(), {
        SavedField<&O::position>("position"),
        SavedField<&O::rotationEuler>("rotationEuler"),
        SavedField<&O::scale>("scale"),
        SavedField<&O::tileNumber>("tileNumber"),
        SavedField<&O::layerName>("layerName"),
    });
    return table;
}

bool VellEditorObject::HasFiniteTransform() const
{
    for (const platform::Vector3& v : { position, rotationEuler, scale })
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    return true;
}

bool NonFiniteTransforms::Refuse(const VellEditorObject& object)
{
    if (object.HasFiniteTransform())
        return false;
    // insert gives true in second only for a number not yet in the set: two bad records numbered 7
    // are both refused, but only the first writes a line.
    if (m_reported.insert(object.tileNumber).second)
        platform::Debug::LogError(u"The map file " + m_file + u" places tile " + lang::text::WidenAscii(std::to_string(object.tileNumber))
            + u" with a position, rotation or scale that is not a finite number; the record is skipped.");
    return true;
}

const lang::TypeInfo& VellEditorFullObjectForPartition::StaticType()
{
    // The argument runs the base record's StaticType first, so the base type is defined before the
    // type that names it as parent.
    static const lang::TypeInfo& t = DefineRecordType("VellEditorFullObjectForPartition", &VellEditorObject::StaticType());
    return t;
}

const FieldTable<VellEditorFullObjectForPartition>& VellEditorFullObjectForPartition::Fields()
{
    using F = VellEditorFullObjectForPartition;
    // F is named for the inherited members because &F::position is a pointer to a member of
    // VellEditorObject, from which the partition type can't be deduced.
    static const FieldTable<F> table(StaticType(), {
        SavedField<&F::position, F>("position"),
        SavedField<&F::rotationEuler, F>("rotationEuler"),
        SavedField<&F::scale, F>("scale"),
        SavedField<&F::tileNumber, F>("tileNumber"),
        SavedField<&F::layerName, F>("layerName"),
        SavedField<&F::path>("path"),
        SavedField<&F::tileType>("tileType"),
        IgnoredField<F>("tile"),
        SavedField<&F::isInScene>("isInScene"),
        IgnoredField<F>("category"),
    });
    return table;
}

std::u16string VellEditorFullObjectForPartition::LogText() const
{
    // Tile 12 with path "a/b" and no live tile gives "12-", the type name, then "a/b tile="; a
    // missing path adds nothing.
    std::u16string text = lang::text::WidenAscii(std::to_string(tileNumber));
    text += u"-";
    text += lang::text::WidenAscii(TileTypeName(tileType));
    if (path)
        text += *path;
    text += u" tile=";
    // A destroyed tile counts as none.
    if (tile && !tile->IsDestroyed())
        text += tile->ToString();
    return text;
}

void VellEditorFullObjectForPartition::Log() const { platform::Debug::Log(LogText()); }

} // namespace worldfiles
