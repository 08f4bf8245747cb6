// The asset-bundle entries 9847-9852 over bundles packed by tools/bundlepack and served by the
// fake core's file service, and the AssetsTool rules behind them.
#include "tests/hostweb/HostWebFixture.h"

#include "baselib/bundles/Cipher.h"
#include "platform/bundles/BundleAsset.h"

namespace hostweb::tests {
namespace {

class BundleBridgeTest : public HostWebFixture {
protected:
    void LoadBundle(const std::string& path) { ENTRY(MorvaneUAssetManagementMethodLoadBundle_assetbundlePathSystemSystem_String)(Text(path)); }
    std::u16string List(const std::string& bundle, std::optional<std::string> pattern)
    {
        return TextOf(ENTRY(MorvaneUAssetManagementMethodListAssetBundleContent_bundlename_patternSystemSystem_String_SystemSystem_String)(
            Text(bundle), pattern ? Text(*pattern) : 0));
    }
    int32_t Loaded(const std::string& bundle) { return ENTRY(MorvaneUAssetManagementMethodAssetBundleLoaded_bundlenameSystemSystem_String)(Text(bundle)); }
    int32_t Contains(const std::string& bundle, const std::string& asset)
    {
        return ENTRY(MorvaneUAssetManagementMethodAssetBundleContains_bundlename_assetNameSystemSystem_String_SystemSystem_String)(Text(bundle), Text(asset));
    }
    int32_t Load(const std::string& bundle, const std::string& asset)
    {
        return ENTRY(MorvaneUAssetBundleLoadBridgeMethodLoad_assebundleName_objectNameSystemSystem_String_SystemSystem_String)(Text(bundle), Text(asset));
    }
    // The names the fake core was asked for by AskFileExists since the test began.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> names;
        for (int32_t i : CallsOf("AskFileExists"))
            names.push_back(m_core->CallText(i));
        return names;
    }
};

TEST_F(BundleBridgeTest, ContentListsFollowThePatternAndTheRegistry)
{
    AddCoreFile("pics-android-.assetbundle.txt", Pack({ { "a.mat", "m" }, { "b.png", "p" }, { "c.mat", "n" } }));
    AddCoreFile("void-android-.assetbundle.txt", Pack({}));
    LoadBundle("bundles/pics-android-.assetbundle.txt");
    LoadBundle("void-android-.assetbundle.txt");
    const struct {
        std::optional<std::string> pattern;
        std::u16string listed;
    } cases[] = {
        { ".mat", u"a.mat,c.mat" }, { std::nullopt, u"a.mat,b.png,c.mat" }, { "", u"a.mat,b.png,c.mat" }, { ".wav", u"" }, { ".MAT", u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(List("pics", c.pattern), c.listed) << c.pattern.value_or("<null>");
    EXPECT_EQ(List("nothere", ".mat"), u" no package namednothere");
    EXPECT_EQ(List("void", std::nullopt), u" emptypackagevoid");
    EXPECT_EQ(Loaded("pics"), 1);
    EXPECT_EQ(Loaded("void"), 1);
    EXPECT_EQ(Loaded("nothere"), 0);
    EXPECT_EQ(Contains("pics", "b.png"), 1);
    EXPECT_EQ(Contains("pics", "B"), 1); // the stand-in's own test: any case, extension optional
    EXPECT_EQ(Contains("pics", "d.png"), 0);
    EXPECT_EQ(Contains("nothere", "a.mat"), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
    // A null bundle name is refused by the registry.
    EXPECT_EQ(ENTRY(MorvaneUAssetManagementMethodAssetBundleLoaded_bundlenameSystemSystem_String)(0), 0);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedException:System.ArgumentNullException" }));
}

TEST_F(BundleBridgeTest, SceneTextIsPreOrderWithAnEmptyLineAfterEachRoot)
{
    using platform::GameObject;
    auto a = GameObject::Create(u"A");
    GameObject::Create(u"B")->transform()->SetParent(a->transform());
    auto c = GameObject::Create(u"C");
    c->transform()->SetParent(a->transform());
    GameObject::Create(u"D")->transform()->SetParent(c->transform());
    GameObject::Create(u"E");
    const std::u16string text = TextOf(ENTRY(MorvaneUAssetManagementMethodListSceneTransform)());
    // The start scene's own roots come first; the host object is kept across loads, outside it.
    EXPECT_EQ(text, u"CanvasLoadingScreen\n--Image\n--Spinner\n\nStreamingAssets\n\nA\n--B\n--C\n----D\n\nE\n\n");
}

TEST_F(BundleBridgeTest, MissingAssetsAnswerMinusOneWithTheirLinesOnce)
{
    AddCoreFile("things-android-.assetbundle.txt", Pack({ { "hello.txt", "hi" } }));
    LoadBundle("things-android-.assetbundle.txt");
    platform::LogCapture capture;
    EXPECT_EQ(Load("things", "absent"), -1);
    EXPECT_EQ(Load("nobundle", "hello"), -1);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> {
                                   "LoadTemplate DOESNT EXISTS IN bundlename=things name=absent obj= finalName=absent",
                                   "Load assebundleName=things objectName=absent NOT FOUND",
                                   "bundlename=nobundle doesnt exist",
                                   "Load assebundleName=nobundle objectName=hello NOT FOUND",
                               }));
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(BundleBridgeTest, AMixedCaseNameLoadsTheLowerCaseAssetUnderTheAskedName)
{
    AddCoreFile("things-android-.assetbundle.txt", Pack({ { "hello.txt", "hi" } }));
    LoadBundle("things-android-.assetbundle.txt");
    const int32_t handle = Load("things", "HeLLo");
    ASSERT_GT(handle, 0);
    auto asset = lang::TryCast<platform::TextAsset>(bindings::ObjectStore::GetObject(handle));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetName(), u"HeLLo");
    EXPECT_EQ(N(asset->text()), "hi");
    // The same asset object again, under the handle the native core holds, keeping the name.
    EXPECT_EQ(Load("things", "hello.txt"), handle);
    EXPECT_EQ(asset->GetName(), u"hello.txt");
}

TEST_F(BundleBridgeTest, ALoadIsKeptForTheSameBytesAndReplacedForOthers)
{
    const auto first = Pack({ { "one.txt", "1" } });
    AddCoreFile("kit-android-.assetbundle.txt", first);
    platform::LogCapture capture;
    LoadBundle("kit-android-.assetbundle.txt");
    const int32_t handle = Load("kit", "one");
    auto asset = lang::TryCast<platform::EngineObject>(bindings::ObjectStore::GetObject(handle));
    LoadBundle("kit-android-.assetbundle.txt");
    const auto once = capture.Texts();
    EXPECT_EQ(std::count(once.begin(), once.end(), "AssetBundle=kit loaded"), 1);
    EXPECT_FALSE(asset->IsDestroyed());

    AddCoreFile("kit-android-.assetbundle.txt", Pack({ { "one.txt", "1" }, { "two.txt", "22" } }));
    LoadBundle("kit-android-.assetbundle.txt");
    const auto texts = capture.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AssetBundle=kit loaded"), 2);
    EXPECT_TRUE(asset->IsDestroyed()); // unloaded with the bundle it came from
    EXPECT_EQ(List("kit", std::nullopt), u"one.txt,two.txt");
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

// A bundle of the same name and size but other bytes is loaded again (the registry keeps a
// digest): the same size is no proof of the same bundle.
TEST_F(BundleBridgeTest, NewBytesOfTheSameSizeAreLoadedAgainThroughEntry9849)
{
    const auto first = Pack({ { "one.txt", "1" } });
    const auto second = Pack({ { "one.txt", "2" } });
    ASSERT_EQ(first.size(), second.size());
    ASSERT_NE(first, second);
    auto text = [&] {
        auto asset = lang::TryCast<platform::TextAsset>(bindings::ObjectStore::GetObject(Load("same", "one")));
        return asset ? N(asset->text()) : std::string("<none>");
    };
    platform::LogCapture capture;
    AddCoreFile("same-android-.assetbundle.txt", first);
    LoadBundle("same-android-.assetbundle.txt");
    EXPECT_EQ(text(), "1");
    AddCoreFile("same-android-.assetbundle.txt", second);
    LoadBundle("same-android-.assetbundle.txt");
    EXPECT_EQ(text(), "2");
    const auto texts = capture.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AssetBundle=same loaded"), 2);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(BundleBridgeTest, AStaticBundleUnderAFolderIsAskedForByItsFileNameAndDeciphered)
{
    const auto enciphered = Pack({ { "sky.mat", "blue" } }, true);
    AddCoreFile("stat-android-.staticbundle.txt", enciphered);
    LoadBundle("levels/sub/stat-android-.staticbundle.txt");
    EXPECT_EQ(Asked(), (std::vector<std::string> { "AskFileExists(\"stat-android-.staticbundle.txt\",30)" }));
    EXPECT_EQ(List("stat", std::nullopt), u"sky.mat");
    // Cross-check: the packer enciphered exactly the plain bundle it would write without --encrypt.
    EXPECT_EQ(baselib::Cipher::Decrypt(std::span<const uint8_t>(enciphered), baselib::BundleCipherSettings::Key()), Pack({ { "sky.mat", "blue" } }));
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(BundleBridgeTest, BadInputRegistersNothingOrTheNameWithoutABundle)
{
    AddCoreFile("nodash.assetbundle.txt", Pack({ { "a.txt", "a" } }));
    AddCoreFile("junk-android-.staticbundle.txt", std::vector<uint8_t>(64, 7));
    AddCoreFile("odd-android-.assetbundle.txt", std::vector<uint8_t> { 'n', 'o', 't', ' ', 'a', ' ', 'b', 'u', 'n', 'd', 'l', 'e' });
    LoadBundle("nodash.assetbundle.txt");
    LoadBundle("missing-android-.assetbundle.txt");
    LoadBundle("junk-android-.staticbundle.txt");
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> {
                                    "_SetManagedException:System.ArgumentOutOfRangeException",
                                    "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                                    "_SetManagedException:System.Security.Cryptography.CryptographicException",
                                }));
    // The file was asked for before the name was refused.
    EXPECT_EQ(Asked().front(), "AskFileExists(\"nodash.assetbundle.txt\",22)");
    EXPECT_EQ(Loaded("nodash"), 0);
    EXPECT_EQ(Loaded("missing"), 0);
    EXPECT_EQ(Loaded("junk"), 0);

    const int32_t from = m_core->CallCount();
    platform::LogCapture capture;
    LoadBundle("odd-android-.assetbundle.txt");
    const auto lines = capture.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "no asset bundle at=odd-android-.assetbundle.txt"), lines.end());
    EXPECT_EQ(Reports(from), std::vector<std::string> {});
    EXPECT_EQ(Loaded("odd"), 1);
    EXPECT_EQ(Contains("odd", "a"), 0);
    EXPECT_EQ(Load("odd", "a"), 0);
    EXPECT_EQ(List("odd", std::nullopt), u"<not a string>");
    EXPECT_EQ(Reports(from), (std::vector<std::string> {
                                 "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                                 "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                                 "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                             }));
}

TEST_F(BundleBridgeTest, TypedUntypedAndInstantiatingLoads)
{
    // Scene-object templates of this test: a "GameObject" asset becomes an inactive object.
    platform::AssetBundle::RegisterAssetFactory("GameObject", [](std::u16string name, const platform::BundleEntry&) -> lang::Ref<platform::EngineObject> {
        auto object = platform::GameObject::Create(std::move(name));
        object->SetActive(false);
        platform::GameObject::Create(u"Fuse")->transform()->SetParent(object->transform());
        return object;
    });
    AddCoreFile("bomb2-pc-.assetbundle.txt", Pack({ { "bomb2.prefab", "{}" }, { "skin.mat", "m" } }));
    LoadBundle("bomb2-pc-.assetbundle.txt");
    using host::AssetsTool;
    auto name = [](const char16_t* text) { return lang::String::FromUtf16(text); };

    EXPECT_EQ(AssetsTool::LoadTemplate<platform::TextAsset>(name(u"bomb2"), name(u"skin.mat")), nullptr); // a Material, not a text
    auto material = host::UAssetManagement::LoadAssetFromAssetBundleName(name(u"bomb2"), name(u"skin.mat"));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(lang::deref(lang::TryCast<platform::BundleAsset>(material)).Kind(), "Material");

    auto placed = lang::TryCast<platform::GameObject>(AssetsTool::LoadTemplateAndInstantiate(name(u"bomb2"), name(u"Bomb2"), platform::GameObject::StaticType()));
    auto asset = host::UAssetBundleLoadBridge::LoadAssetFromAssetBundleName<platform::GameObject>(name(u"bomb2"), name(u"Bomb2"));
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(placed, asset);
    EXPECT_EQ(placed->GetName(), u"Bomb2");
    EXPECT_EQ(lang::deref(placed->transform()).childCount(), 1);

    platform::LogCapture capture;
    EXPECT_EQ(AssetsTool::LoadTemplateAndInstantiate(name(u"bomb2"), name(u"nope"), platform::GameObject::StaticType()), nullptr);
    EXPECT_EQ(capture.Texts().back(), "LoadTemplateAndInstantiate for=nope is null");
    // Back to plain assets for the kind.
    platform::AssetBundle::RegisterAssetFactory("GameObject", [](std::u16string, const platform::BundleEntry&) { return lang::Ref<platform::EngineObject>(); });
}

} // namespace
} // namespace hostweb::tests
