/*
 * Pulls floats that sit slightly off a round value onto it, in two independent ways. The small
 * overloads compare numbers with fixed targets and build up to AdjustTransform, which rewrites a
 * placed object's transform. Adjust works on a mesh in place: it measures the bounds in grid
 * steps, moves vertices lying on the outer faces, then refreshes the data derived from them.
 */
#include "worldfiles/mesh/TileMeshFloatPrecisionAdjust.h"

#include "platform/Log.h"
#include "worldfiles/MathUtils2.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/mesh/MeshText.h"

#include <cmath>

namespace worldfiles {

using platform::Quaternion;
using platform::Vector3;

const lang::TypeInfo& TileMeshFloatPrecisionAdjust::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TileMeshFloatPrecisionAdjust",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

// A weak reference, so Instance does not keep the component alive; a later Awake on another one
// replaces it.
void TileMeshFloatPrecisionAdjust::Awake() { Instance = SelfRef<TileMeshFloatPrecisionAdjust>(); }

float TileMeshFloatPrecisionAdjust::AdjustPosition(float p)
{
    // Targets lie at least 0.5 apart and the tolerance is 0.001, so at most one matches and their
    // order is free: 0.9995 gives 1, 0.52 stays.
    for (float target : { 1.0f, -1.0f, 0.5f, -0.5f, 0.0f })
        if (isEqual(p, target))
            return target;
    return p;
}

Vector3 TileMeshFloatPrecisionAdjust::AdjustPositionOrScale(Vector3 v) { return { AdjustPosition(v.x), AdjustPosition(v.y), AdjustPosition(v.z) }; }

float TileMeshFloatPrecisionAdjust::AdjustAngle(float degrees)
{
    for (float target : { 0.0f, 90.0f, -90.0f, 180.0f, -180.0f })
        if (isEqual(degrees, target))
            return target;
    return degrees;
}

Quaternion TileMeshFloatPrecisionAdjust::AdjustAngle(Quaternion rotation)
{
    const Vector3 e = rotation.EulerAngles();
    return Quaternion::Euler(AdjustAngle(e.x), AdjustAngle(e.y), AdjustAngle(e.z));
}

void TileMeshFloatPrecisionAdjust::AdjustTransform(platform::Transform& transform)
{
    transform.SetRotation(AdjustAngle(transform.rotation()));
    // Read after the world rotation is written, so it starts from the local value that write
    // produced.
    transform.SetLocalRotation(AdjustAngle(transform.localRotation()));
    transform.SetLocalPosition(AdjustPositionOrScale(transform.localPosition()));
}

std::u16string TileMeshFloatPrecisionAdjust::StringVector3(Vector3 v)
{
    return MeshFloatText(v.x) + u"/" + MeshFloatText(v.y) + u"/" + MeshFloatText(v.z);
}

lang::Ref<platform::Mesh> TileMeshFloatPrecisionAdjust::Adjust(const lang::Ref<platform::Mesh>& meshRef)
{
    platform::Mesh& mesh = lang::deref(meshRef);
    const float step = PhysicParameters::baseScaleFromFBXModels * 0.25f;
    const platform::Bounds bounds = mesh.bounds();
    const Vector3 size = bounds.size();
    const Vector3 extents = bounds.extents;
    // Halves go to the even neighbour, as the default rounding mode does.
    const Vector3 q = size / step;
    const Vector3 r { std::nearbyint(q.x), std::nearbyint(q.y), std::nearbyint(q.z) };
    // An axis takes part only when its size is already close to a whole number of steps; with a
    // step of 0.125, size 1 gives q = 8.
    const bool snapX = MathUtils2::isEqual(r.x, q.x);
    const bool snapY = MathUtils2::isEqual(r.y, q.y);
    const bool snapZ = MathUtils2::isEqual(r.z, q.z);
    if (!snapX && !snapY && !snapZ)
        return meshRef;
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) {
        const Vector3 old = v;
        bool matched = false;
        if (snapX) {
            // The comparison is exact, so inner vertices stay put. X and Z expect a mesh centred
            // on 0: step 0.125 and r.x = 8 put the faces at 0.5 and -0.5.
            if (v.x == extents.x) {
                v.x = step * r.x * 0.5f;
                matched = true;
            }
            if (v.x == -extents.x) {
                v.x = step * r.x * -0.5f;
                matched = true;
            }
        }
        if (snapY) {
            if (v.y == 0.0f) {
                v.y = 0.0f;
                matched = true;
            }
            // Y is measured from a base at 0, so the top goes to the full height, without the half
            // factor.
            if (v.y == 2.0f * extents.y) {
                v.y = step * r.y;
                matched = true;
            }
        }
        if (snapZ) {
            if (v.z == extents.z) {
                v.z = step * r.z * 0.5f;
                matched = true;
            }
            if (v.z == -extents.z) {
                v.z = step * r.z * -0.5f;
                matched = true;
            }
        }
        if (matched)
            platform::Debug::Log(u"vertice from " + StringVector3(old) + u" to=" + StringVector3(v));
    }
    // Bounds and normals follow from the vertices, so they are recomputed only after the new
    // positions are stored.
    mesh.SetVertices(vertices);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    platform::Debug::Log(u"----------------------------------");
    return meshRef;
}

} // namespace worldfiles
