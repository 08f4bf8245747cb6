/*
 * Builds tiles and moves them to and from records: Init resets the number, lets the virtual
 * TypeInit make a default parameter object, then marks the tile initialized. That object must
 * exist before parameters are read or written, because the record key is derived from it. Reading
 * swaps in a new object and runs its Init; writing serialises the current one under the same key.
 * The remaining code registers the runtime types, handles copying and teardown, and gathers
 * renderers, materials and bounds from the scene objects.
 */
#include "world/tiles/Tile.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/scene/ReferenceMap.h"
#include "world/tiles/TileRecordIo.h"

#include <algorithm>

namespace Morvane3D::Tiles {

namespace {

const lang::TypeInfo& DefineTilesClass(const char* name, const lang::TypeInfo& base)
{
    // The descriptor is given the address of the base, so callers pass a type that lives as long
    // as the program, such as another StaticType().
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D.Tiles", .name = name, .baseType = &base });
}

// The renderer of a live object, or null.
lang::Ref<platform::MeshRenderer> RendererOf(const lang::Ref<platform::GameObject>& object)
{
    if (!platform::IsAlive(object))
        return nullptr;
    return object->GetComponent<platform::MeshRenderer>();
}

} // namespace

const lang::TypeInfo& Tile::StaticType()
{
    // The local static defines the type once, on the first call; the base's StaticType() is an
    // argument, so the base is defined first.
    static const lang::TypeInfo& type = DefineTilesClass("Tile", platform::ScriptComponent::StaticType());
    return type;
}

const lang::TypeInfo& TileBaseParameters::StaticType()
{
    static const lang::TypeInfo& type = DefineTilesClass("TileBaseParameters", platform::ScriptComponent::StaticType());
    return type;
}

const lang::TypeInfo& TileBaseParameters::PairType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "", .name = "Pair",
        .declaringType = &StaticType() });
    return type;
}

const lang::TypeInfo& TLink3D::StaticType()
{
    static const lang::TypeInfo& type = DefineTilesClass("TLink3D", platform::ScriptComponent::StaticType());
    return type;
}

const lang::TypeInfo& TLink3D::DirectionType()
{
    // Names and numbers repeat TLink3D_Direction in the header, so a change to one must be made in
    // both.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Enum, .ns = "", .name = "TLink3D_Direction",
        .declaringType = &StaticType(),
        .enumMembers = { { "Up", 0 }, { "Down", 1 }, { "Left", 2 }, { "Right", 3 } } });
    return type;
}

// The list is written by hand, so a new field is not copied until it is added here.
// tileParameters, m_kept and m_keptOf are left out and start null in the copy.
Tile::Tile(const Tile& other)
    : ScriptComponent(other)
    , dummyEditorSceneObject(other.dummyEditorSceneObject)
    , materials(other.materials)
    , editorInternalTileDoNotShowInList(other.editorInternalTileDoNotShowInList)
    , bound(other.bound)
    , isBatchedForPhysic(other.isBatchedForPhysic)
    , isBatchedForGraphics(other.isBatchedForGraphics)
    , tileName(other.tileName)
    , parameters(other.parameters)
    , physicTile(other.physicTile)
    , visualTile(other.visualTile)
    , uniqueID(other.uniqueID)
    , version(other.version)
    , layer(other.layer)
    , tileType(other.tileType)
    , inEditor(other.inEditor)
    , initialized(other.initialized)
    , categoryName(other.categoryName)
{
    // A copied list of materials is a list of its own, holding the same materials.
    if (other.materials)
        materials = lang::MakeRef<lang::List<lang::Ref<platform::Material>>>(other.materials->Items());
}

void Tile::RemapReferences(const platform::ReferenceMap& map)
{
    map.MapInPlace(dummyEditorSceneObject);
    map.MapInPlace(parameters);
    map.MapInPlace(physicTile);
    map.MapInPlace(visualTile);
}

void Tile::EndDestroy()
{
    ScriptComponent::EndDestroy();
    // References into the own tree would keep a destroyed tree alive.
    dummyEditorSceneObject.reset();
    parameters.reset();
    physicTile.reset();
    visualTile.reset();
}

std::vector<lang::Ref<TileParameters>> Tile::GetAllTilesParameters() { return { tileParameters }; }

void Tile::TypeInit(bool inEditor_)
{
    tileType = TileType::TILE;
    tileParameters = lang::MakeRef<TileParameters>();
    tileParameters->Init(inEditor_);
    inEditor = inEditor_;
    // A missing or destroyed physicTile, or one without a renderer, gives null and is passed over,
    // so such a tile still initialises.
    if (auto renderer = RendererOf(physicTile))
        renderer->SetEnabled(false);
}

void Tile::PrepareForEditor() { ShowPhysic(false); }

void Tile::ShowPhysic(bool /*show*/)
{
    // Whatever is asked, the physics mesh stays hidden: every caller passes false.
    if (auto renderer = RendererOf(physicTile))
        renderer->SetEnabled(false);
}

