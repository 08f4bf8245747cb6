// World-to-screen points, the frustum planes, the three frustum tests and the canvas position
// against an independent perspective model written in python3 (standard library only): it
// builds the camera's axes from its rotation quaternion and the frustum planes geometrically
// from the field of view, the aspect and the clip distances.
#include "platform/app/Screen.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/baselib_files/FilesTestSupport.h"
#include "worldfiles/MathUtils2.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using namespace files_tests;
using platform::Vector3;
using worldfiles::MathUtils2;

// Checks camera projection, frustum planes and frustum tests by sending the same inputs through a
// Python script and comparing the numbers. The fixture resets the engine and fixes the screen
// size; its Model() flattens a camera, points and boxes into one argument line, runs the script
// and returns a flat list. The projection test walks that list with one running index: four
// numbers per point, four per plane, one per box. The script, Model() and that test therefore have
// to change together whenever the order changes. The canvas test uses hand-worked positions
// instead, but shares the fixture and so is also skipped without python3.
const char* kModel = R"PY(
import math, sys
v = [float(a) for a in sys.argv[1:]]
px, py, pz, qx, qy, qz, qw, fov, aspect, near, far, W, H = v[:13]
rest = v[13:]
npoints = int(rest[0]); pts = [rest[1 + 3 * i: 4 + 3 * i] for i in range(npoints)]
rest = rest[1 + 3 * npoints:]
nboxes = int(rest[0]); boxes = [rest[1 + 6 * i: 7 + 6 * i] for i in range(nboxes)]
def rot(x, y, z):
    # q * v * q^-1
    ux, uy, uz = qx, qy, qz
    dot = ux * x + uy * y + uz * z
    cx, cy, cz = uy * z - uz * y, uz * x - ux * z, ux * y - uy * x
    s = qw
    return (2 * dot * ux + (s * s - (ux * ux + uy * uy + uz * uz)) * x + 2 * s * cx,
            2 * dot * uy + (s * s - (ux * ux + uy * uy + uz * uz)) * y + 2 * s * cy,
            2 * dot * uz + (s * s - (ux * ux + uy * uy + uz * uz)) * z + 2 * s * cz)
right, up, fwd = rot(1, 0, 0), rot(0, 1, 0), rot(0, 0, 1)
def local(p):
    d = (p[0] - px, p[1] - py, p[2] - pz)
    return tuple(sum(a * b for a, b in zip(d, axis)) for axis in (right, up, fwd))
ty = math.tan(math.radians(fov) / 2); tx = ty * aspect
cam = [((1, 0, tx), 0), ((-1, 0, tx), 0), ((0, 1, ty), 0), ((0, -1, ty), 0), ((0, 0, 1), -near), ((0, 0, -1), far)]
planes = []
for n, d in cam:
    l = math.sqrt(sum(c * c for c in n)); n = [c / l for c in n]; d /= l
    w = [n[0] * right[i] + n[1] * up[i] + n[2] * fwd[i] for i in range(3)]
    planes.append((w, d - (w[0] * px + w[1] * py + w[2] * pz)))
out = []
for p in pts:
    x, y, z = local(p)
    sx = (x / (z * tx) + 1) / 2 * W if z else 0.0
    sy = (y / (z * ty) + 1) / 2 * H if z else 0.0
    inside = all(n[0] * p[0] + n[1] * p[1] + n[2] * p[2] + d >= 0 for n, d in planes)
    out += [sx, sy, z, int(inside)]
for n, d in planes:
    out += n + [d]
for b in boxes:
    c, e = b[:3], b[3:]
    ok = all(sum(n[i] * (c[i] + (e[i] if n[i] >= 0 else -e[i])) for i in range(3)) + d >= 0 for n, d in planes)
    out.append(int(ok))
print(" ".join(repr(float(o)) for o in out))
)PY";

