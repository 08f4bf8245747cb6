#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "baselib/bundles/OrvelPackageNamer.h"
#include "baselib/bundles/ResourcesSystem.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/bundles/BundleFormat.h"
#include "tests/baselib_files/FilesTestSupport.h"

using namespace baselib;
using namespace files_tests;
using Kind = OrvelPackageNamer::OrvelResourceType;

namespace {

std::vector<uint8_t> MakeBundle(std::vector<std::pair<std::string, std::string>> assets)
{
    std::vector<platform::BundleEntry> entries;
    for (auto& [name, kind] : assets)
        entries.push_back({ name, kind, -1, Bytes(name) });
    return platform::BundleFormat::Encode(entries);
}

const lang::TypeInfo& TestType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Tests", .name = name, .baseType = &platform::EngineObject::StaticType() });
}

class BundlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BundleAssetDictionary::ResetForTests();
        ResourcesSystem::ResetForTests();
        BundleCipherSettings::Reset();
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST(OrvelPackageNamer, FileNames)
{
    struct Case {
        std::u16string name;
        int kind;
        std::optional<std::u16string> platform;
        std::u16string out;
    };
    const Case cases[] = {
        { u"base3dassets", 2, std::nullopt, u"base3dassets-android-.staticbundle.txt" },
        { u"Maps/Town", 0, std::nullopt, u"mapstown-android-.assetbundle.txt" },
        { u"Town", 1, u"ios", u"town.levelbundle.txt" },
        { u"a/b/c", 0, std::nullopt, u"abc-android-.assetbundle.txt" },
        { u"Town", 2, u"IOS", u"town-ios-.staticbundle.txt" },
        { u"n", 3, std::nullopt, u"n-android-" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvelPackageNamer::GetFileNameForDownload(c.name, static_cast<Kind>(c.kind), c.platform), c.out) << N(c.name);
    EXPECT_THROW(OrvelPackageNamer::GetFileNameForDownload(std::nullopt, Kind::AssetBundle), lang::ThrownException);
}

TEST(BundleNames, FromPath)
{
    EXPECT_EQ(BundleAssetDictionary::GetBundleNameFromPath(u"levels/base3dassets-android-.staticbundle.txt"), u"base3dassets");
    EXPECT_EQ(BundleAssetDictionary::GetBundleNameFromPath(u"x/levels-android-.assetbundle.txt"), u"levels");
    EXPECT_EQ(BundleAssetDictionary::GetBundleNameFromPath(u"x/a-b-c.txt"), u"a");
    EXPECT_THROW(BundleAssetDictionary::GetBundleNameFromPath(u"x-y/plain.txt"), lang::ThrownException);
}

TEST(BundleFormat, DamagedOrForeignBytesCreateNothing)
{
    auto bytes = MakeBundle({ { "assets/a.txt", "TextAsset" } });
    ASSERT_TRUE(platform::BundleFormat::Decode(bytes));
    std::vector<std::vector<uint8_t>> bad = { {}, Bytes("PK\x03\x04 not a bundle"), std::vector<uint8_t>(bytes.begin(), bytes.end() - 1) };
    bad.push_back(bytes);
    bad.back()[bytes.size() - 2] ^= 0x40;
    platform::LogCapture capture;
    for (const auto& b : bad)
        EXPECT_EQ(platform::AssetBundle::LoadFromMemory(b), nullptr);
    EXPECT_EQ(capture.Texts(platform::LogType::Warning).size(), bad.size());
}

TEST_F(BundlesTest, RegistryAndForcedReloadByContent)
{
    const auto first = MakeBundle({ { "assets/a.mat", "Material" }, { "assets/b.png", "Texture2D" } });
    const auto sameSize = MakeBundle({ { "assets/a.mat", "Material" }, { "assets/c.png", "Texture2D" } });
    ASSERT_EQ(first.size(), sameSize.size());
    const std::u16string path = u"x/pack-android-.assetbundle.txt";

    EXPECT_EQ(BundleAssetDictionary::GetAssetBundleSize(u"pack"), -1);
    EXPECT_FALSE(BundleAssetDictionary::ListAssetBundleContent(u"pack").has_value());
    EXPECT_EQ(BundleAssetDictionary::LoadAssetBundleAtPath(path, false, first), std::optional<std::u16string>(u"pack"));
    const auto bundle = BundleAssetDictionary::GetAssetBundle(u"pack");
    const auto material = bundle->LoadAsset(u"a.mat");
    ASSERT_TRUE(material);

    // Without forcereload a registered name keeps its bundle.
    EXPECT_EQ(BundleAssetDictionary::LoadAssetBundleAtPath(path, false, sameSize), std::optional<std::u16string>(u"pack"));
    EXPECT_EQ(BundleAssetDictionary::GetAssetBundle(u"pack"), bundle);
    // The same bytes again: nothing new.
    EXPECT_EQ(BundleAssetDictionary::LoadAssetBundleAtPath(path, true, first), std::optional<std::u16string>(u"pack"));
    EXPECT_EQ(BundleAssetDictionary::GetAssetBundle(u"pack"), bundle);
    // Other content of the same size is reloaded, and the old bundle's objects are gone.
    EXPECT_EQ(BundleAssetDictionary::LoadAssetBundleAtPath(path, true, sameSize), std::optional<std::u16string>(u"pack"));
    EXPECT_NE(BundleAssetDictionary::GetAssetBundle(u"pack"), bundle);
    EXPECT_TRUE(material->IsDestroyed());
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_EQ(*BundleAssetDictionary::ListAssetBundleContent(u"pack"), (std::vector<std::u16string> { u"assets/a.mat", u"assets/c.png" }));
    EXPECT_EQ(BundleAssetDictionary::GetAssetBundleSize(u"pack"), static_cast<int32_t>(sameSize.size()));
    EXPECT_THROW(BundleAssetDictionary::GetAssetBundle(u"nothere"), lang::ThrownException);
    EXPECT_THROW(BundleAssetDictionary::UnloadAssetBundle(u"nothere"), lang::ThrownException);

    platform::LogCapture capture;
    EXPECT_FALSE(BundleAssetDictionary::LoadAssetBundleAtPath(u"y/junk-android-.assetbundle.txt", false, Bytes("junk")).has_value());
    EXPECT_EQ(capture.Texts(platform::LogType::Log), (std::vector<std::string> { "no asset bundle at=y/junk-android-.assetbundle.txt" }));
    EXPECT_FALSE(BundleAssetDictionary::ContainsAssetBundle(u"junk"));
}

TEST_F(BundlesTest, StaticBundlesAreDecipheredAndAWrongKeyFailsClearly)
{
    const auto plain = MakeBundle({ { "assets/levels/resourcesassetbundle/sky/night.mat", "Material" } });
    const auto enciphered = Cipher::Encrypt(plain, BundleCipherSettings::Key());
    std::vector<std::string> events;
    ResourcesSystem::LoadAssetBundle job(u"base3dassets", enciphered, Kind::StaticBundle, true,
        [&](const std::u16string& name, const lang::Ref<platform::AssetBundle>& b) { events.push_back(N(name) + (b ? " ok" : " none")); });
    platform::LogCapture capture;
    job.Load();
    EXPECT_TRUE(job.loaded);
    EXPECT_EQ(events, (std::vector<std::string> { "base3dassets ok" }));
    EXPECT_EQ(BundleAssetDictionary::GetAssetBundleSize(u"base3dassets"), static_cast<int32_t>(plain.size()));
    EXPECT_EQ(capture.Texts(platform::LogType::Log), (std::vector<std::string> { "AssetBundle=base3dassets loaded" }));
    job.Dispose();
    EXPECT_TRUE(job.bundleBytes.empty());

    // An asset bundle is used as it is: enciphered bytes do not form one.
    EXPECT_FALSE(BundleAssetDictionary::LoadAssetBundleAtPath(u"m-android-.assetbundle.txt", false, enciphered).has_value());
    // Every wrong key fails with a cryptographic error, also those whose padding happens to check out.
    for (uint8_t k = 0; k < 40; ++k) {
        const std::vector<uint8_t> wrong = { k, 1, 2, 3, 4, 5, 6, 7 };
        BundleCipherSettings::SetKey(wrong);
        try {
            BundleAssetDictionary::LoadAssetBundleAtPath(u"l/lev-x.staticbundle.txt", false, enciphered);
            ADD_FAILURE() << "a wrong key deciphered";
        } catch (const lang::ThrownException& e) {
            EXPECT_TRUE(lang::TryCast<lang::CryptographicException>(e.Object()) != nullptr);
        }
    }
    EXPECT_FALSE(BundleAssetDictionary::ContainsAssetBundle(u"lev"));
}

TEST_F(BundlesTest, BothJobConstructorsTraceWhileTheSwitchIsOn)
{
    ResourcesSystem::LoadAssetBundle::debug = true;
    platform::LogCapture capture;
    ResourcesSystem::LoadAssetBundle fromPath(u"pack", u"bundles/pack-android-.assetbundle.txt", Kind::AssetBundle, true, nullptr);
    ResourcesSystem::LoadAssetBundle fromBytes(u"lev", std::vector<uint8_t> { 1, 2 }, Kind::LevelBundle, false, nullptr);
    ResourcesSystem::LoadAssetBundle::debug = false;
    ResourcesSystem::LoadAssetBundle quiet(u"quiet", u"q.txt", Kind::AssetBundle, true, nullptr);
    EXPECT_EQ(capture.Texts(platform::LogType::Log),
        (std::vector<std::string> { "LoadAssetBundle bundlename=pack bundlePath=bundles/pack-android-.assetbundle.txt sync=True",
            "LoadAssetBundle bundlename=lev bundlePath= sync=False" }));
}

TEST_F(BundlesTest, ResourcesSystemLoadsByPathAndType)
{
    const lang::TypeInfo& material = TestType("Material");
    const lang::TypeInfo& sprite = TestType("Sprite");
    EXPECT_EQ(ResourcesSystem::formatedPath(u"Sky/Night", material), u"assets/Levels/resourcesassetbundle/sky/night.mat");
    EXPECT_EQ(ResourcesSystem::formatedPath(u"Decal/A", sprite), u"assets/Levels/resourcesassetbundle/decal/a.asset");
    EXPECT_EQ(ResourcesSystem::formatedPath(u"T", platform::EngineObject::StaticType()), u"assets/Levels/resourcesassetbundle/t.prefab");
    EXPECT_EQ(ResourcesSystem::formatedPath(u"Doc", platform::TextAsset::StaticType()), u"assets/Levels/resourcesassetbundle/doc");

    platform::LogCapture capture;
    EXPECT_EQ(ResourcesSystem::Load(u"Sky/Night", material), nullptr);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "ResourcesSystem.Load levelscontent AssetBundle not loaded, trying to load object=Sky/Night" }));

    const std::string p = "assets/levels/resourcesassetbundle/";
    auto content = platform::AssetBundle::LoadFromMemory(MakeBundle({ { p + "sky/night.mat", "Material" }, { p + "decal/a.asset", "Sprite" }, { p + "decal/b.asset", "Sprite" } }));
    ResourcesSystem::SetLevelscontentAssetBundle(content);
    EXPECT_TRUE(ResourcesSystem::baseBundleLoaded);
    ResourcesSystem::CRYPTEDLEVELBUNDLES = false;
    ResourcesSystem::SetLevelAssetBundle(u"plain", MakeBundle({ { p + "sky/night.mat", "Material" }, { p + "map/only.mat", "Material" } }));
    EXPECT_TRUE(ResourcesSystem::HasLevelAssetBundle(u"plain"));
    // The levels-content bundle wins; the map bundle is asked next.
    EXPECT_EQ(ResourcesSystem::Load(u"Sky/Night", material), content->LoadAsset(u"night.mat"));
    EXPECT_TRUE(ResourcesSystem::Load(u"Map/Only", material));
    EXPECT_EQ(ResourcesSystem::LoadAll(u"Decal", sprite).size(), 2U);
    ResourcesSystem::USELEVELCONTENT = false;
    EXPECT_NE(ResourcesSystem::Load(u"Sky/Night", material), content->LoadAsset(u"night.mat"));
}

TEST_F(BundlesTest, AMapBundleIsMadeOnceAndAFailureIsNotRemembered)
{
    ResourcesSystem::CRYPTEDLEVELBUNDLES = false;
    platform::LogCapture capture;
    ResourcesSystem::SetLevelAssetBundle(u"town", Bytes("junk"));
    EXPECT_FALSE(ResourcesSystem::HasLevelAssetBundle(u"town"));
    EXPECT_EQ(ResourcesSystem::levelAssetBundle(), nullptr);
    ResourcesSystem::SetLevelAssetBundle(u"town", MakeBundle({ { "a.txt", "TextAsset" } }));
    const auto first = ResourcesSystem::levelAssetBundle();
    ASSERT_TRUE(first);
    ResourcesSystem::SetLevelAssetBundle(u"town", MakeBundle({ { "b.txt", "TextAsset" } }));
    EXPECT_EQ(ResourcesSystem::levelAssetBundle(), first);
    ResourcesSystem::SetLevelAssetBundle(u"town", std::nullopt);
    EXPECT_EQ(ResourcesSystem::levelAssetBundle(), first);
}
