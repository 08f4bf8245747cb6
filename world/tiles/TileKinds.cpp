/*
 * Gives the tile kinds their runtime type, their parameter record, its JSON reading and writing,
 * and the re-pointing of their references when a tile is copied. For most kinds TypeInit runs the
 * base step, sets tileType and makes a fresh record, and ReadParameters later replaces that record
 * with one read from JSON. The kinds differ mainly in whether the record is bound to the tile
 * before its Init, after it or not at all, and small macros stamp out the repeated patterns.
 * Composite tiles keep four record lists instead, which CompositeTypeInit has to fill before they
 * are read, written or collected.
 */
#include "world/tiles/TileKinds.h"

#include "platform/lights/Light.h"
#include "platform/scene/ReferenceMap.h"
#include "world/cities/CityObjects.h"
#include "world/tiles/TileRecordIo.h"

#include "lang/TextCodec.h"

#include <algorithm>

namespace Morvane3D::Tiles {

namespace {

// Taking the address of Base::StaticType() defines the base type first, so a kind can be asked for
// in any order and its base is there already.
template <class Base>
const lang::TypeInfo& DefineKind(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D.Tiles", .name = name, .baseType = &Base::StaticType() });
}

// A copied list is the copy's own, its references pointed into the copied tree.
template <class T>
void RemapList(RefList<T>& list, const platform::ReferenceMap& map)
{
    // A list that is none stays none, so the copy can still tell it from an empty list.
    if (!list)
        return;
    // The items go into a new list before mapping because the copied tile's field may still share
    // its list with the source tile. Mapping that shared list in place would turn the source's
    // references towards the copy.
    auto copy = lang::MakeRef<lang::List<lang::Ref<T>>>(list->Items());
    map.MapInPlace(copy->Items());
    list = std::move(copy);
}

// A copied list of records holds copies of the records; none stays none.
template <class R>
RefList<R> CopiedRecords(const RefList<R>& list)
{
    if (!list)
        return nullptr;
    auto copy = lang::MakeRef<lang::List<lang::Ref<R>>>();
    // An empty entry is copied as an empty entry, so the records after it keep their positions.
    for (const auto& r : list->Items())
        copy->Add(r ? lang::MakeRef<R>(*r) : nullptr);
    return copy;
}

template <class R>
void CopyRecords(RefList<R>& list)
{
    list = CopiedRecords(list);
}

// The parameter object as the kind's class: null when there is none, InvalidCastException when
// it is of another class.
template <class P>
lang::Ref<P> As(const lang::Ref<TileParameters>& record)
{
    // No record is an ordinary answer here and comes back as null, while a record of the wrong
    // class throws. A caller therefore has to test for null but never gets a record of another
    // class.
    if (!record)
        return nullptr;
    auto typed = std::dynamic_pointer_cast<P>(record);
    if (!typed)
        lang::Throw<lang::InvalidCastException>();
    return typed;
}

template <class P>
lang::Ref<P> Required(const lang::Ref<TileParameters>& record)
{
    if (!record)
        lang::Throw<lang::NullReferenceException>();
    return As<P>(record);
}

} // namespace

// The function-local static runs DefineKind once, on the first call, and later calls return the
// same TypeInfo. #Self turns the C++ class name into the registered name, so renaming a class here
// also renames its runtime type.
#define MORVANE_KIND_TYPE(Self, Base)                                    \
    const lang::TypeInfo& Self::StaticType()                            \
    {                                                                   \
        static const lang::TypeInfo& type = DefineKind<Base>(#Self);     \
        return type;                                                    \
    }

// The second argument is the base that the runtime type reports. TileHouse names TileComposite, so
// its chain runs through the composite.
MORVANE_KIND_TYPE(TileSpawn, Tile)
MORVANE_KIND_TYPE(TileDoor, Tile)
MORVANE_KIND_TYPE(TileLight, Tile)
MORVANE_KIND_TYPE(TileSpotLight, Tile)
MORVANE_KIND_TYPE(TileParticles, Tile)
MORVANE_KIND_TYPE(TileComposite, Tile)
MORVANE_KIND_TYPE(TileHouse, TileComposite)
MORVANE_KIND_TYPE(TileTestSpawn, Tile)
MORVANE_KIND_TYPE(TileDirectionalLight, Tile)
MORVANE_KIND_TYPE(TileAmbientLight, Tile)
MORVANE_KIND_TYPE(TileCamera, Tile)
MORVANE_KIND_TYPE(TileBackGround, Tile)
MORVANE_KIND_TYPE(TileFlower, Tile)
MORVANE_KIND_TYPE(TileTree, Tile)
MORVANE_KIND_TYPE(TileDecal, Tile)
MORVANE_KIND_TYPE(TileWarp, Tile)
MORVANE_KIND_TYPE(TileAmbientSound, Tile)

#undef MORVANE_KIND_TYPE

// --- template references the kinds' initialisation needs ------------------------------------

namespace {
// Returns null when the part is alive and otherwise the field's name, so a null result means that
// nothing is missing. The name is a string literal, and the caller has nothing to free.
const char* UnlessAlive(const lang::Ref<platform::EngineObject>& part, const char* field) { return platform::IsAlive(part) ? nullptr : field; }
} // namespace

// Each of these overrides checks one reference of its kind. The string has to be kept equal to the
// field's name by hand, since nothing ties the two together.
const char* TileDoor::MissingTemplateReference() const { return UnlessAlive(physicTile, "physicTile"); }
const char* TileLight::MissingTemplateReference() const { return UnlessAlive(light, "light"); }
const char* TileSpotLight::MissingTemplateReference() const { return UnlessAlive(light, "light"); }
const char* TileDirectionalLight::MissingTemplateReference() const { return UnlessAlive(light, "light"); }
const char* TileDecal::MissingTemplateReference() const { return UnlessAlive(decal, "decal"); }

// --- spawn and door: init, then bind ---------------------------------------------------------

void TileSpawn::TypeInit(bool inEditor_)
{
    // The base runs first so that the type and record set below are the ones that remain, whatever
    // the base step puts there.
    Tile::TypeInit(inEditor_);
    tileType = TileType::TILESPAWN;
    tileParameters = lang::MakeRef<TileNameParameters>();
    // Here the record is initialised before it is bound, the reverse of the order used by the
    // light, particle, decal, warp and sound kinds below.
    tileParameters->Init(inEditor_);
    BindTilesParameters();
}

void TileSpawn::ReadParameters(const worldfiles::JsonNode& json)
{
    // Reading makes a new record object, so Init and the binding made in TypeInit have to be
    // repeated for it. The flag comes from the tile's own inEditor, because this method gets no
    // argument for it.
    tileParameters = ReadRecord<TileNameParameters>(json);
    tileParameters->Init(inEditor);
    BindTilesParameters();
}

worldfiles::JsonNode TileSpawn::WriteParameters() { return WriteRecord(); }

lang::Ref<TileNameParameters> TileSpawn::GetSpawnParameters() const { return As<TileNameParameters>(tileParameters); }

void TileSpawn::RemapReferences(const platform::ReferenceMap& map)
{
    // The base maps its own references, then the kind maps the ones it declares. A scene reference
    // added to a kind needs a line in its RemapReferences too, or the copied tile goes on pointing
    // at the source's object.
    Tile::RemapReferences(map);
    map.MapInPlace(spawn);
}

void TileDoor::TypeInit(bool inEditor_)
{
    Tile::TypeInit(inEditor_);
    tileType = TileType::TILEDOOR;
    // Doors follow the spawn's order, Init and then bind, both here and in ReadParameters. The two
    // methods have to stay in step, so that a door read from JSON is set up like a new one.
    tileParameters = lang::MakeRef<world::TileDoorParameters>();
    tileParameters->Init(inEditor_);
    BindTilesParameters();
}

void TileDoor::ReadParameters(const worldfiles::JsonNode& json)
{
    tileParameters = ReadRecord<world::TileDoorParameters>(json);
    tileParameters->Init(inEditor);
    BindTilesParameters();
}

worldfiles::JsonNode TileDoor::WriteParameters() { return WriteRecord(); }

lang::Ref<world::TileDoorParameters> TileDoor::GetDoorParameters() const { return As<world::TileDoorParameters>(tileParameters); }

// --- kinds that bind, then init ---------------------------------------------------------------

#define MORVANE_BIND_THEN_INIT(Self, Kind, Record, Bind)                    \
    void Self::TypeInit(bool inEditor_)                                     \
    {                                                                       \
        Tile::TypeInit(inEditor_);                                          \
        tileType = TileType::Kind;                                          \
        tileParameters = lang::MakeRef<Record>();                           \
        Bind();                                                             \
        tileParameters->Init(inEditor_);                                    \
    }                                                                       \
    void Self::ReadParameters(const worldfiles::JsonNode& json)             \
    {                                                                       \
        tileParameters = ReadRecord<Record>(json);                          \
        Bind();                                                             \
        tileParameters->Init(inEditor);                                     \
    }                                                                       \
    worldfiles::JsonNode Self::WriteParameters() { return WriteRecord(); }

// In these kinds the record is bound before Init, so Init already runs on a bound record. The
// arguments are the class, its TileType, its record class and its bind method. TileSpotLight
// shares TILELIGHT with TileLight, so tileType alone can't tell the two apart, while the record
// class and StaticType can.
MORVANE_BIND_THEN_INIT(TileLight, TILELIGHT, world::TileLightParameters, BindTileLightParameters)
MORVANE_BIND_THEN_INIT(TileSpotLight, TILELIGHT, world::TileSpotLightParameters, BindTileLightParameters)
MORVANE_BIND_THEN_INIT(TileParticles, TILEPARTICLES, world::TileParticlesParameters, BindTileParticlesParameters)
MORVANE_BIND_THEN_INIT(TileDirectionalLight, TILEDIRECTIONALLIGHT, world::TileDirectionalLightParameters, BindTileLightParameters)
MORVANE_BIND_THEN_INIT(TileDecal, TILEDECAL, world::TileDecalParameters, BindTileDecalParameters)
MORVANE_BIND_THEN_INIT(TileWarp, TILEWARP, world::TileWarpParameters, BindTileWarpParameters)
MORVANE_BIND_THEN_INIT(TileAmbientSound, TILEAMBIENTSOUND, world::TileAmbientSoundParameters, BindTileAmbientSoundParameters)

#undef MORVANE_BIND_THEN_INIT

void TileLight::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(light);
    // gradientGO is a separate reference from light and is mapped separately. Directional lights
    // map just the light.
    map.MapInPlace(gradientGO);
}

void TileSpotLight::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(light);
    map.MapInPlace(gradientGO);
}

