/*
 * Builds, for the tile parameter records, the runtime type and the table that pairs saved field
 * names with C++ members and their markers. Both are function-local statics: the first call to a
 * record's Fields() calls its StaticType(), which defines the type under its tile class, and later
 * calls return the same objects. A table is a list of saved and ignored fields that With puts
 * behind the four fields of the base record; the two light records draw their list from one shared
 * template. Names in the tables are plain strings, so markers that point at another field must
 * match its entry letter for letter.
 */
#include "world/tiles/TileKindParameters.h"

#include "world/tiles/TileKinds.h"

namespace world {

using worldfiles::FieldMarkers;
using worldfiles::IgnoredField;
using worldfiles::SavedField;
using worldfiles::VellShowAt;

namespace {

// Each kind's record is a type nested in its tile class ("Morvane3D.Tiles.TileLight+TileLightParameters").
const lang::TypeInfo& DefineRecord(const char* name, const lang::TypeInfo& tileClass)
{
    // The namespace is left empty because the name is completed by the declaring type. Two records
    // may therefore carry the same name as long as their tile classes differ, which the two light
    // records rely on.
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = name, .declaringType = &tileClass,
                              .baseType = &TileParameters::StaticType() });
}

// The base record's saved fields, first in every record.
template <class R>
std::vector<worldfiles::Field<R>> With(std::vector<worldfiles::Field<R>> own)
{
    // R is spelled out for these four because the member pointers name TileParameters, so the
    // record class cannot be deduced from them.
    std::vector<worldfiles::Field<R>> all {
        SavedField<&TileParameters::dynamicBounds, R>("dynamicBounds"),
        SavedField<&TileParameters::dynamicBoundsMaxExtent, R>("dynamicBoundsMaxExtent"),
        SavedField<&TileParameters::hasDynamicBounds, R>("hasDynamicBounds"),
        SavedField<&TileParameters::HideWithCamera, R>("HideWithCamera", FieldMarkers().Att()),
    };
    // The record's own fields follow in the order they were listed. The list came in by value, so
    // moving out of it leaves the caller's data alone.
    for (auto& f : own)
        all.push_back(std::move(f));
    return all;
}

// The three helpers return a fresh FieldMarkers by value, so a table can chain more calls, as in
// Range(0, 360, 5).Label(...), without changing the markers of another field.
FieldMarkers Shown() { return FieldMarkers().Att(); }
// Range sets Att as well, whereas Colour below does not; a field marked through Colour has no Att
// unless it is added.
FieldMarkers Range(float min, float max, float step) { return FieldMarkers().Att().Range(min, max, step); }
FieldMarkers Colour(std::u16string name) { return FieldMarkers().TextColor(std::move(name)); }

} // namespace

// The static reference makes DefineRecord run once per record, at the first call. Name is separate
// from Self so that a record can be registered under a name other than its C++ class name.
#define MORVANE_RECORD_TYPE_IN(Self, Kind, Name)                                      \
    const lang::TypeInfo& Self::StaticType()                                          \
    {                                                                                 \
        static const lang::TypeInfo& t = DefineRecord(Name, Morvane3D::Tiles::Kind::StaticType()); \
        return t;                                                                     \
    }
// #Self turns the class name into the registered name, so renaming the C++ class also renames the
// runtime type.
#define MORVANE_RECORD_TYPE(Self, Kind) MORVANE_RECORD_TYPE_IN(Self, Kind, #Self)

MORVANE_RECORD_TYPE(TileAmbientLightParameters, TileAmbientLight)
const worldfiles::FieldTable<TileAmbientLightParameters>& TileAmbientLightParameters::Fields()
{
    using P = TileAmbientLightParameters;
    // With needs its argument P written out here, since a braced list gives the compiler nothing
    // to deduce it from. Ignored fields are entered by name alone, with no member pointer behind
    // them.
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("light"),
        SavedField<&P::Intensity>("Intensity", Range(0, 10, 0.2f)),
        SavedField<&P::ColorR>("ColorR", Range(0, 1, 0.1f)),
        SavedField<&P::ColorG>("ColorG", Range(0, 1, 0.1f)),
        SavedField<&P::ColorB>("ColorB", Range(0, 1, 0.1f)),
    }));
    return table;
}