// A unit cube with a filter and a renderer.
lang::Ref<platform::GameObject> Cube()
{
    auto mesh = lang::MakeRef<platform::Mesh>();
    std::vector<Vector3> corners;
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 (binary 101) is (0.5,
    // -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        corners.push_back({ i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f });
    mesh->SetVertices(corners);
    // Only the faces at z = -0.5 (corners 0 to 3) and z = +0.5 (corners 4 to 7) get triangles; the
    // corners alone already span the whole cube.
    mesh->SetTriangles({ 0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5 });
    auto object = platform::GameObject::Create(u"Cube");
    object->AddComponent<platform::MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<platform::MeshRenderer>();
    return object;
}

struct CameraCase {
    Vector3 position, euler;
    // The field of view is vertical and in degrees: the script takes tan(fov / 2) for the height
    // and multiplies by the aspect for the width.
    float fov, nearPlane, farPlane;
    int32_t targetWidth, targetHeight; // 0: the screen
};

class CameraHelpersTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        platform::Engine::ResetForTests();
        // Cameras without a target texture project onto this size, and the canvas test's edge
        // positions are worked out for its 4:3 shape.
        platform::Screen::SetSize(800, 600);
        // Skipping here leaves out the test body, while TearDown still runs and resets the engine.
        if (!HasTool("python3"))
            GTEST_SKIP() << "python3 missing";
    }
    void TearDown() override
    {
        platform::Engine::ResetForTests();
        TempFolderTest::TearDown();
    }
    // Returns the script's numbers in its print order, or an empty list when the script gives no
    // output; the caller has to check the size before indexing.
    std::vector<double> Model(const platform::Camera& camera, const std::vector<Vector3>& points, const std::vector<platform::Bounds>& boxes)
    {
        std::ostringstream args;
        // Nine significant digits carry a float through text without loss, so the script works on
        // the same values as the camera.
        args.precision(9);
        const auto t = camera.transform();
        const auto q = t->rotation();
        // These are the thirteen leading values the script unpacks: position (3), rotation
        // quaternion (4), field of view, aspect, near, far, pixel width and pixel height. The
        // point count follows them.
        args << t->position().x << ' ' << t->position().y << ' ' << t->position().z << ' ' << q.x << ' ' << q.y << ' ' << q.z << ' ' << q.w << ' '
             << camera.fieldOfView() << ' ' << camera.aspect() << ' ' << camera.nearClipPlane() << ' ' << camera.farClipPlane() << ' '
             << camera.pixelWidth() << ' ' << camera.pixelHeight() << ' ' << points.size();
        for (const auto& p : points)
            args << ' ' << p.x << ' ' << p.y << ' ' << p.z;
        // The script slices the rest of the line by the two counts, so each count has to come
        // directly before its own values.
        args << ' ' << boxes.size();
        for (const auto& b : boxes)
            args << ' ' << b.center.x << ' ' << b.center.y << ' ' << b.center.z << ' ' << b.extents.x << ' ' << b.extents.y << ' ' << b.extents.z;
        std::vector<double> out;
        if (auto text = RunPython(Root(), kModel, args.str())) {
            std::istringstream in(*text);
            double v;
            while (in >> v)
                out.push_back(v);
        }
        return out;
    }
};

