// Field tables of the plain map and editor records.
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/RecordType.h"
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/VellEditorSettings.h"

namespace worldfiles {

// The descriptor is made on the first call and kept by reference, so DefineRecordType runs once
// for this record and later calls return the same object. The other StaticType methods below work
// the same way.
const lang::TypeInfo& VellEditorLayer::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorLayer");
    return t;
}

const FieldTable<VellEditorLayer>& VellEditorLayer::Fields()
{
    // SavedField ties a JSON key to a member at compile time. The key is separate text: renaming
    // the member leaves the file format alone, while changing the text means existing files no
    // longer match.
    static const FieldTable<VellEditorLayer> table(StaticType(), { SavedField<&VellEditorLayer::layer>("layer") });
    return table;
}

const lang::TypeInfo& VellEditorObjectGroup::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorObjectGroup");
    return t;
}

// Ties five keys to members and lists three more names that have no member behind them.
const FieldTable<VellEditorObjectGroup>& VellEditorObjectGroup::Fields()
{
    using G = VellEditorObjectGroup;
    // StaticType() runs inside the table's own initialiser, so the descriptor exists before the
    // table that refers to it. StaticType must therefore never call Fields, or the two
    // initialisations would wait on each other.
    static const FieldTable<G> table(StaticType(), {
        SavedField<&G::path>("path"),
        SavedField<&G::objects>("objects"),
        SavedField<&G::tileType>("tileType"),
        SavedField<&G::categoryName>("categoryName"),
        SavedField<&G::countInWholeScene>("countInWholeScene"),
        IgnoredField<G>("staticInfo"),
        IgnoredField<G>("tcInfo"),
        IgnoredField<G>("tcFamilyName"),
    });
    return table;
}

const lang::TypeInfo& VellEditorSettings::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorSettings");
    return t;
}

// A new setting needs an entry here as well as a member in the record, since the table lists
// members one by one and does not discover them.
const FieldTable<VellEditorSettings>& VellEditorSettings::Fields()
{
    using S = VellEditorSettings;
    // The braced list is read only while the static is built, on the first call; every later call
    // just returns the finished table.
    static const FieldTable<S> table(StaticType(), {
        SavedField<&S::editorCullingDistance>("editorCullingDistance"),
        SavedField<&S::cursorOffsetXForMobiles>("cursorOffsetXForMobiles"),
        SavedField<&S::cursorOffsetYForMobiles>("cursorOffsetYForMobiles"),
        SavedField<&S::fpsMoves>("fpsMoves"),
        SavedField<&S::fpsMovesOnPlane>("fpsMovesOnPlane"),
        SavedField<&S::fpsMovesSensitivityMove>("fpsMovesSensitivityMove"),
        SavedField<&S::fpsMovesSensitivityRotate>("fpsMovesSensitivityRotate"),
        SavedField<&S::globalYSize>("globalYSize"),
        SavedField<&S::rightClickOption>("rightClickOption"),
        SavedField<&S::yTypeOption>("yTypeOption"),
        SavedField<&S::globalGridSizeX>("globalGridSizeX"),
        SavedField<&S::globalGridSizeZ>("globalGridSizeZ"),
        SavedField<&S::cameraType>("cameraType"),
        SavedField<&S::sortType>("sortType"),
    });
    return table;
}

const lang::TypeInfo& VellEditorPreviews::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorPreviews");
    return t;
}

// Describes one element; LoadVellEditorPreviews reads a whole vector of them. The "external" key
// is a field of the record and is separate from the external argument of that loader.
const FieldTable<VellEditorPreviews>& VellEditorPreviews::Fields()
{
    using P = VellEditorPreviews;
    static const FieldTable<P> table(StaticType(), {
        SavedField<&P::external>("external"),
        SavedField<&P::texturePath>("texturePath"),
        SavedField<&P::objPath>("objPath"),
    });
    return table;
}

const lang::TypeInfo& VellEditorCategory::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorCategory");
    return t;
}

// The key "layer" belongs to the category and is independent of the "layer" key in the
// VellEditorLayer table, as each record has its own table.
const FieldTable<VellEditorCategory>& VellEditorCategory::Fields()
{
    using C = VellEditorCategory;
    static const FieldTable<C> table(StaticType(), {
        SavedField<&C::name>("name"),
        SavedField<&C::collider>("collider"),
        SavedField<&C::objectsPaths>("objectsPaths"),
        SavedField<&C::state>("state"),
        SavedField<&C::layer>("layer"),
    });
    return table;
}

const lang::TypeInfo& TileImportClientStatus::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("TileImportClientStatus");
    return t;
}

const FieldTable<TileImportClientStatus>& TileImportClientStatus::Fields()
{
    // The table is empty on purpose of its type: no key is tied to a member, yet the record has a
    // descriptor and a table like the others.
    static const FieldTable<TileImportClientStatus> table(StaticType(), {});
    return table;
}

const lang::TypeInfo& PartitionFileGroup::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("PartitionFileGroup");
    return t;
}

// The path is an optional text, so code that reads a group must allow for one without it.
const FieldTable<PartitionFileGroup>& PartitionFileGroup::Fields()
{
    static const FieldTable<PartitionFileGroup> table(StaticType(), {
        SavedField<&PartitionFileGroup::path>("path"),
        SavedField<&PartitionFileGroup::objects>("objects"),
    });
    return table;
}

const lang::TypeInfo& PartitionFileChunk::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("PartitionFileChunk");
    return t;
}

// The two lists hold PartitionFileGroup values, which have their own table above, so a change to a
// group's keys is made there and applies to both lists.
const FieldTable<PartitionFileChunk>& PartitionFileChunk::Fields()
{
    using C = PartitionFileChunk;
    // The indices and the corners are stored separately and nothing here derives one from the
    // other, so whoever fills a chunk must keep x and z in step with downLeft and upRight.
    static const FieldTable<C> table(StaticType(), {
        SavedField<&C::containsForSimpleTilesByType>("containsForSimpleTilesByType"),
        SavedField<&C::containsForOtherTilesByType>("containsForOtherTilesByType"),
        SavedField<&C::x>("x"),
        SavedField<&C::z>("z"),
        SavedField<&C::downLeft>("downLeft"),
        SavedField<&C::upRight>("upRight"),
    });
    return table;
}

} // namespace worldfiles
