/*
 * Gives the base tile record and the name record their runtime types and the field tables that
 * list what is saved and which markers the editor sees. Both types and both tables are
 * function-local statics, made at the first call and shared by later ones. The name type asks for
 * the base type while it is being defined, so the base exists first whichever is requested.
 * BuildTileRecordTables triggers this work for the tile records in one go.
 */
#include "world/tiles/TileParameters.h"

#include "lang/Exception.h"
#include "world/tiles/TileKindParameters.h"

namespace world {

using worldfiles::FieldMarkers;
using worldfiles::IgnoredField;
using worldfiles::SavedField;

namespace {

const lang::TypeInfo& DefineTilesType(const char* name, const lang::TypeInfo* base)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D.Tiles", .name = name, .baseType = base });
}

} // namespace

const lang::TypeInfo& TileParameters::StaticType()
{
    static const lang::TypeInfo& t = DefineTilesType("TileParameters", nullptr);
    return t;
}

const worldfiles::FieldTable<TileParameters>& TileParameters::Fields()
{
    using P = TileParameters;
    static const worldfiles::FieldTable<P> table(StaticType(), {
        SavedField<&P::dynamicBounds>("dynamicBounds"),
        SavedField<&P::dynamicBoundsMaxExtent>("dynamicBoundsMaxExtent"),
        SavedField<&P::hasDynamicBounds>("hasDynamicBounds"),
        SavedField<&P::HideWithCamera>("HideWithCamera", FieldMarkers().Att()),
    });
    return table;
}

void TileParameters::CopyParametersTo(TileParameters* other) const
{
    if (other == nullptr)
        lang::Throw<lang::NullReferenceException>(u"Object reference not set to an instance of an object.");
    // Bounds and HideWithCamera stay as they are in the target, so this is no full copy of a
    // record.
    other->inEditor = inEditor;
}

const lang::TypeInfo& TileNameParameters::StaticType()
{
    static const lang::TypeInfo& t = DefineTilesType("TileNameParameters", &TileParameters::StaticType());
    return t;
}

const worldfiles::FieldTable<TileNameParameters>& TileNameParameters::Fields()
{
    using N = TileNameParameters;
    // The four base fields are listed again with N as their owner. The two ignored entries carry
    // editor markers only, so neither the transform nor the label text is saved.
    static const worldfiles::FieldTable<N> table(StaticType(), {
        SavedField<&TileParameters::dynamicBounds, N>("dynamicBounds"),
        SavedField<&TileParameters::dynamicBoundsMaxExtent, N>("dynamicBoundsMaxExtent"),
        SavedField<&TileParameters::hasDynamicBounds, N>("hasDynamicBounds"),
        SavedField<&TileParameters::HideWithCamera, N>("HideWithCamera", FieldMarkers().Att()),
        IgnoredField<N>("showAtTransform", FieldMarkers().Att().ShowAt(worldfiles::VellShowAt(u"Name", u"NameLabel", u"true"))),
        SavedField<&N::Name>("Name", FieldMarkers().Att().Label(u"NameLabel").TextColor(u"red")),
        IgnoredField<N>("NameLabel", FieldMarkers().TextColor(u"orange")),
    });
    return table;
}

void BuildTileRecordTables()
{
    // The returned references are dropped, since the calls are made for the tables they build at
    // first use.
    TileParameters::Fields();
    TileNameParameters::Fields();
    TileAmbientLightParameters::Fields();
    TileAmbientSoundParameters::Fields();
    TileBackGroundParameters::Fields();
    TileCameraParameters::Fields();
    TileDecalParameters::Fields();
    TileDirectionalLightParameters::Fields();
    TileDoorParameters::Fields();
    TileLightParameters::Fields();
    TileSpotLightParameters::Fields();
    TileParticlesParameters::Fields();
    TileWarpParameters::Fields();
}

} // namespace world