void TileDirectionalLight::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(light);
}

void TileParticles::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(particleTransform);
}

void TileDecal::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(decal);
    map.MapInPlace(dummyMeshRenderer);
}

void TileWarp::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(cube);
}

void TileAmbientSound::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(ambientSoundTransform);
}

// --- kinds that only init ---------------------------------------------------------------------

#define MORVANE_INIT_ONLY(Self, Kind, Record)                               \
    void Self::TypeInit(bool inEditor_)                                     \
    {                                                                       \
        Tile::TypeInit(inEditor_);                                          \
        tileType = TileType::Kind;                                          \
        tileParameters = lang::MakeRef<Record>();                           \
        tileParameters->Init(inEditor_);                                    \
    }                                                                       \
    void Self::ReadParameters(const worldfiles::JsonNode& json)             \
    {                                                                       \
        tileParameters = ReadRecord<Record>(json);                          \
        tileParameters->Init(inEditor);                                     \
    }                                                                       \
    worldfiles::JsonNode Self::WriteParameters() { return WriteRecord(); }

// These kinds have no bind step. Their record is made or read and then initialised, and code that
// needs the values takes them from the record.
MORVANE_INIT_ONLY(TileAmbientLight, TILEAMBIENTLIGHT, world::TileAmbientLightParameters)
MORVANE_INIT_ONLY(TileCamera, TILECAMERA, world::TileCameraParameters)
MORVANE_INIT_ONLY(TileBackGround, TILEBACKGROUND, world::TileBackGroundParameters)

