/*
 * Loads assets by path from single additions and from a bundle, and checks that a GC request is
 * counted. The resource table is shared by the whole process, so the test empties it before use
 * and again at the end.
 */
#include "platform/app/GC.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

} // namespace

TEST(ResourcesTest, AssetsByResourcePathAndType)
{
    platform::Resources::ResetForTests();
    platform::Resources::Add(u"SampleMaps/town_main", lang::MakeRef<platform::TextAsset>(u"town_main", Bytes("[1]")));
    EXPECT_EQ(platform::Resources::Load<platform::TextAsset>(u"SampleMaps/town_main")->text(), u"[1]");
    // The type asked for may be a base of the stored one; an unrelated type finds nothing.
    EXPECT_TRUE(platform::Resources::Load<platform::BundleAsset>(u"SampleMaps/town_main"));
    EXPECT_FALSE(platform::Resources::Load<platform::AssetBundle>(u"SampleMaps/town_main"));
    // Paths match by exact case, and without a file extension.
    EXPECT_FALSE(platform::Resources::Load<platform::TextAsset>(u"samplemaps/town_main"));
    EXPECT_FALSE(platform::Resources::Load<platform::TextAsset>(u"SampleMaps/town_main.txt"));

    // From a bundle: the "assets/resources/" part and the extension go.
    std::vector<platform::BundleEntry> entries;
    // Only the last extension is dropped, so "x_info.json.txt" is found as "x_info.json".
    entries.push_back({ "assets/resources/samplemaps/x_info.json.txt", "TextAsset", -1, Bytes("{}") });
    // An entry outside the resources folder keeps its full path.
    entries.push_back({ "other/y.txt", "TextAsset", -1, Bytes("y") });
    auto bundle = lang::MakeRef<platform::AssetBundle>(std::move(entries));
    platform::Resources::AddBundle(*bundle);
    EXPECT_EQ(platform::Resources::Load<platform::TextAsset>(u"samplemaps/x_info.json")->text(), u"{}");
    EXPECT_EQ(platform::Resources::Load<platform::TextAsset>(u"other/y")->text(), u"y");
    platform::Resources::ResetForTests();
    EXPECT_FALSE(platform::Resources::Load<platform::TextAsset>(u"other/y"));

    // The counter may already have moved, so only the difference is checked.
    const int64_t before = platform::GC::requestCount();
    platform::GC::Collect();
    EXPECT_EQ(platform::GC::requestCount(), before + 1);
}