MORVANE_RECORD_TYPE(TileAmbientSoundParameters, TileAmbientSound)
const worldfiles::FieldTable<TileAmbientSoundParameters>& TileAmbientSoundParameters::Fields()
{
    using P = TileAmbientSoundParameters;
    // What is saved of the chosen sound is its template's name; the list, the instance and its
    // source are ignored, and Init finds the template again from that name.
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("AmbientSoundTemplates", Shown()),
        IgnoredField<P>("ambientSoundGO"),
        IgnoredField<P>("audioSource"),
        IgnoredField<P>("ambientSoundTransform"),
        SavedField<&P::AmbientSoundTemplatesName>("AmbientSoundTemplatesName"),
        SavedField<&P::Volume>("Volume", Range(0, 1, 1)),
        SavedField<&P::RollOffMinDistance>("RollOffMinDistance", Range(0, 10, 0.5f)),
        SavedField<&P::RollOffMaxDistance>("RollOffMaxDistance", Range(0, 100, 1)),
    }));
    return table;
}

MORVANE_RECORD_TYPE(TileBackGroundParameters, TileBackGround)
const worldfiles::FieldTable<TileBackGroundParameters>& TileBackGroundParameters::Fields()
{
    using P = TileBackGroundParameters;
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        SavedField<&P::BackGroundTemplatesName>("BackGroundTemplatesName"),
        IgnoredField<P>("BackGroundTemplates", Shown()),
    }));
    return table;
}

MORVANE_RECORD_TYPE(TileCameraParameters, TileCamera)
const worldfiles::FieldTable<TileCameraParameters>& TileCameraParameters::Fields()
{
    using P = TileCameraParameters;
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        SavedField<&P::Reset>("Reset", FieldMarkers().Att().Reset().Button()),
        SavedField<&P::PositionX>("PositionX", Range(0, 10, 1)),
        SavedField<&P::PositionY>("PositionY", Range(0, 10, 1)),
        SavedField<&P::PositionZ>("PositionZ", Range(0, 10, 1)),
        SavedField<&P::DirectionX>("DirectionX", Range(-180, 180, 5)),
        SavedField<&P::DirectionY>("DirectionY", Range(-180, 180, 5)),
        SavedField<&P::DirectionZ>("DirectionZ", Range(-180, 180, 5)),
    }));
    return table;
}

// Repeats the default member values from the header, so a changed default has to be changed in
// both places. A record with PositionY 3 goes back to 7. The values are only stored, as a camera
// point drives no scene part.
void TileCameraParameters::DoSetReset()
{
    PositionX = 1.0f;
    PositionY = 7.0f;
    PositionZ = 5.0f;
    DirectionX = 50.0f;
    DirectionY = -180.0f;
    DirectionZ = 0.0f;
}

MORVANE_RECORD_TYPE(TileDecalParameters, TileDecal)
const worldfiles::FieldTable<TileDecalParameters>& TileDecalParameters::Fields()
{
    using P = TileDecalParameters;
    // The mesh is saved along with the settings because in play Init shows it as loaded instead of
    // projecting again. Label(u"DirectionZLabel") and Label(u"ScaleXLabel") refer to ignored
    // entries of this same table.
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("spriteTemplates", Shown()),
        SavedField<&P::mesh>("mesh"),
        SavedField<&P::spriteTemplatesName>("spriteTemplatesName"),
        IgnoredField<P>("decal"),
        SavedField<&P::Vertical>("Vertical", FieldMarkers().Att().Button().Reset()),
        SavedField<&P::Horizontal>("Horizontal", FieldMarkers().Att().Button().Reset()),
        SavedField<&P::DirectionX>("DirectionX", Range(0, 360, 5)),
        SavedField<&P::DirectionY>("DirectionY", Range(0, 360, 5)),
        SavedField<&P::DirectionZ>("DirectionZ", Range(0, 360, 5).Label(u"DirectionZLabel")),
        IgnoredField<P>("DirectionZLabel", Colour(u"orange")),
        SavedField<&P::ScaleX>("ScaleX", Range(0, 5, 0).Label(u"ScaleXLabel").Reset()),
        IgnoredField<P>("ScaleXLabel", Colour(u"orange")),
        SavedField<&P::ScaleZ>("ScaleZ", Range(0, 10, 0).Reset()),
        SavedField<&P::MaxAngle>("MaxAngle", Range(0, 180, 5).Reset()),
    }));
    return table;
}