#undef MORVANE_INIT_ONLY

lang::Ref<world::TileCameraParameters> TileCamera::GetTileCameraParameters() const { return As<world::TileCameraParameters>(tileParameters); }

// Null before a record exists, and InvalidCastException if tileParameters holds a record of
// another class.
lang::Ref<world::TileBackGroundParameters> TileBackGround::GetBackGroundParameters() const
{
    return As<world::TileBackGroundParameters>(tileParameters);
}

// --- kinds of the plain record ----------------------------------------------------------------

#define MORVANE_PLAIN_KIND(Self, Kind)                                                      \
    void Self::TypeInit(bool inEditor_)                                                     \
    {                                                                                       \
        Tile::TypeInit(inEditor_);                                                          \
        tileType = TileType::Kind;                                                          \
    }                                                                                       \
    void Self::ReadParameters(const worldfiles::JsonNode& json) { Tile::ReadParameters(json); } \
    worldfiles::JsonNode Self::WriteParameters() { return Tile::WriteParameters(); }

// No record class is named here, since these kinds use whatever record the base Tile sets up and
// leave reading and writing to it. What they add is their tileType and the references they remap.
MORVANE_PLAIN_KIND(TileFlower, TILEFLOWER)
MORVANE_PLAIN_KIND(TileTree, TILETREE)