TEST_F(CameraHelpersTest, ProjectionAndFrustumMatchTheModel)
{
    // The cases go from an unrotated camera to a tilted one, then to a rolled wide-angle one with
    // a 2:1 target texture, so mistakes in axes, roll or aspect cannot cancel out.
    const CameraCase cameras[] = {
        { { 0, 0, 0 }, { 0, 0, 0 }, 60, 0.3f, 1000, 0, 0 },
        { { 5, 2, -10 }, { 15, 30, 0 }, 45, 1, 50, 0, 0 },
        { { -3, 8, 4 }, { 60, -120, 20 }, 90, 0.5f, 20, 512, 256 },
    };
    // For the first camera, (0, 0, -5) lies behind, (3, 0, 0.2) is nearer than the 0.3 near plane,
    // and (6, 3, 0) has depth zero, where the script prints 0 instead of dividing.
    const std::vector<Vector3> points = { { 0, 0, 10 }, { 1, 2, 5 }, { -4, 1, 8 }, { 0, 0, -5 }, { 3, 0, 0.2f }, { 6, 3, 0 }, { -3, 0, 8 }, { 2, -1, 30 } };
    int insideCount = 0, outsideCount = 0;
    for (const auto& c : cameras) {
        auto object = platform::GameObject::Create(u"cam");
        auto camera = object->AddComponent<platform::Camera>();
        object->transform()->SetPosition(c.position);
        object->transform()->SetEulerAngles(c.euler);
        camera->SetFieldOfView(c.fov);
        camera->SetNearClipPlane(c.nearPlane);
        camera->SetFarClipPlane(c.farPlane);
        if (c.targetWidth)
            camera->SetTargetTexture(lang::MakeRef<platform::RenderTexture>(c.targetWidth, c.targetHeight, 16));

        // Boxes around the camera's own view: ahead, behind, across the near plane, off to one side.
        std::vector<lang::Ref<platform::MeshRenderer>> renderers;
        std::vector<platform::Bounds> boxes;
        // Six units lie between the near and far planes of all three cameras, so this box centre
        // is in view each time.
        const Vector3 ahead = object->transform()->position() + object->transform()->forward() * 6.0f;
        for (Vector3 at : { ahead, c.position - object->transform()->forward() * 6.0f, c.position, ahead + object->transform()->right() * 9.0f,
                 ahead + object->transform()->up() * 3.0f }) {
            auto cube = Cube();
            cube->transform()->SetPosition(at);
            // Unequal scales give extents of 1, 0.5 and 1.5, so swapped axes would show up in the
            // box test.
            cube->transform()->SetLocalScale({ 2.0f, 1.0f, 3.0f });
            renderers.push_back(cube->GetComponent<platform::MeshRenderer>());
            // The bounds are read only after the cube is placed and scaled, because the script
            // gets them as world-space boxes.
            boxes.push_back(renderers.back()->bounds());
        }
        const std::vector<double> model = Model(*camera, points, boxes);
        // Stops the test before any indexing when the script failed or printed too little. With 8
        // points, 6 planes of 4 numbers and 5 boxes the size is 32 + 24 + 5 = 61.
        ASSERT_EQ(model.size(), points.size() * 4 + 24 + boxes.size());
        size_t at = 0;
        for (const auto& p : points) {
            const Vector3 s = camera->WorldToScreenPoint(p);
            // Each declarator is a full expression, so the three increments run left to right and
            // match the script's x, y, depth order.
            const double sx = model[at++], sy = model[at++], sz = model[at++];
            const bool inside = model[at++] != 0.0;
            EXPECT_NEAR(s.z, sz, 1e-3);
            // Screen x and y are divided by depth, so they are compared only clearly in front of
            // the camera. The tolerance grows with the value: 0.8 pixels at x = 400, never below
            // 0.002.
            if (sz > 0.05) {
                EXPECT_NEAR(s.x, sx, 2e-3 * std::max(1.0, std::abs(sx))) << p.x << "," << p.y << "," << p.z;
                EXPECT_NEAR(s.y, sy, 2e-3 * std::max(1.0, std::abs(sy))) << p.x << "," << p.y << "," << p.z;
            }
            EXPECT_EQ(MathUtils2::IsInFrustrum(p, *camera), inside) << p.x << "," << p.y << "," << p.z;
            (inside ? insideCount : outsideCount) += 1;
        }
        // The planes have to come in the script's order: left, right, bottom, top, near, far, with
        // normals pointing inwards so that inside means a distance of zero or more.
        const auto planes = platform::GeometryUtility::CalculateFrustumPlanes(*camera);
        for (const auto& plane : planes) {
            EXPECT_NEAR(plane.normal.x, model[at++], 1e-4);
            EXPECT_NEAR(plane.normal.y, model[at++], 1e-4);
            EXPECT_NEAR(plane.normal.z, model[at++], 1e-4);
            EXPECT_NEAR(plane.distance, model[at], 1e-3 * std::max(1.0, std::abs(model[at])));
            // The index moves on separately because the line above uses the same element twice.
            ++at;
        }
        bool all = true;
        int passing = 0;
        for (const auto& renderer : renderers) {
            // The script tests the box corner farthest along each plane's normal, so a box fails
            // only when it lies wholly behind one plane.
            const bool pass = model[at++] != 0.0;
            EXPECT_EQ(MathUtils2::IsInFrustrum(*renderer, *camera), pass);
            all = all && pass;
            passing += pass;
        }
        // Together the two limits make sure every camera sees both answers. With at most four of
        // five boxes passing, the group check below expects false.
        EXPECT_GE(passing, 1);
        EXPECT_LE(passing, 4) << "the boxes behind and to the side fall out";

        // The object form: every active renderer of the tree passes.
        auto group = platform::GameObject::Create(u"group");
        EXPECT_TRUE(MathUtils2::IsInFrustrum(*group, *camera)) << "no renderer";
        for (const auto& renderer : renderers)
            renderer->transform()->SetParent(group->transform());
        EXPECT_EQ(MathUtils2::IsInFrustrum(*group, *camera), all);
        // Switches off the renderers that fail on their own, leaving only passing ones active, so
        // the group's answer has to turn to true.
        for (size_t i = 0; i < renderers.size(); ++i)
            if (!MathUtils2::IsInFrustrum(*renderers[i], *camera))
                renderers[i]->gameObject()->SetActive(false);
        EXPECT_TRUE(MathUtils2::IsInFrustrum(*group, *camera)) << "inactive objects do not count";
        platform::EngineObject::DestroyImmediate(group);
        platform::EngineObject::DestroyImmediate(object);
    }
    // Keeps the point comparison from passing on one answer alone. The first camera by itself
    // gives five points inside and three outside.
    EXPECT_GE(insideCount, 3);
    EXPECT_GE(outsideCount, 3);
}

