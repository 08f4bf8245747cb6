/*
 * Ties each listed component type to a function that fills a new component from a template's named
 * fields. RegisterComponentTemplateReaders passes each type and its reader to Register, which
 * enters both in the platform's registries. When a reader runs, it mostly offers the component's
 * present value as the fallback, so a template need only name what differs. Lists of numbers go
 * through shared helpers that check their shape before building vectors or indices.
 */
#include "worldfiles/ComponentTemplateReaders.h"

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/widgets/Text.h"
#include "worldfiles/decal/Decal.h"
#include "worldfiles/graphics/AnimatedTexture.h"
#include "worldfiles/graphics/CameraFacingBillboard.h"
#include "worldfiles/graphics/FPSDisplay.h"
#include "worldfiles/graphics/MousePositionOnPointerEvent.h"
#include "worldfiles/graphics/MousePositionRttConvert.h"
#include "worldfiles/mesh/MeshSplit.h"
#include "worldfiles/mesh/OBJExporter.h"
#include "worldfiles/mesh/SimpleMeshSubdivide.h"
#include "worldfiles/mesh/TileMeshFloatPrecisionAdjust.h"

#include <cmath>
#include <functional>

namespace worldfiles {

using platform::TemplateFields;

namespace {

// Registers T once under its full type name. A type with nothing to read passes no reader, and the
// null function is handed on as it is.
template <class T>
void Register(std::function<void(T&, const TemplateFields&)> reader = nullptr)
{
    // Tested before either registration, so a second call changes nothing and a reader set earlier
    // is not replaced.
    if (platform::TemplateReaders::IsRegistered(T::StaticType().FullName()))
        return;
    platform::ComponentTypes::Register<T>();
    platform::TemplateReaders::Register<T>(std::move(reader));
}

// A flat list of numbers taken `width` at a time: [x, y, z, x, y, z, ...].
std::vector<float> Tuples(const TemplateFields& f, std::string_view key, size_t width, const char* what)
{
    // The remainder test catches a torn last tuple: 7 numbers at width 3 leave 1 over and fail,
    // while 6 make two tuples. An empty list passes with remainder 0.
    std::vector<float> numbers = f.GetFloats(key);
    if (numbers.size() % width != 0)
        f.Fail(key, what);
    return numbers;
}

// Vectors of `Width` floats each (Vector2 or Vector3), built from their components in order.
template <size_t Width, class V>
std::vector<V> Vectors(const TemplateFields& f, std::string_view key, std::vector<V> fallback, const char* what)
{
    // An absent key keeps the fallback, but a key that is present with an empty list replaces it
    // with no vectors.
    if (!f.Has(key))
        return fallback;
    const auto n = Tuples(f, key, Width, what);
    std::vector<V> out;
    // Steps by whole tuples, and Tuples has checked the length, so n[i + Width - 1] stays in
    // range. With Width 2, [0, 1, 0.5, 1] gives (0, 1) and (0.5, 1).
    for (size_t i = 0; i < n.size(); i += Width) {
        if constexpr (Width == 3)
            out.push_back({ n[i], n[i + 1], n[i + 2] });
        else
            out.push_back({ n[i], n[i + 1] });
    }
    return out;
}

// Reads indices that arrive as floats, turning each into an int32_t only after it is known to be
// whole and in range. NaN is caught as well, because it is unequal to its own truncation. An
// absent key returns the fallback.
std::vector<int32_t> Indices(const TemplateFields& f, std::string_view key, std::vector<int32_t> fallback)
{
    if (!f.Has(key))
        return fallback;
    std::vector<int32_t> out;
    for (float v : f.GetFloats(key)) {
        // Exact integers only: floats hold every index below 2^24.
        if (v != std::trunc(v) || v < 0.0f || v > 16777216.0f)
            f.Fail(key, "holds something that is not a vertex index");
        out.push_back(static_cast<int32_t>(v));
    }
    return out;
}

// Each plain value is read with the field's current value as fallback, so the defaults set by the
// component's own construction survive when the template leaves a key out.
void ReadAnimatedTexture(AnimatedTexture& a, const TemplateFields& f)
{
    a.numberOfHorizontalTilesInTexture = f.GetInt("numberOfHorizontalTilesInTexture", a.numberOfHorizontalTilesInTexture);
    a.numberOfVerticalTilesInTexture = f.GetInt("numberOfVerticalTilesInTexture", a.numberOfVerticalTilesInTexture);
    a.firstTileOffset = f.GetInt("firstTileOffset", a.firstTileOffset);
    a.lastTileOffset = f.GetInt("lastTileOffset", a.lastTileOffset);
    a.timeForTileSwitchInMs = f.GetInt("timeForTileSwitchInMs", a.timeForTileSwitchInMs);
    a._size = f.GetVector2("_size", a._size);
    a.textureparams = f.GetString("textureparams", a.textureparams);
    // A component reference is looked up without a fallback, so whatever the lookup returns
    // replaces the field.
    a.meshRenderer = f.GetComponent<platform::MeshRenderer>("meshRenderer");
    a.parametersOk = f.GetBool("parametersOk", a.parametersOk);
    a.alreadyInitialized = f.GetBool("alreadyInitialized", a.alreadyInitialized);
}

void ReadFPSDisplay(FPSDisplay& d, const TemplateFields& f)
{
    d.updateInterval = f.GetFloat("updateInterval", d.updateInterval);
    d.accum = f.GetFloat("accum", d.accum);
    d.frames = f.GetInt("frames", d.frames);
    d.timeleft = f.GetFloat("timeleft", d.timeleft);
    d.text = f.GetComponent<platform::Text>("text");
}

// Combines plain values, references and mesh lists. The lists are only checked for their own shape
// here: nothing compares baseTriangles with the number of baseVerticles.
void ReadMeshSplit(MeshSplit& m, const TemplateFields& f)
{
    m.baseMesh = f.GetAsset<platform::Mesh>("baseMesh");
    m.baseRenderer = f.GetComponent<platform::MeshRenderer>("baseRenderer");
    m.size = f.GetFloat("size", m.size);
    // The axis is read as a plain integer and range-checked before the cast, so a number such as 2
    // is reported instead of becoming an enum value with no meaning.
    const int32_t axis = f.GetInt("secondaryAxis", static_cast<int32_t>(m.secondaryAxis));
    if (axis != 0 && axis != 1)
        f.Fail("secondaryAxis", "is not 0 (y) or 1 (z)");
    m.secondaryAxis = static_cast<MeshSplit::Axis>(axis);
    m.renderLayerIndex = f.GetInt("renderLayerIndex", m.renderLayerIndex);
    m.renderLayerName = f.GetString("renderLayerName", m.renderLayerName);
    m.useSortingLayerFromThisMesh = f.GetBool("useSortingLayerFromThisMesh", m.useSortingLayerFromThisMesh);
    // The current list is passed by value as the fallback and assigned back when the key is
    // absent, which leaves the field as it was.
    m.baseVerticles = Vectors<3>(f, "baseVerticles", m.baseVerticles, "is not a list of x, y, z numbers");
    m.baseTriangles = Indices(f, "baseTriangles", m.baseTriangles);
    m.baseUvs = Vectors<2>(f, "baseUvs", m.baseUvs, "is not a list of u, v numbers");
    m.meshSubdivideCount = f.GetInt("meshSubdivideCount", m.meshSubdivideCount);
    // GetObjects is given no fallback, so the key is tested first to keep the present list when
    // the template has none. The key is spelled like the field and must match it in templates.
    if (f.Has("childen"))
        m.childen = f.GetObjects("childen");
}

} // namespace

void RegisterComponentTemplateReaders()
{
    Register<Decal>([](Decal& d, const TemplateFields& f) {
        d.material = f.GetAsset<platform::Material>("material");
        d.sprite = f.GetAsset<platform::Sprite>("sprite");
        d.maxAngle = f.GetFloat("maxAngle", d.maxAngle);
        d.pushDistance = f.GetFloat("pushDistance", d.pushDistance);
        d.affectedLayers = f.GetInt("affectedLayers", d.affectedLayers);
        // The two scales, unlike the angle and distance above, are read without offering the
        // component's current value.
        d.scaleX = f.GetFloat("scaleX");
        d.scaleZ = f.GetFloat("scaleZ");
    });
    // Its camera is the level camera, set by the light's bind.
    Register<CameraFacingBillboard>();
    // Readers with more fields are named functions and the short ones are lambdas; Register takes
    // both through the same std::function parameter.
    Register<AnimatedTexture>(&ReadAnimatedTexture);
    Register<FPSDisplay>(&ReadFPSDisplay);
    Register<MeshSplit>(&ReadMeshSplit);
    Register<MousePositionOnPointerEvent>([](MousePositionOnPointerEvent& p, const TemplateFields& f) {
        p.mouseOnIt = f.GetBool("mouseOnIt", p.mouseOnIt);
    });
    // No fields of their own: their state is static.
    Register<SimpleMeshSubdivide>();
    Register<TileMeshFloatPrecisionAdjust>();
    Register<OBJExporter>();
    Register<MousePositionRttConvert>();
}

} // namespace worldfiles
