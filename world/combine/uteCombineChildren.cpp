/*
 * Merges the meshes below an object into combined child objects and can undo this for the editor's
 * static tiles. Batch picks the vertex budget and starts _Batch, which wraps the coroutine Run.
 * Run first sorts mesh instances into groups by budget and material without yielding, then emits
 * one object per list over several frames, and last clears the leftovers. BatchedObjects links the
 * runs: Run fills it, and the next Run or UnBatch empties it by destroying what it lists.
 */
#include "world/combine/uteCombineChildren.h"

#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/Waits.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/mesh/MeshCombineUtility.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

namespace world {

using platform::GameObject;
using platform::Material;
using platform::MeshFilter;
using platform::MeshRenderer;
using worldfiles::MeshCombineUtility;

const lang::TypeInfo& uteCombineChildren::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "uteCombineChildren",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

namespace {

// One group's table: materials in the order they first came, each with its instances.
using MaterialTable = std::vector<std::pair<lang::Ref<Material>, std::vector<MeshCombineUtility::MeshInstance>>>;

// A linear search over a vector keeps the materials in first-seen order. The returned reference
// holds only until the table grows, so the caller must use it at once.
std::vector<MeshCombineUtility::MeshInstance>& ListFor(MaterialTable& table, const lang::Ref<Material>& material)
{
    for (auto& [key, list] : table)
        if (key == material)
            return list;
    return table.emplace_back(material, std::vector<MeshCombineUtility::MeshInstance> {}).second;
}

// Whether the object is one of `objects` or lies below one of them.
bool IsBelowAny(const GameObject& object, const std::unordered_set<const GameObject*>& objects)
{
    if (objects.empty())
        return false;
    // The walk starts at the object itself and climbs to the root, so a match at any depth is
    // found.
    for (auto t = object.transform(); t; t = t->parent())
        if (auto go = t->gameObject(); go && objects.contains(go.get()))
            return true;
    return false;
}

} // namespace

platform::RoutineHandle uteCombineChildren::Batch(bool AddMeshColliders, bool RemoveLeftOvers, bool isItPatternExport,
    bool isPrepareForLightmapping, baselib::NullableText optimizationLevel)
{
    // Checked before any member is written, so a failed call leaves the settings of the last run
    // in place.
    if (!optimizationLevel)
        lang::Throw<lang::NullReferenceException>(u"Batch needs a quality name (\"low\", \"medium\" or \"high\").");
    generateTriangleStrips = true;
    // With an unknown name on a fresh component optLevel stays 0, and a group then closes after
    // the first usable slot of each mesh that has vertices.
    if (*optimizationLevel == u"low")
        optLevel = LowBudget;
    else if (*optimizationLevel == u"medium")
        optLevel = MediumBudget;
    else if (*optimizationLevel == u"high")
        optLevel = HighBudget;
    (void)isItPatternExport;
    return StartCoroutine(_Batch(AddMeshColliders, RemoveLeftOvers, false, isPrepareForLightmapping));
}

platform::Routine uteCombineChildren::_Batch(bool AddMeshColliders, bool RemoveLeftOvers, bool /*isItPatternExport*/,
    bool /*isPrepareForLightmapping*/, std::optional<std::vector<lang::Ref<platform::Component>>> filters)
{
    // Run is static and takes its arguments by value because a coroutine keeps copies of them in
    // its frame: the component reference and the filter list must last across the yields.
    return Run(SelfRef<uteCombineChildren>(), AddMeshColliders, RemoveLeftOvers, std::move(filters));
}

std::vector<lang::Ref<GameObject>> uteCombineChildren::DestroyBatchedObjects()
{
    // The list is emptied before the objects are destroyed, and handed back because Run must still
    // recognise them while they wait for the end of the frame.
    std::vector<lang::Ref<GameObject>> previous = std::move(BatchedObjects);
    BatchedObjects.clear();
    for (const auto& go : previous)
        platform::EngineObject::Destroy(go);
    return previous;
}

platform::Routine uteCombineChildren::Run(lang::Ref<uteCombineChildren> self, bool AddMeshColliders, bool RemoveLeftOvers,
    std::optional<std::vector<lang::Ref<platform::Component>>> filters)
{
    // The previous run's objects stay in the scene until the frame ends: their filters are not
    // sources of this run.
    std::unordered_set<const GameObject*> previous;
    for (const auto& go : self->DestroyBatchedObjects())
        if (go)
            previous.insert(go.get());

    const lang::Ref<GameObject> owner = self->gameObject();
    if (!owner)
        lang::Throw<lang::NullReferenceException>(u"The combining component has no object.");
    std::vector<lang::Ref<MeshFilter>> sources;
    if (filters) {
        // A component of the wrong type stops the run here, after the previous run's objects have
        // already been given up for destruction.
        for (const auto& c : *filters)
            sources.push_back(lang::cast<MeshFilter>(c));
    } else {
        for (const auto& go : owner->Hierarchy())
            if (go->activeInHierarchy())
                for (auto& f : go->GetComponents<MeshFilter>())
                    sources.push_back(std::move(f));
    }

    const platform::Matrix4x4 toLocal = owner->transform()->worldToLocalMatrix();
    std::vector<MaterialTable> groups(1);
    size_t current = 0;
    int64_t vertexTotal = 0;
    for (const auto& filter : sources) {
        if (!platform::IsAlive(filter))
            continue;
        const lang::Ref<GameObject> go = filter->gameObject();
        if (!go || IsBelowAny(*go, previous))
            continue;
        const lang::Ref<MeshRenderer> renderer = go->GetComponent<MeshRenderer>();
        const lang::Ref<platform::Mesh>& mesh = filter->sharedMesh();
        const bool hasMesh = platform::IsAlive(mesh);
        // Counted once per filter, not per slot, and before the renderer is checked, so a mesh
        // whose renderer is disabled still uses up budget.
        if (hasMesh)
            vertexTotal += mesh->vertexCount();
        if (!renderer || !renderer->enabled() || !hasMesh)
            continue;
        // Brings vertices into the owner's space: with an unrotated, unscaled owner at x = 10, a
        // tile at x = 13 is merged at x = 3.
        const platform::Matrix4x4 matrix = toLocal * go->transform()->localToWorldMatrix();
        const auto& materials = renderer->sharedMaterials();
        for (size_t k = 0; k < materials.size(); ++k) {
            if (!platform::IsAlive(materials[k])) {
                platform::Debug::LogWarning(u"uteCombineChildren: \"" + go->GetName() + u"\" has no material in slot "
                    + lang::text::WidenAscii(std::to_string(k)) + u"; the slot is not combined.");
                continue;
            }
            // Slots beyond the last sub-mesh reuse it: with 2 sub-meshes and 3 materials, slots 0,
            // 1 and 2 take sub-meshes 0, 1 and 1.
            const auto subMesh = std::min(static_cast<int32_t>(k), mesh->subMeshCount() - 1);
            ListFor(groups[current], materials[k]).push_back({ mesh, subMesh, matrix });
            // With a budget of 32000, meshes of 20000 and 15000 vertices share a group, as 35000
            // is noticed only after the second is added. If that mesh has more slots, they go to
            // the new group without adding to its total.
            if (vertexTotal > self->optLevel) {
                groups.emplace_back();
                current = groups.size() - 1;
                vertexTotal = 0;
            }
        }
        // A later run passes over a renderer disabled here, until something enables it again. With
        // RemoveLeftOvers it is left enabled.
        if (!RemoveLeftOvers)
            renderer->SetEnabled(false);
    }

    // A group opened by the very last instance stays empty and emits nothing.
    for (const MaterialTable& group : groups) {
        for (const auto& [material, instances] : group) {
            co_await platform::NextFrame();
            auto combined = GameObject::Create(std::u16string(CombinedObjectName));
            // Listed as soon as it exists, so that a run stopped at a later yield still leaves its
            // objects where the next run or UnBatch finds them.
            self->BatchedObjects.push_back(combined);
            auto t = combined->transform();
            // The merged vertices are already in the owner's space, so the child must sit at
            // identity below it; any other local transform would shift the whole batch.
            t->SetParent(owner->transform(), false);
            t->SetLocalScale(platform::Vector3::One());
            t->SetLocalRotation(platform::Quaternion::Identity());
            t->SetLocalPosition(platform::Vector3::Zero());
            auto filter = combined->AddComponent<MeshFilter>();
            auto renderer = combined->AddComponent<MeshRenderer>();
            combined->SetStatic(true);
            filter->SetSharedMesh(MeshCombineUtility::Combine(instances, self->generateTriangleStrips));
            renderer->SetSharedMaterial(material);
            if (AddMeshColliders) {
                co_await platform::NextFrame();
                // The collider shares the mesh just built for drawing; no second merge is made.
                combined->AddComponent<platform::MeshCollider>()->SetSharedMesh(filter->sharedMesh());
            }
        }
    }

    if (RemoveLeftOvers) {
        const std::vector<lang::Ref<platform::Transform>> children = owner->transform()->Children();
        int32_t counter = 0;
        for (const auto& child : children) {
            auto go = child->gameObject();
            // Objects of the previous run may still be children and can bear the same name;
            // without this test they would take a number in the renaming below.
            if (!go || go->IsDestroyed() || previous.contains(go.get()))
                continue;
            if (go->GetName() != CombinedObjectName) {
                platform::EngineObject::Destroy(go);
                continue;
            }
            go->SetName(std::u16string(LeftOverPrefix) + lang::text::WidenAscii(std::to_string(counter++)));
        }
    }
    co_await platform::NextFrame();
}

void uteCombineChildren::UnBatch()
{
    // Comes before the search for the root, so the combined objects go even when there are no
    // tiles to show again.
    DestroyBatchedObjects();
    const lang::Ref<GameObject> root = GameObject::Find(UnBatchPath);
    if (!root)
        return;
    std::vector<lang::Ref<MeshRenderer>> found;
    for (const auto& go : root->Hierarchy())
        if (go->activeInHierarchy())
            for (auto& r : go->GetComponents<MeshRenderer>())
                found.push_back(std::move(r));
    if (found.empty()) {
        platform::Debug::Log(u"[RuntimeCombiner] No Batch information was found.");
        return;
    }
    for (const auto& renderer : found) {
        auto go = renderer->gameObject();
        if (!go)
            continue;
        // Searching below each renderer's object can reach a nested renderer several times, which
        // still leaves it enabled.
        for (const auto& below : go->Hierarchy())
            if (below->activeInHierarchy())
                for (const auto& r : below->GetComponents<MeshRenderer>())
                    r->SetEnabled(true);
    }
}

} // namespace world