#undef MORVANE_PLAIN_KIND

void TileFlower::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(flower);
}

void TileTree::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    map.MapInPlace(bole);
    map.MapInPlace(leaves);
}

void TileTestSpawn::TypeInit(bool inEditor_)
{
    Tile::TypeInit(inEditor_);
    tileType = TileType::TILETESTSPAWN;
    // A new plain record on which no Init runs.
    tileParameters = lang::MakeRef<TileParameters>();
}

// The JSON is ignored, so the record made by TypeInit stays in place whatever the world data
// holds.
void TileTestSpawn::ReadParameters(const worldfiles::JsonNode& /*json*/) {}

// Gives an empty object rather than no node, so the caller still gets an object to store.
worldfiles::JsonNode TileTestSpawn::WriteParameters() { return worldfiles::JsonNode::Object(); }

// --- composite and house ----------------------------------------------------------------------

void TileComposite::CompositeTypeInit(bool inEditor_)
{
    // Shared by TileComposite and TileHouse. It sets TILECOMPOSITE, so a kind that wants another
    // tileType has to assign it after this call.
    Tile::TypeInit(inEditor_);
    tileType = TileType::TILECOMPOSITE;
    // The first run saves the lists as the tile was built, and each later run puts them back. If
    // the template has two lights and reading JSON adds a third, the next run starts again from
    // two.
    if (!templateLists) {
        templateLists = TemplateLists { CopiedRecords(tilesNameParameters), CopiedRecords(tileLightsParameters),
            CopiedRecords(tileParticlesParameters), CopiedRecords(tileDoorsParameters) };
    } else {
        // Copies are taken here as well as when saving. Handing out the saved records themselves
        // would let later edits change the template, and the next run would restore the edited
        // values.
        tilesNameParameters = CopiedRecords(templateLists->names);
        tileLightsParameters = CopiedRecords(templateLists->lights);
        tileParticlesParameters = CopiedRecords(templateLists->particles);
        tileDoorsParameters = CopiedRecords(templateLists->doors);
    }
    // Lists that are none become empty after the template was saved, so the saved state keeps its
    // none and each run fills it in again. Reading, writing and GetAllTilesParameters throw on a
    // list that is none and so rely on this step.
    if (!tilesNameParameters)
        tilesNameParameters = lang::MakeRef<lang::List<lang::Ref<TileNameParameters>>>();
    if (!tileLightsParameters)
        tileLightsParameters = lang::MakeRef<lang::List<lang::Ref<world::TileLightParameters>>>();
    if (!tileParticlesParameters)
        tileParticlesParameters = lang::MakeRef<lang::List<lang::Ref<world::TileParticlesParameters>>>();
    if (!tileDoorsParameters)
        tileDoorsParameters = lang::MakeRef<lang::List<lang::Ref<world::TileDoorParameters>>>();
}