MORVANE_RECORD_TYPE(TileDirectionalLightParameters, TileDirectionalLight)
const worldfiles::FieldTable<TileDirectionalLightParameters>& TileDirectionalLightParameters::Fields()
{
    using P = TileDirectionalLightParameters;
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("light"),
        SavedField<&P::Enabled>("Enabled", Shown()),
        SavedField<&P::DirectionX>("DirectionX", Range(0, 360, 5)),
        SavedField<&P::DirectionY>("DirectionY", Range(0, 360, 5)),
        SavedField<&P::Intensity>("Intensity", Range(0, 1, 0.05f)),
        SavedField<&P::ColorR>("ColorR", Range(0, 1, 0.1f)),
        SavedField<&P::ColorG>("ColorG", Range(0, 1, 0.1f)),
        SavedField<&P::ColorB>("ColorB", Range(0, 1, 0.1f)),
        SavedField<&P::ShadowsStrength>("ShadowsStrength", Range(0, 1, 0.1f)),
    }));
    return table;
}

// The declaring class is TileHouse, so the runtime type is nested there even when the door belongs
// to another kind of tile.
MORVANE_RECORD_TYPE(TileDoorParameters, TileHouse)
const worldfiles::FieldTable<TileDoorParameters>& TileDoorParameters::Fields()
{
    using P = TileDoorParameters;
    // ShowAt refers to DoorName and DoorNameLabel by string; both are entries below and have to be
    // renamed together with it.
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("door", FieldMarkers().Att().ShowAt(VellShowAt(u"DoorName", u"DoorNameLabel", u"true"))),
        SavedField<&P::DoorName>("DoorName", Colour(u"yellow")),
        IgnoredField<P>("DoorNameLabel", Colour(u"green")),
        SavedField<&P::outPosition>("outPosition"),
        SavedField<&P::DoorInteriorTo>("DoorInteriorTo", Shown()),
        SavedField<&P::DoorSpawnTo>("DoorSpawnTo", Shown()),
    }));
    return table;
}

namespace {
// The light fields both light records share, the spot angle and directions only for the point.
template <class P>
std::vector<worldfiles::Field<P>> LightFields(bool point)
{
    // Being outside the record classes matters for Range(...): within a member function of either
    // light record that name would find the float field Range before the helper.
    std::vector<worldfiles::Field<P>> f {
        IgnoredField<P>("light"),
        IgnoredField<P>("gradientGO"),
        SavedField<&P::Enabled>("Enabled", Shown()),
        SavedField<&P::Range>("Range", Range(0, 5, 0.5f)),
    };
    // The compile-time test drops the body for a record without SpotAngle, which otherwise would
    // not compile. The point flag is a second, run-time condition, and both must hold for the
    // field to be listed.
    if constexpr (requires { &P::SpotAngle; })
        if (point)
            f.push_back(SavedField<&P::SpotAngle>("SpotAngle", Range(0, 170, 5)));
    f.push_back(SavedField<&P::Intensity>("Intensity", Range(0, 10, 1)));
    f.push_back(SavedField<&P::ColorR>("ColorR", Range(0, 1, 0.1f)));
    f.push_back(SavedField<&P::ColorG>("ColorG", Range(0, 1, 0.1f)));
    f.push_back(SavedField<&P::ColorB>("ColorB", Range(0, 1, 0.1f)));
    // With SpotAngle and these two, the point light lists 14 fields, 18 with the base ones; the
    // spot light has none of the three and ends at 11, or 15.
    if constexpr (requires { &P::DirectionX; }) {
        f.push_back(SavedField<&P::DirectionX>("DirectionX", Range(0, 360, 5)));
        f.push_back(SavedField<&P::DirectionY>("DirectionY", Range(0, 360, 5)));
    }
    f.push_back(SavedField<&P::Gradient>("Gradient", Shown()));
    // Cond names the Gradient entry pushed just before, so this string and the one below must
    // follow a rename of that field.
    f.push_back(SavedField<&P::GradientRange>("GradientRange", Range(0, 10, 0.5f).Cond(u"Gradient")));
    f.push_back(SavedField<&P::GradientA>("GradientA", Range(0, 1, 0.1f).Cond(u"Gradient")));
    return f;
}
} // namespace

