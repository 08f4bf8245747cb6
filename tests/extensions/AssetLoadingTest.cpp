// OBJ models with their material libraries and textures through entries 2705 and 2706: the
// texture files are made by ImageMagick and their pixels compared with what it reads back.
#include "tests/extensions/ExtensionsFixture.h"

#include "platform/app/Application.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace extensions_tests {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

std::vector<uint8_t> Bytes(const std::string& text) { return { text.begin(), text.end() }; }

// A file that can't be opened yields an empty vector and no error, so a failed conversion shows up
// later, as a texture or size check that fails.
std::vector<uint8_t> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// One face whose corners pair position n with texture coordinate n, under the material "skin". It
// has no mtllib line, so a test can put its own in front, and a library has to declare "skin" for
// its maps to reach the mesh.
constexpr const char* kTriangleObj = "o tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nusemtl skin\nf 1/1 2/2 3/3\n";

// Gives each test its own streaming and persistent folders on disk, besides the files the fake
// core serves from memory. Models and textures are handed over through m_core; the folders matter
// for libraries that an OBJ names itself.
class AssetLoadingTest : public ScriptExtensionsTest {
protected:
    void SetUp() override
    {
        // The base goes first because it resets the engine, and that reset puts the default
        // streaming path back. Paths set before it would be lost, and the ones saved below would
        // not be the defaults.
        ScriptExtensionsTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folders.
        m_dir = fs::temp_directory_path() / ("i19_assets_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "streaming");
        fs::create_directories(m_dir / "persistent");
        m_streaming = platform::Application::streamingAssetsPath();
        m_persistent = platform::Application::persistentDataPath();
        platform::Application::SetStreamingAssetsPath((m_dir / "streaming").u16string());
        platform::Application::SetPersistentDataPath((m_dir / "persistent").u16string());
    }
    void TearDown() override
    {
        // The application paths are static and outlive the test, so they are put back before the
        // folders they point to are deleted.
        platform::Application::SetStreamingAssetsPath(m_streaming);
        platform::Application::SetPersistentDataPath(m_persistent);
        fs::remove_all(m_dir);
        ScriptExtensionsTest::TearDown();
    }
    Ref<GameObject> Object(int32_t handle) { return lang::TryCast<GameObject>(bindings::ObjectStore::GetObject(handle)); }
    // The loader hangs the mesh on a child of the object it returns, so the renderer is looked up
    // on child 0. A null root or one without children gives null, which lets callers stop at an
    // ASSERT_TRUE instead of dereferencing it.
    static Ref<platform::MeshRenderer> Renderer(const Ref<GameObject>& root)
    {
        return root && root->transform()->childCount() > 0 ? root->transform()->GetChild(0)->gameObject()->GetComponent<platform::MeshRenderer>()
                                                           : nullptr;
    }
    // Calls the entry that takes both names as string handles. The answer is the root object's
    // handle, or 0 when either file is missing.
    int32_t LoadWithMtl(const char* obj, const char* mtl)
    {
        return AT(MorvaneAssetLoadingExtensionMethodLoadObj_objName_mtlNameSystemSystem_String_SystemSystem_String)(NewString(obj), NewString(mtl));
    }

    fs::path m_dir;
    std::u16string m_streaming, m_persistent;
};

TEST_F(AssetLoadingTest, TexturesOfEveryKindDecodeAsImageMagickReadsThem)
{
    struct Case {
        const char* file;     // as the material library names it
        const char* fetched;  // as the native core is asked for it
        const char* convert;  // ImageMagick's output options
        // Largest difference allowed in one channel byte: 0 where the format keeps the pixels
        // exactly, more for JPEG and the DXT block formats, where two decoders may round
        // differently.
        int tolerance;
    };
    // The first two rows name the texture with folders, once with a backslash and once with
    // slashes. The name asked for is the last part alone with its case kept: "dir\Tex.PNG" becomes
    // "Tex.PNG".
    const Case cases[] = {
        { "dir\\Tex.PNG", "Tex.PNG", "-depth 8 png:", 0 },
        { "a/b/t.jpg", "t.jpg", "-quality 95 jpg:", 8 },
        { "t.tga", "t.tga", "tga:", 0 },
        { "t.bmp", "t.bmp", "-alpha off bmp3:", 0 },
        { "t1.dds", "t1.dds", "-define dds:compression=dxt1 -define dds:mipmaps=0 dds:", 4 },
        { "t5.dds", "t5.dds", "-define dds:compression=dxt5 -define dds:mipmaps=0 dds:", 4 },
        { "tn.dds", "tn.dds", "-define dds:compression=none -define dds:mipmaps=0 dds:", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from a fresh engine, core and folder. Tearing down first keeps the
        // calls paired: the framework's own SetUp came before the loop and its TearDown follows
        // the last case.
        TearDown();
        SetUp();
        const fs::path file = m_dir / "tex.bin";
        // The file's extension says nothing about its format, so the prefix that ends the options,
        // such as "png:", picks it, both for writing here and for reading back below.
        Shell("convert -size 8x8 gradient:red-blue " + std::string(c.convert) + file.string());
        // The reference pixels come as bare RGBA bytes on standard output, first row at the top.
        // -auto-orient turns them upright if the file records another orientation.
        const std::string raw = Shell("convert " + std::string(c.convert) + file.string() + " -auto-orient -depth 8 rgba:-");
        // 8 x 8 pixels of 4 bytes make 256. A convert that failed gives less, and stopping here
        // keeps the loop below from indexing past the end of raw.
        ASSERT_EQ(raw.size(), 8u * 8 * 4);
        // Stored under the bare name, so a loader that kept the folder part would not find it and
        // mainTexture() would be null.
        m_core->AddFile(c.fetched, ReadFile(file));
        m_core->AddFile("m.obj", Bytes(kTriangleObj));
        m_core->AddFile("m.mtl", Bytes(std::string("newmtl skin\nmap_Kd ") + c.file + "\n"));
        auto renderer = Renderer(Object(LoadWithMtl("m.obj", "m.mtl")));
        ASSERT_TRUE(renderer);
        ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
        EXPECT_EQ(renderer->sharedMaterials()[0]->GetName(), u"skin");
        auto texture = std::dynamic_pointer_cast<platform::Texture2D>(renderer->sharedMaterials()[0]->mainTexture());
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->width(), 8);
        ASSERT_EQ(texture->height(), 8);
        const std::vector<uint8_t> pixels = texture->GetPixels32();
        // x counts bytes, not pixels: 8 pixels of 4 channels make 32 to a row, hence x / 4 in the
        // message. Row y = 0 of raw is compared with row 7 of the texture, which starts at byte
        // 224. The cast to uint8_t matters where char is signed, as 255 would otherwise read as
        // -1.
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 32; ++x) // the texture keeps its rows from the bottom up
                ASSERT_NEAR(pixels[size_t((7 - y) * 32 + x)], uint8_t(raw[size_t(y * 32 + x)]), c.tolerance) << "at " << x / 4 << "," << y;
        const std::vector<std::string> asked = Asked();
        // A record holds the name in quotes and then its length, so "t.jpg" is looked for as
        // AskFileExists("t.jpg",5).
        EXPECT_NE(std::find(asked.begin(), asked.end(), "AskFileExists(\"" + std::string(c.fetched) + "\"," +
                                                             std::to_string(std::string(c.fetched).size()) + ")"),
                  asked.end());
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(AssetLoadingTest, ModelsMeshesNormalMapsAndRefusals)
{
    // A quad of two triangles over two materials, the second with a normal map.
    const std::string obj = "mtllib other.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\n"
                            "usemtl a\nf 1//1 2//1 3//1\nusemtl b\nf 1//1 3//1 4//1\n";
    m_core->AddFile("quad.obj", Bytes(obj));
    // Material "a" has no map at all and "b" has only a bump map, which is the one that must
    // arrive in the normal map slot.
    m_core->AddFile("quad.mtl", Bytes("newmtl a\nnewmtl b\nmap_Bump n.png\n"));
    const fs::path png = m_dir / "n.png";
    Shell("convert -size 2x1 'xc:rgb(10,20,30)' -depth 8 png:" + png.string());
    m_core->AddFile("n.png", ReadFile(png));
    const Ref<GameObject> root = Object(LoadWithMtl("quad.obj", "quad.mtl"));
    ASSERT_TRUE(root);
    // The root is named after the model file without its extension.
    EXPECT_EQ(root->GetName(), u"quad");
    const Ref<GameObject> child = root->transform()->GetChild(0)->gameObject();
    auto mesh = child->GetComponent<platform::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // The two faces have six corners, but 1//1 and 3//1 occur in both. Equal position and normal
    // pairs share one vertex, which leaves four.
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int32_t> { 0, 1, 2 }));
    // Each material has its own submesh, and both index the shared vertices: corners 1, 3 and 4 of
    // the second face become 0, 2 and 3.
    EXPECT_EQ(mesh->GetIndices(1), (std::vector<int32_t> { 0, 2, 3 }));
    EXPECT_EQ(mesh->normals().at(3).z, 1.0f);
    auto renderer = child->GetComponent<platform::MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->GetName(), u"a");
    auto normal = std::dynamic_pointer_cast<platform::Texture2D>(renderer->sharedMaterials()[1]->GetTexture(platform::Material::kNormalMap));
    ASSERT_TRUE(normal);
    EXPECT_TRUE(normal->isNormalMap());
    // Normal maps are repacked on loading: red moves to alpha, green stays, and red and blue
    // become 255. The source pixel 10, 20, 30 turns into 255, 20, 255, 10, twice for the two
    // pixels, and its blue is dropped.
    EXPECT_EQ(normal->GetPixels32(), (std::vector<uint8_t> { 255, 20, 255, 10, 255, 20, 255, 10 }));
    // The OBJ's own "mtllib other.mtl" was neither fetched nor looked for.
    for (const std::string& name : Asked())
        EXPECT_EQ(name.find("other"), std::string::npos) << name;

    // Missing files give 0 without a report; so does a ".crn" texture and a corrupt image.
    EXPECT_EQ(AT(MorvaneAssetLoadingExtensionMethodLoadObj_objNameSystemSystem_String)(NewString("none.obj")), 0);
    // The model is there but the library the caller named is not, and that alone fails the whole
    // load.
    EXPECT_EQ(LoadWithMtl("quad.obj", "none.mtl"), 0);
    m_core->AddFile("c.mtl", Bytes("newmtl skin\nmap_Kd t.crn\nmap_Bump bad.png\n"));
    m_core->AddFile("t.crn", Bytes("x"));
    // A correct PNG signature with no valid chunk behind it, so a check of the first bytes passes
    // and the decoder itself has to refuse.
    m_core->AddFile("bad.png", Bytes("\x89PNG\r\n\x1a\nbroken"));
    m_core->AddFile("tri.obj", Bytes(kTriangleObj));
    auto plain = Renderer(Object(LoadWithMtl("tri.obj", "c.mtl")));
    // A texture that can't be used does not fail the model: the object and its material exist, and
    // just the texture slots stay null.
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->sharedMaterials()[0]->mainTexture(), nullptr);
    EXPECT_EQ(plain->sharedMaterials()[0]->GetTexture(platform::Material::kNormalMap), nullptr);

    // DDS headers that claim more than the limit, or more blocks than the file holds.
    auto dds = [](uint32_t width, uint32_t height, size_t dataBytes) {
        // The magic word and the header take 128 bytes; the block data after them is all zero,
        // since the sizes alone should decide.
        std::vector<uint8_t> b(128 + dataBytes, 0);
        // Writes the value lowest byte first, as DDS stores it: 20000 is 0x4E20 and becomes 20 4E
        // 00 00.
        auto put = [&](size_t at, uint32_t v) { for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k)); };
        std::memcpy(b.data(), "DDS ", 4);
        put(4, 124);
        put(12, height);
        put(16, width);
        put(76, 32);
        put(80, 0x4);
        std::memcpy(b.data() + 84, "DXT1", 4);
        return b;
    };
    m_core->AddFile("huge.dds", dds(20000, 4, 64));
    // DXT1 packs 4 x 4 pixels into 8 bytes, so 64 x 64 needs 256 blocks or 2048 bytes, and this
    // file holds a single block.
    m_core->AddFile("short.dds", dds(64, 64, 8));
    m_core->AddFile("d.mtl", Bytes("newmtl skin\nmap_Kd huge.dds\nmap_Bump short.dds\n"));
    auto refused = Renderer(Object(LoadWithMtl("tri.obj", "d.mtl")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->sharedMaterials()[0]->mainTexture(), nullptr);
    EXPECT_EQ(refused->sharedMaterials()[0]->GetTexture(platform::Material::kNormalMap), nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AssetLoadingTest, SkinWeightLinesAreLeftOutAndEveryOtherLineIsRead)
{
    // A joint id past the int range, a negative one (which fails the whole file in the loader),
    // and such lines behind blanks or a lone "\r" line end, before the line they end.
    const char* const objs[] = {
        "vw 0 6666666661\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvw 0 -1 0.5\nf 1 2 3\n",
        "v 0 0 0\r\nv 1 0 0\r\n \tvw 0 -1 0.5\r\nv 0 1 0\r\nf 1 2 3",
        "v 0 0 0\rv 1 0 0\rv 0 1 0\rvw\t0 -1 0\rf 1 2 3\r",
    };
    // All four texts must give the same triangle, however the weight line is written and wherever
    // it stands.
    for (const char* obj : objs) {
        SCOPED_TRACE(obj);
        m_core->AddFile("w.obj", Bytes(obj));
        const Ref<GameObject> root = Object(AT(MorvaneAssetLoadingExtensionMethodLoadObj_objNameSystemSystem_String)(NewString("w.obj")));
        ASSERT_TRUE(root);
        ASSERT_EQ(root->transform()->childCount(), 1);
        auto mesh = root->transform()->GetChild(0)->gameObject()->GetComponent<platform::MeshFilter>()->sharedMesh();
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->vertexCount(), 3);
        // These two coordinates show that no neighbouring line was dropped with the weight line
        // and that the vertices kept their order.
        EXPECT_EQ(mesh->vertices()[1].x, 1.0f);
        EXPECT_EQ(mesh->vertices()[2].y, 1.0f);
        // The third text ends without a line end, so its face is read only if the last line counts
        // without one.
        EXPECT_EQ(mesh->GetIndices(0), (std::vector<int32_t> { 0, 1, 2 }));
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AssetLoadingTest, AMaterialLibraryNamedByTheObjIsReadOnlyByItsBareNameInsideTheFolders)
{
    // "../x.mtl" must not reach the file beside the folders; the bare "x.mtl" inside them is read.
    std::ofstream(m_dir / "x.mtl") << "newmtl outside\n";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // load below reads it.
    std::ofstream(m_dir / "persistent" / "x.mtl") << "newmtl inside\n";
    // Seen from either folder, "../x.mtl" would lead to the file in m_dir itself. The one-name
    // entry is used here because it takes the library from the mtllib line.
    m_core->AddFile("up.obj", Bytes(std::string("mtllib ../x.mtl\n") + kTriangleObj));
    auto renderer = Renderer(Object(AT(MorvaneAssetLoadingExtensionMethodLoadObj_objNameSystemSystem_String)(NewString("up.obj"))));
    ASSERT_TRUE(renderer);
    // "usemtl skin" names no material of the library: the object gets the default one; the
    // library that was read is the one inside.
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->GetName(), u"default");

    // This library does declare "skin", so the material's name proves that the file was read, from
    // the streaming folder this time and with "sub/" stripped.
    std::ofstream(m_dir / "streaming" / "y.mtl") << "newmtl skin\n";
    m_core->AddFile("y.obj", Bytes(std::string("mtllib sub/y.mtl\n") + kTriangleObj));
    auto found = Renderer(Object(AT(MorvaneAssetLoadingExtensionMethodLoadObj_objNameSystemSystem_String)(NewString("y.obj"))));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sharedMaterials()[0]->GetName(), u"skin");

    // ".." leaves no file name to look for. The model still loads, with the default material and
    // no report.
    m_core->AddFile("dots.obj", Bytes(std::string("mtllib ..\n") + kTriangleObj));
    auto refused = Renderer(Object(AT(MorvaneAssetLoadingExtensionMethodLoadObj_objNameSystemSystem_String)(NewString("dots.obj"))));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->sharedMaterials()[0]->GetName(), u"default");
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace extensions_tests