void TileComposite::TypeInit(bool inEditor_) { CompositeTypeInit(inEditor_); }

void TileComposite::ReadParameters(const worldfiles::JsonNode& json) { CompositeReadParameters(json); }

worldfiles::JsonNode TileComposite::WriteParameters() { return CompositeWriteParameters(); }

namespace {

// One member of a composite record, converted, waiting to be applied.
struct CompositeMember {
    int list = 0; // 0 names, 1 lights, 2 particles, 3 doors
    int32_t index = 0;
    // Held by the base class. The list number records which class it really is, and Apply's
    // unchecked cast depends on the two agreeing.
    lang::Ref<TileParameters> record;
};

// Decoding is lossy, so a member name with broken UTF-8 still gives a readable message instead of
// a second failure.
std::u16string Quoted(const std::string& name) { return u"\"" + lang::text::DecodeUtf8Lossy(name) + u"\""; }

// The index before the "-" of a member name, as a 32-bit number (blanks around it and a sign
// allowed). A name without "-", an index that is no number, one beyond 32 bits or a negative
// one fails, naming the member.
int32_t CompositeIndex(const std::string& name, size_t dash)
{
    // The view points into name and copies nothing. With dash at the first "-", the text " +7 "
    // from " +7 -TileLightParameters" is trimmed, loses its sign and gives 7.
    std::string_view text = std::string_view(name).substr(0, dash);
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    // One sign at most is taken, and blanks are trimmed just before it. "+ 7" therefore fails at
    // the blank after the sign.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches a name that starts with "-" as well as a lone sign. "-1-TileLightParameters" has its
    // first "-" at position 0, so no text is left and it is reported as not a number.
    if (text.empty())
        lang::Throw<lang::FormatException>(u"The index of the composite record member " + Quoted(name) + u" is not a number.");
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            lang::Throw<lang::FormatException>(u"The index of the composite record member " + Quoted(name) + u" is not a number.");
        value = value * 10 + (c - '0');
        // Testing after every digit stops a long run of digits before the 64-bit value can
        // overflow. The bound lets 2147483648 through, one above INT32_MAX, and the check after
        // the loop turns it down.
        if (value > int64_t(INT32_MAX) + 1)
            lang::Throw<lang::OverflowException>(u"The index of the composite record member " + Quoted(name) + u" is too large.");
    }
    if (negative && value != 0)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"The index of the composite record member " + Quoted(name) + u" is negative.");
    if (value > INT32_MAX)
        lang::Throw<lang::OverflowException>(u"The index of the composite record member " + Quoted(name) + u" is too large.");
    return static_cast<int32_t>(value);
}

// Puts a record at its index when the list reaches that far and otherwise appends it. With two
// records in the list, index 1 replaces the second, while index 6 becomes the third, so gaps in
// the numbering close up and no empty entries are made.
template <class R>
void Apply(lang::List<lang::Ref<R>>& list, int32_t index, const lang::Ref<TileParameters>& record)
{
    // The cast is unchecked. It holds because the list number that picks R was set together with
    // the class the record was read as.
    auto typed = std::static_pointer_cast<R>(record);
    if (index < list.Count())
        list[index] = std::move(typed);
    else
        list.Add(std::move(typed));
}

