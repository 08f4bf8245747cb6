// Static combining: merges the meshes under the component's object into a few combined
// objects, one per material and per vertex budget, so that many small static tiles draw as few
// objects. The combining routine (_Batch) is a resumable routine of the stand-in: Batch starts
// it on the component (one step per frame), while the map builder drives it to its end within
// its own call (Routine::RunToEnd). Each run first destroys the objects of the previous run.
//
// The run collects the mesh filters (the given list, else every filter on the object and its
// active descendants), adds each filter's vertex count to a running total, and, for each
// material slot of an enabled renderer on the filter's object, adds the instance (sub-mesh
// min(slot, count - 1), matrix world-to-local of the component at the start x the filter's
// local-to-world) to the current group's list for that material; a new group opens whenever
// the total exceeds optLevel after an instance (a group may exceed the budget by its last
// mesh: MeshCombineUtility gives large meshes 32-bit indices). The source renderers are then
// disabled unless RemoveLeftOvers. Emitting yields once per (group, material) entry, makes
// a static child "uteTagID_1555" with the combined mesh and the material (a mesh collider
// after one more yield when AddMeshColliders), and at the end, with RemoveLeftOvers, destroys
// every other direct child and renames the combined ones "Batch_0", "Batch_1"... in child
// order; a last yield ends the run. Materials are emitted in the order they first appear in
// a group.
//
// A slot without a material (none, or destroyed) cannot key a group: it is skipped with a
// warning line. Filters on the previous run's objects (destroyed, but still in the scene
// until the frame ends) are not merged again. Main thread only.
#pragma once

#include "baselib/TextRules.h"
#include "platform/render/MeshFilter.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace world {

class uteCombineChildren : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(uteCombineChildren)
    MORVANE_DECLARED_FIELDS(uteCombineChildren, generateTriangleStrips, BatchedObjects, optLevel)
public:
    static constexpr std::u16string_view CombinedObjectName = u"uteTagID_1555";
    static constexpr std::u16string_view LeftOverPrefix = u"Batch_";
    static constexpr std::u16string_view UnBatchPath = u"uteMAP_ALLTILES/uteMAP_STATIC";
    // The vertex budgets of the quality names.
    static constexpr int32_t LowBudget = 32000;
    static constexpr int32_t MediumBudget = 63000;
    static constexpr int32_t HighBudget = 81000;

    bool generateTriangleStrips = true;
    std::vector<lang::Ref<platform::GameObject>> BatchedObjects;
    int32_t optLevel = 0;

    const std::vector<lang::Ref<platform::GameObject>>& GetBatchedObjects() const { return BatchedObjects; }

    // Strips on, optLevel from the quality name ("low", "medium", "high"; another name keeps
    // it), then starts the routine on this component without a filter list. No name raises
    // NullReferenceException before anything changes. isItPatternExport is not used.
    platform::RoutineHandle Batch(bool AddMeshColliders, bool RemoveLeftOvers, bool isItPatternExport, bool isPrepareForLightmapping,
        baselib::NullableText optimizationLevel);
    // The combining routine, not yet started. filters, when given, are the components to
    // merge: one that is not a mesh filter fails the run's first step with
    // InvalidCastException. isItPatternExport and isPrepareForLightmapping have no effect.
    platform::Routine _Batch(bool AddMeshColliders, bool RemoveLeftOvers, bool isItPatternExport, bool isPrepareForLightmapping,
        std::optional<std::vector<lang::Ref<platform::Component>>> filters = std::nullopt);
    // Destroys the combined objects, then enables again every mesh renderer below the renderers
    // found at UnBatchPath (an editor convention; played maps have no such object).
    void UnBatch();

private:
    static platform::Routine Run(lang::Ref<uteCombineChildren> self, bool AddMeshColliders, bool RemoveLeftOvers,
        std::optional<std::vector<lang::Ref<platform::Component>>> filters);
    // Destroys the objects of the last run; answers them.
    std::vector<lang::Ref<platform::GameObject>> DestroyBatchedObjects();
};

} // namespace world
