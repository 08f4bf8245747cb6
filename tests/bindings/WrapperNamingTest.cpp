// The naming rule of the binding wrappers against the entry list: every provided member wrapper
// is named type, variety, member (first letter upper case for a property or field), then for a
// method with parameters "_" and their names, then the parameter types (a constructor has the
// types without the names, a member without parameters has none). The first test checks what
// each row's own signature tells; the second composes the whole name of rows whose type,
// member and parameter types are known here, so a wrong suffix fails too.
#define MORVANE_ENTRY_LIST BINDING_ENTRY_LIST
#include "tests/support/EntryListLines.h"

#include <cctype>

namespace bindings::tests {
namespace {

struct Parameter {
    std::string kind, name; // the crossing kind, the member's parameter name
};

const std::map<std::string, std::string> kVarietyTokens {
    { "Constructor", "Constructor" }, { "Method", "Method" },       { "PropertyGet", "PropertyGet_" },
    { "PropertySet", "PropertySet_" }, { "FieldGet", "FieldGet_" }, { "FieldSet", "FieldSet_" },
};

// The member's parameters of a signature: not the receiver, not a setter's new value; a handle
// parameter named as the member's parameter ("filenameHandle" is "filename").
std::vector<Parameter> MemberParameters(const testsupport::EntryLine& line)
{
    const std::string& s = line.signature;
    std::stringstream inside(s.substr(s.find('(') + 1, s.size() - s.find('(') - 2));
    std::vector<Parameter> out;
    std::string one;
    while (std::getline(inside, one, ',')) {
        std::stringstream words(one);
        Parameter p;
        words >> p.kind >> p.name;
        if (p.name == "thisHandle")
            continue;
        if ((p.kind == "obj" || p.kind == "struct") && p.name.size() > 6 && p.name.ends_with("Handle"))
            p.name.resize(p.name.size() - 6);
        out.push_back(p);
    }
    if ((line.variety == "PropertySet" || line.variety == "FieldSet") && !out.empty() && out.back().name == "value")
        out.pop_back();
    return out;
}

std::string Joined(const std::vector<std::string>& items, const std::string& by)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : by) + item;
    return out;
}

TEST(WrapperNaming, EveryProvidedMemberWrapperFollowsTheRuleItsSignatureShows)
{
    int checked = 0;
    for (const auto& [index, line] : testsupport::ReadEntryList()) {
        const auto token = kVarietyTokens.find(line.variety);
        if (token == kVarietyTokens.end() || !line.operation.starts_with("provided"))
            continue;
        SCOPED_TRACE(std::to_string(index) + " " + line.name);
        ++checked;
        const size_t at = line.name.find(token->second);
        ASSERT_NE(at, std::string::npos) << "no variety " << token->second;
        EXPECT_GT(at, 0u) << "no type before the variety";
        const std::string rest = line.name.substr(at + token->second.size());
        const std::vector<Parameter> parameters = MemberParameters(line);
        std::vector<std::string> names;
        for (const auto& p : parameters)
            names.push_back(p.name);
        if (line.variety == "Constructor") {
            EXPECT_EQ(rest.empty(), parameters.empty()) << "a constructor's name is its parameter types";
            EXPECT_FALSE(rest.starts_with("_")) << "a constructor's parameter names stay out of its name";
            continue;
        }
        ASSERT_FALSE(rest.empty()) << "no member";
        if (line.variety != "Method") {
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(rest[0]))) << "a property's or field's name begins in upper case";
            if (parameters.empty()) {
                EXPECT_EQ(rest.find('_'), std::string::npos) << "a member without parameters has no parameter types";
            }
        }
        if (!parameters.empty()) {
            const std::string list = "_" + Joined(names, "_");
            const size_t namesAt = rest.find(list);
            ASSERT_NE(namesAt, std::string::npos) << "the parameter names " << list;
            EXPECT_GT(namesAt, 0u);
            const std::string types = rest.substr(namesAt + list.size());
            EXPECT_TRUE(!types.empty() && std::isupper(static_cast<unsigned char>(types[0]))) << "the parameter types follow the names";
        }
    }
    EXPECT_GT(checked, 700);
}