// Writes the records under the names CompositeReadParameters looks for. The key has to match a
// class name tested there exactly, because a member with an unknown class name is skipped on
// reading without an error.
template <class R>
void WriteList(worldfiles::JsonNode& out, const RefList<R>& list, const char* key)
{
    if (!list)
        lang::Throw<lang::NullReferenceException>();
    int32_t index = 0;
    for (const auto& record : list->Items()) {
        // An empty entry stops the writing instead of being left out, which would shift the
        // numbers of the records after it.
        if (!record)
            lang::Throw<lang::NullReferenceException>();
        // The number restarts at 0 for each list, so two lights and one door give
        // "0-TileLightParameters", "1-TileLightParameters" and "0-TileDoorParameters".
        out.Set(std::to_string(index++) + "-" + key, SerializeRecord(*record));
    }
}

} // namespace

void TileComposite::CompositeReadParameters(const worldfiles::JsonNode& json)
{
    if (!json.IsObject())
        lang::Throw<lang::NullReferenceException>();
    // All four lists have to exist, even if the JSON has members for just one of them, since each
    // list is walked at the end.
    if (!tilesNameParameters || !tileLightsParameters || !tileParticlesParameters || !tileDoorsParameters)
        lang::Throw<lang::NullReferenceException>();
    // Every member is converted before any list changes, so a bad record keeps them all as
    // they were. The object model's own conversion, without the world-data converters.
    static const worldfiles::ConverterList noConverters;
    std::vector<CompositeMember> members;
    for (const std::string& name : json.Keys()) {
        size_t dash = name.find('-');
        if (dash == std::string::npos)
            lang::Throw<lang::IndexOutOfRangeException>(u"The composite record member " + Quoted(name) + u" has no \"-\" between index and class.");
        // The index is checked before the class name, so "4-Other" is skipped further down but
        // "x-Other" makes the whole read fail.
        const int32_t index = CompositeIndex(name, dash);
        // Text after a second "-" is ignored. In "2-TileDoorParameters-old" the dashes are at 1
        // and 20, so 18 characters from position 2 are taken, which is "TileDoorParameters".
        const size_t end = name.find('-', dash + 1);
        const std::string_view className = std::string_view(name).substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
        CompositeMember m;
        m.index = index;
        if (className == "TileNameParameters") {
            m.list = 0;
            m.record = ReadRecordMember<TileNameParameters>(json, name, &noConverters);
        } else if (className == "TileLightParameters") {
            m.list = 1;
            m.record = ReadRecordMember<world::TileLightParameters>(json, name, &noConverters);
        } else if (className == "TileParticlesParameters") {
            m.list = 2;
            m.record = ReadRecordMember<world::TileParticlesParameters>(json, name, &noConverters);
        } else if (className == "TileDoorParameters") {
            m.list = 3;
            m.record = ReadRecordMember<world::TileDoorParameters>(json, name, &noConverters);
        } else {
            // Skipping leaves the member out of members altogether, so no list is touched for it.
            continue; // a class of no list
        }
        members.push_back(std::move(m));
    }
    // Ascending index order within each list: "1-…" read before "0-…" no longer loses one.
    std::stable_sort(members.begin(), members.end(), [](const CompositeMember& a, const CompositeMember& b) { return a.index < b.index; });
    // Records already in a list that no member names stay as they are. A shorter JSON therefore
    // doesn't shorten the list.
    for (const auto& m : members) {
        switch (m.list) {
        case 0: Apply(*tilesNameParameters, m.index, m.record); break;
        case 1: Apply(*tileLightsParameters, m.index, m.record); break;
        case 2: Apply(*tileParticlesParameters, m.index, m.record); break;
        default: Apply(*tileDoorsParameters, m.index, m.record); break;
        }
    }
    // These loops cover whole lists, so records kept from the template are initialised again along
    // with the ones just read. Name records go through InitName, unlike the other three.
    for (const auto& p : tilesNameParameters->Items())
        p->InitName(inEditor);
    // The base Init: the light and particle records are not bound to a scene part here.
    for (const auto& p : tileLightsParameters->Items())
        p->TileParameters::Init(inEditor);
    for (const auto& p : tileParticlesParameters->Items())
        p->TileParameters::Init(inEditor);
    // Door records get the base Init as well. The qualified name bypasses any override in the door
    // record's class.
    for (const auto& p : tileDoorsParameters->Items())
        p->TileParameters::Init(inEditor);
}

