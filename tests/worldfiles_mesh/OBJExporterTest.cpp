#include "tests/worldfiles_mesh/MeshTestSupport.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/mesh/OBJExporter.h"

#include <algorithm>
#include <cctype>
#include <set>

using namespace mesh_tests;
using platform::GameObject;
using platform::MeshFilter;
using platform::MeshRenderer;
using worldfiles::OBJExporter;

namespace {

lang::Ref<GameObject> Part(const std::u16string& name, Vector3 position, std::vector<std::u16string> materials)
{
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto mesh = MakeMesh({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } }, { 0, 1, 2 });
    mesh->SetSubMeshCount(2);
    const int32_t second[] = { 2, 1, 3 };
    mesh->SetTriangles(second, 1);
    const Vector3 n[] = { { 0, 0, 1 }, { 0, 0, 1 }, { 0.6f, 0, 0.8f }, { 0, 0, 1 } };
    mesh->SetNormals(n);
    const Vector2 uv[] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    mesh->SetUVs(uv);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    std::vector<lang::Ref<platform::Material>> list;
    for (auto& m : materials)
        list.push_back(lang::MakeRef<platform::Material>(m, u"Vell/Standard"));
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(list);
    return go;
}

} // namespace

TEST_F(MeshTest, ExportedTextReadsBackInAnIndependentReader)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    auto root = Part(u"house", { 10, 0, 0 }, { u"wall", u"roof" });
    auto child = Part(u"door", { 12, 1, 3 }, { u"wood", u"iron" });
    child->transform()->SetParent(root->transform());
    auto before = root->GetComponent<MeshFilter>()->sharedMesh()->GetTriangles();
    platform::LogCapture log;
    root->AddComponent<OBJExporter>()->DoExport(true);
    const fs::path file = User() / "house.obj";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "Exported Mesh: " + User().string() + "/house.obj" });
    EXPECT_EQ(root->transform()->position(), (Vector3 { 10, 0, 0 }));
    EXPECT_EQ(OBJExporter::StartIndex, 0);
    // The mesh is as it was: normals and index lists restored.
    EXPECT_EQ(root->GetComponent<MeshFilter>()->sharedMesh()->GetTriangles(), before);
    EXPECT_EQ(root->GetComponent<MeshFilter>()->sharedMesh()->normals()[2], (Vector3 { 0.6f, 0, 0.8f }));

    const auto bytes = ReadBytes(file);
    const std::string text(bytes.begin(), bytes.end());
    // The header: name, the long date ("Tuesday, December 29, 2026"), the long time
    // ("7:05:09 AM"), the rule, then the first object's block.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; lines.size() < 8 && std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "#house.obj");
    const std::string& date = lines[1];
    EXPECT_TRUE(date.size() > 12 && date[0] == '#' && date.find("day, ") != std::string::npos
        && std::count(date.begin(), date.end(), ',') == 2 && std::isdigit(static_cast<unsigned char>(date.back()))) << date;
    const std::string& time = lines[2];
    EXPECT_TRUE(time[0] == '#' && std::count(time.begin(), time.end(), ':') == 2
        && (time.ends_with(" AM") || time.ends_with(" PM"))) << time;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), (std::vector<std::string> { "#-------", "", "#house", "#-------", "g house" }));

    // Counts, groups, materials, the faces of each mesh, and the first vertex and normal of
    // each mesh (z and normal flips; the root sits at the origin while exporting).
    const auto out = Python(
        "import sys\n"
        "v = []; vn = []; vt = []; faces = []; groups = []; mtl = []\n"
        "for line in open(sys.argv[1]):\n"
        "    p = line.split()\n"
        "    if not p or p[0].startswith('#'): continue\n"
        "    if p[0] == 'v': v.append([float(x) for x in p[1:]])\n"
        "    elif p[0] == 'vn': vn.append([float(x) for x in p[1:]])\n"
        "    elif p[0] == 'vt': vt.append([float(x) for x in p[1:]])\n"
        "    elif p[0] == 'g': groups.append(p[1])\n"
        "    elif p[0] == 'usemtl': mtl.append(p[1])\n"
        "    elif p[0] == 'f':\n"
        "        idx = [c.split('/') for c in p[1:]]\n"
        "        assert all(a == b == c for a, b, c in idx)\n"
        "        faces.append([int(c[0]) for c in idx])\n"
        "print(len(v), len(vn), len(vt), len(faces), len(groups), ' '.join(str(len(m)) for m in mtl))\n"
        "for f in faces: print(*f)\n"
        "print(*v[0]); print(*v[4]); print(*vn[2])\n"
        "print(min(min(f) for f in faces), max(max(f) for f in faces))\n"
        "print(1 if mtl == ['wall', 'roof', 'wood', 'iron'] and groups == ['house', 'door'] else 0)\n"
        "", Quoted(file));
    // 4 + 4 vertices, normals and coordinates, 4 faces, 2 groups, 4 materials.
    const std::vector<double> expected {
        8, 8, 8, 4, 2, 4, 4, 4, 4,
        // Each index list reversed; the door's faces after the house's 4 vertices.
        3, 2, 1, 4, 2, 3, 7, 6, 5, 8, 6, 7,
        // house vertex 0 at the origin; door vertex 0 at (2, 1, 3) in world, z negated.
        0, 0, 0, 2, 1, -3,
        // normal (0.6, 0, 0.8) negated, rotated (identity), then x and y negated: (0.6, 0, -0.8).
        0.6, 0, -0.8,
        1, 8, 1,
    };
    ASSERT_EQ(out.size(), expected.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST_F(MeshTest, ExportFailuresAndUnsafeNames)
{
    // A mesh short of a material for its second sub-mesh: an error line and no file; the
    // object is back at its place and the mesh untouched.
    auto go = Part(u"shed", { 1, 2, 3 }, { u"only" });
    const auto normals = go->GetComponent<MeshFilter>()->sharedMesh()->normals();
    {
        platform::LogCapture log;
        go->AddComponent<OBJExporter>()->DoExport(false);
        const auto errors = log.Texts(platform::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("no material for submesh 1"), std::string::npos) << errors[0];
        EXPECT_TRUE(log.Texts(platform::LogType::Log).empty());
    }
    EXPECT_FALSE(fs::exists(User() / "shed.obj"));
    EXPECT_EQ(go->transform()->position(), (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(go->GetComponent<MeshFilter>()->sharedMesh()->normals(), normals);
    EXPECT_EQ(OBJExporter::StartIndex, 0);

    // Names reduced to one component inside the persistent folder, or refused.
    const struct {
        const char16_t* name;
        const char* file;
    } names[] = { { u"../x", ".._x.obj" }, { u"a/b\\c", "a_b_c.obj" }, { u"..", nullptr }, { u".", nullptr }, { u"", nullptr },
        { u"C:x", nullptr } };
    for (const auto& n : names) {
        auto part = Part(n.name, {}, { u"m1", u"m2" });
        platform::LogCapture log;
        part->AddComponent<OBJExporter>()->DoExport(false);
        if (n.file) {
            EXPECT_TRUE(fs::exists(User() / n.file)) << n.file;
        } else {
            EXPECT_EQ(log.Texts(platform::LogType::Error).size(), 1u);
        }
    }
    EXPECT_FALSE(fs::exists(User().parent_path() / "x.obj"));
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(User()))
        written.insert(e.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string> { ".._x.obj", "a_b_c.obj" }));

    // A filter without a mesh: the error text, and the export goes on.
    auto empty = GameObject::Create(u"empty");
    auto filter = empty->AddComponent<MeshFilter>();
    EXPECT_TRUE(OBJExporter::MeshToString(*filter, *empty->transform()) == u"####Error####");
    EXPECT_TRUE(OBJExporter::processTransform(*empty->transform(), true) == u"#empty\n#-------\ng empty\n####Error####");
}