void Tile::Init(bool inEditor_)
{
    uniqueID = 0;
    // Counted even if the number was 0 before, since the counter records writes, not changes.
    ++uniqueIdWrites;
    parameters = GetComponent<TileBaseParameters>();
    try {
        TypeInit(inEditor_);
    } catch (const lang::ThrownException& failure) {
        // A null reference from a template-set part the template left unset is named as such.
        const char* field = MissingTemplateReference();
        // Only a null reference in a kind that names a field is reworded, with the first failure
        // kept as its cause; anything else goes on unchanged.
        if (!field || !std::dynamic_pointer_cast<lang::NullReferenceException>(failure.Object()))
            throw;
        const auto go = gameObject();
        lang::Throw<lang::NullReferenceException>(u"The tile template \"" + (go ? go->GetName() : std::u16string()) + u"\" has a "
                + lang::text::WidenAscii(GetType().FullName()) + u" without its \"" + lang::text::WidenAscii(field) + u"\" field.",
            failure.Object());
    }
    // Reached only when TypeInit succeeded; a failed Init leaves the flag as it was.
    initialized = true;
    StartAnimatorOutOfStep();
}

void Tile::StartAnimatorOutOfStep()
{
    auto animator = GetComponent<platform::Animator>();
    if (!animator)
        return;
    animator->Update(platform::Random::Range(0.0f, 1.0f));
    animator->SetSpeed(platform::Random::Range(0.9f, 1.1f));
}

void Tile::ReadParameters(const worldfiles::JsonNode& json)
{
    // The read finishes before the assignment, so a throw keeps the old object, whose key the read
    // needed. Init then runs on the new object with the flag TypeInit stored.
    tileParameters = ReadPlainRecord(json);
    tileParameters->Init(inEditor);
}

void Tile::ReadParameters(const worldfiles::JsonNode& json, KeptRecord& kept)
{
    // Clears both pointers on a throw too; they point at the caller's objects and must not outlast
    // this call.
    struct Scope {
        Tile& tile;
        ~Scope() { tile.m_kept = nullptr, tile.m_keptOf = nullptr; }
    } scope { *this };
    m_kept = &kept;
    m_keptOf = &json;
    // Virtual, so a kind's own override runs and reaches the kept record only through
    // ReadPlainRecord.
    ReadParameters(json);
}

lang::Ref<TileParameters> Tile::ReadPlainRecord(const worldfiles::JsonNode& json) const
{
    // Nodes are compared by address: an override that passes on a different node, even one with
    // equal content, gets an ordinary read.
    if (!m_kept || m_keptOf != &json)
        return ReadRecord<TileParameters>(json);
    if (!tileParameters)
        lang::Throw<lang::NullReferenceException>();
    std::string key = RecordKey(*tileParameters);
    // The kept record counts only under the same key; if the tile's current object yields another,
    // the JSON is read again and the kept record replaced.
    if (m_kept->record && m_kept->key == key)
        return lang::MakeRef<TileParameters>(*m_kept->record);
    auto read = ReadRecordMember<TileParameters>(json, key);
    // Keeps a separate copy, because the caller runs Init on the returned object and the kept one
    // must stay as read.
    m_kept->record = lang::MakeRef<TileParameters>(*read);
    m_kept->key = std::move(key);
    return read;
}

worldfiles::JsonNode Tile::WriteParameters()
{
    if (!tileParameters)
        lang::Throw<lang::NullReferenceException>();
    // Without HideWithCamera the result is an empty object with no record key in it, so the other
    // parameter values are not written.
    if (!tileParameters->HideWithCamera)
        return worldfiles::JsonNode::Object();
    return WriteRecord();
}

worldfiles::JsonNode Tile::WriteRecord() const
{
    if (!tileParameters)
        lang::Throw<lang::NullReferenceException>();
    auto properties = worldfiles::JsonNode::Object();
    properties.Set(RecordKey(*tileParameters), SerializeRecord(*tileParameters));
    return properties;
}

std::vector<lang::Ref<platform::MeshRenderer>> Tile::GetAllMeshRenderers() const
{
    std::vector<lang::Ref<platform::MeshRenderer>> out;
    auto owner = gameObject();
    if (!owner)
        lang::Throw<lang::NullReferenceException>();
    for (const auto& object : owner->Hierarchy())
        if (object->activeInHierarchy())
            for (auto& renderer : object->GetComponents<platform::MeshRenderer>())
                out.push_back(std::move(renderer));
    return out;
}

std::vector<lang::Ref<platform::Material>> Tile::GetAllMeshFilterMaterials() const
{
    std::vector<lang::Ref<platform::Material>> out;
    for (const auto& renderer : GetAllMeshRenderers())
        for (auto& material : renderer->materials())
            if (material && std::find(out.begin(), out.end(), material) == out.end())
                out.push_back(std::move(material));
    return out;
}

VellBounds Tile::CalculateLocalBounds(const lang::Ref<platform::GameObject>& sceneObject, bool subSceneObjects)
{
    if (!platform::IsAlive(sceneObject))
        lang::Throw<lang::NullReferenceException>();
    platform::Bounds box;
    if (!subSceneObjects) {
        auto renderer = sceneObject->GetComponent<platform::MeshRenderer>();
        // Without a renderer the box has no extents, so the result is a zero-size box, not a
        // failure.
        box = renderer ? renderer->bounds() : platform::Bounds { sceneObject->transform()->position(), {} };
    } else {
        // Grown from the world origin, which therefore stays inside (stored tile-bounds tables
        // were made this way).
        for (const auto& object : sceneObject->Hierarchy())
            for (const auto& renderer : object->GetComponents<platform::MeshRenderer>())
                box.Encapsulate(renderer->bounds());
    }
    // The centre is dropped. A single renderer spanning x 4 to 6 gives -1 to 1 on its own, but
    // with subSceneObjects the box grows from 0 to 6 and gives -3 to 3.
    return VellBounds(-box.extents, box.extents);
}

} // namespace Morvane3D::Tiles