// Each list is numbered on its own but all share one object, and the class name in the key keeps
// equal numbers apart.
worldfiles::JsonNode TileComposite::CompositeWriteParameters() const
{
    auto out = worldfiles::JsonNode::Object();
    WriteList(out, tilesNameParameters, "TileNameParameters");
    WriteList(out, tileLightsParameters, "TileLightParameters");
    WriteList(out, tileParticlesParameters, "TileParticlesParameters");
    WriteList(out, tileDoorsParameters, "TileDoorParameters");
    return out;
}

// Collects the records in a fixed order: names, lights, particles, doors. The vector is the
// caller's own, but its entries are the same record objects as in the lists, so changing one
// changes the tile.
std::vector<lang::Ref<TileParameters>> TileComposite::GetAllTilesParameters()
{
    if (!tilesNameParameters || !tileLightsParameters || !tileParticlesParameters || !tileDoorsParameters)
        lang::Throw<lang::NullReferenceException>();
    std::vector<lang::Ref<TileParameters>> all;
    for (const auto& p : tilesNameParameters->Items())
        all.push_back(p);
    for (const auto& p : tileLightsParameters->Items())
        all.push_back(p);
    for (const auto& p : tileParticlesParameters->Items())
        all.push_back(p);
    for (const auto& p : tileDoorsParameters->Items())
        all.push_back(p);
    return all;
}

void TileComposite::RemapReferences(const platform::ReferenceMap& map)
{
    Tile::RemapReferences(map);
    // A copy's template is what it was copied from: its first Init keeps the lists it has now.
    templateLists.reset();
    // The records are duplicated, not just the lists. With shared records, editing a parameter of
    // the copy would also change the source tile.
    CopyRecords(tilesNameParameters);
    CopyRecords(tileLightsParameters);
    CopyRecords(tileParticlesParameters);
    CopyRecords(tileDoorsParameters);
    // Lists of references need no duplicates of what they point to. A new list with mapped entries
    // is enough.
    RemapList(lights, map);
    RemapList(doors, map);
    RemapList(particleTransform, map);
    RemapList(ParticlesTemplates, map);
}

TileHouse::TileHouse() = default;

void TileHouse::TypeInit(bool inEditor_)
{
    CompositeTypeInit(inEditor_);
    // Set after CompositeTypeInit, which would otherwise overwrite it with TILECOMPOSITE.
    tileType = TileType::TILEHOUSE;
    // Binding comes last, when the four lists are sure to exist and hold their restored records.
    BindTilesParameters();
}

void TileHouse::ReadParameters(const worldfiles::JsonNode& json)
{
    CompositeReadParameters(json);
    // Reading can replace records in the lists, so the binding is made again for the ones now
    // there.
    BindTilesParameters();
}

worldfiles::JsonNode TileHouse::WriteParameters() { return CompositeWriteParameters(); }

// The house's own name record is the first of the inherited name list. On reading, the member
// "0-TileNameParameters" fills that place, as the lowest index is applied first and either
// replaces entry 0 or starts an empty list.
lang::Ref<TileNameParameters> TileHouse::GetHouseNameParameters() const
{
    if (!tilesNameParameters)
        lang::Throw<lang::NullReferenceException>();
    return (*tilesNameParameters)[0];
}

void TileHouse::RemapReferences(const platform::ReferenceMap& map)
{
    // The composite step resets the saved template and copies the record lists. What follows
    // handles the house's own references.
    TileComposite::RemapReferences(map);
    map.MapInPlace(house);
    map.MapInPlace(transparencyCollider);
    // Both material lists become the copy's own, so replacing an entry in one house's list leaves
    // the other house's list alone.
    RemapList(originMaterials, map);
    RemapList(transpMaterials, map);
}

} // namespace Morvane3D::Tiles