TEST_F(CameraHelpersTest, PositionOnCanvas)
{
    auto object = platform::GameObject::Create(u"cam");
    auto camera = object->AddComponent<platform::Camera>();
    auto canvasObject = platform::GameObject::Create(u"canvas");
    auto canvas = canvasObject->AddComponent<platform::Canvas>();
    // The canvas is twice the 800 by 600 screen in each direction, so the 300 pixels from the
    // centre to the top edge become 600 canvas units.
    canvasObject->AddComponent<platform::RectTransform>()->SetSizeDelta({ 1600.0f, 1200.0f });
    // The edges assume the camera's default field of view is 60 degrees: 0.5235988 is 30 degrees
    // in radians, so at depth 10 the top edge is at y = 5.77 and the left edge at x = -5.77 * 4 /
    // 3 = -7.70.
    const struct {
        Vector3 world;
        Vector3 canvas;
    } cases[] = {
        { { 0, 0, 10 }, { 0, 0, 0 } }, // the centre of the view is the canvas centre
        { { 0, 10 * std::tan(0.5235988f), 10 }, { 0, 600, 0 } }, // the top edge
        { { -10 * std::tan(0.5235988f) * 800.0f / 600.0f, 0, 10 }, { -800, 0, 0 } }, // the left edge
    };
    for (const auto& c : cases) {
        const Vector3 p = MathUtils2::GetPosition3DToCanvas(c.world, *canvas, *camera, 800, 600);
        EXPECT_NEAR(p.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(p.y, c.canvas.y, 0.05f);
        // Depth is dropped, not scaled: z has to be exactly zero although each point is 10 units
        // away.
        EXPECT_EQ(p.z, 0.0f);
    }
}

} // namespace