// A type's token: its namespace without dots, then its full name with dots as "_".
std::string Token(const std::string& fullName)
{
    const size_t dot = fullName.rfind('.');
    std::string ns = dot == std::string::npos ? "" : fullName.substr(0, dot);
    std::erase(ns, '.');
    std::string full = fullName;
    std::replace(full.begin(), full.end(), '.', '_');
    return ns + full;
}

TEST(WrapperNaming, NamesComposedFromKnownMembersMatchTheList)
{
    struct Known {
        int index;
        const char* ns;
        const char* type;
        const char* variety;
        const char* member;
        std::vector<std::pair<std::string, std::string>> parameters; // name, full type name
    };
    const std::vector<Known> known {
        { 1578, "Scripting.Sounds", "TSoundEffect", "Method", "Play", { { "ismusic", "System.Boolean" } } },
        { 1587, "Scripting.Sounds", "TSoundPlayer", "Method", "PlayMusic",
          { { "filename", "System.String" }, { "looped", "System.Boolean" }, { "vol", "System.Int32" } } },
        { 1865, "Morvane", "InternalExtensions", "PropertyGet", "useLoadingScreen", {} },
        { 1866, "Morvane", "InternalExtensions", "PropertySet", "useLoadingScreen", {} },
        { 1875, "", "InternalExtensions3D", "PropertyGet", "syncServerPlayersTransformFromMorvaneLegacySystem", {} },
        { 1876, "", "InternalExtensions3D", "PropertySet", "syncServerPlayersTransformFromMorvaneLegacySystem", {} },
        { 2768, "System", "String", "PropertyGet", "Length", {} },
        { 6506, "Morvane3D.UdpNetExtension", "PacketLayerBaseProxy", "Constructor", "", { { "extraPacketSizeForLayer", "System.Int32" } } },
        { 9765, "", "Morvane2DOptimisedRenderingOption", "PropertyGet", "cppMustUseQuadSystem", {} },
        { 9766, "", "Morvane2DOptimisedRenderingOption", "PropertySet", "cppMustUseQuadSystem", {} },
        { 9792, "Morvane", "DisplayMetricsAndroid", "PropertyGet", "DensityDPI", {} },
        { 9793, "Morvane", "DisplayMetricsAndroid", "PropertyGet", "XDPI", {} },
        { 9794, "Morvane", "DisplayMetricsAndroid", "PropertyGet", "YDPI", {} },
        { 9795, "Morvane", "DisplayMetricsAndroid", "PropertyGet", "ScaledDensity", {} },
        { 9852, "Morvane", "UAssetManagement", "Method", "AssetBundleContains", { { "bundlename", "System.String" }, { "assetName", "System.String" } } },
    };
    const auto lines = testsupport::ReadEntryList();
    for (const Known& k : known) {
        SCOPED_TRACE(k.index);
        std::string ns = k.ns;
        std::erase(ns, '.');
        std::string name = ns + k.type + kVarietyTokens.at(k.variety);
        std::string member = k.member;
        if (std::string(k.variety) != "Method" && !member.empty())
            member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
        name += member;
        std::vector<std::string> names, types;
        for (const auto& [parameter, type] : k.parameters) {
            names.push_back(parameter);
            types.push_back(Token(type));
        }
        if (std::string(k.variety) == "Method" && !names.empty())
            name += "_" + Joined(names, "_");
        name += Joined(types, "_");
        ASSERT_TRUE(lines.count(k.index));
        EXPECT_EQ(lines.at(k.index).name, name);
        EXPECT_EQ(lines.at(k.index).variety, k.variety);
    }
}

} // namespace
} // namespace bindings::tests