MORVANE_RECORD_TYPE(TileLightParameters, TileLight)
const worldfiles::FieldTable<TileLightParameters>& TileLightParameters::Fields()
{
    static const worldfiles::FieldTable<TileLightParameters> table(StaticType(), With(LightFields<TileLightParameters>(true)));
    return table;
}

// The name is given by hand because #Self would register "TileSpotLightParameters". The type
// shares its short name with the point light's record, and only the declaring class tells them
// apart, so a search by short name is ambiguous.
MORVANE_RECORD_TYPE_IN(TileSpotLightParameters, TileSpotLight, "TileLightParameters")
const worldfiles::FieldTable<TileSpotLightParameters>& TileSpotLightParameters::Fields()
{
    static const worldfiles::FieldTable<TileSpotLightParameters> table(StaticType(), With(LightFields<TileSpotLightParameters>(false)));
    return table;
}

MORVANE_RECORD_TYPE(TileParticlesParameters, TileParticles)
const worldfiles::FieldTable<TileParticlesParameters>& TileParticlesParameters::Fields()
{
    using P = TileParticlesParameters;
    // As with sounds, the template's name is the saved part, and the instance is made anew from it
    // by Init.
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("ParticlesTemplates", Shown()),
        IgnoredField<P>("particleSystemGO"),
        IgnoredField<P>("particleTransform"),
        SavedField<&P::ParticlesTemplatesName>("ParticlesTemplatesName"),
    }));
    return table;
}

MORVANE_RECORD_TYPE(TileWarpParameters, TileWarp)
const worldfiles::FieldTable<TileWarpParameters>& TileWarpParameters::Fields()
{
    using P = TileWarpParameters;
    // Range(0, 3, 1) gives OutDirection four stops, 0, 1, 2 and 3, though the field is a float.
    // Its Label refers to the ignored OutDirectionLabel entry at the end.
    static const worldfiles::FieldTable<P> table(StaticType(), With<P>({
        IgnoredField<P>("cube"),
        SavedField<&P::ScaleX>("ScaleX", Range(0, 10, 0.5f)),
        IgnoredField<P>("ScaleXLabel", Colour(u"orange")),
        SavedField<&P::ScaleY>("ScaleY", Range(0, 10, 0.5f)),
        SavedField<&P::ScaleZ>("ScaleZ", Range(0, 10, 0).Reset()),
        SavedField<&P::OutPositionX>("OutPositionX", Range(0, 640, 2)),
        SavedField<&P::OutPositionY>("OutPositionY", Range(0, 640, 2)),
        SavedField<&P::OutPositionZ>("OutPositionZ", Range(0, 640, 2)),
        SavedField<&P::OutLevel>("OutLevel", Colour(u"yellow")),
        SavedField<&P::OutDirection>("OutDirection", Range(0, 3, 1).Label(u"OutDirectionLabel")),
        IgnoredField<P>("OutDirectionLabel"),
    }));
    return table;
}

#undef MORVANE_RECORD_TYPE
#undef MORVANE_RECORD_TYPE_IN

} // namespace world
