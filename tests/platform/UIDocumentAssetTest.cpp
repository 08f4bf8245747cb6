// UI documents of the bundles: packed by the packer, read when loaded, each CloneTree a new
// element tree that the asset records; the outline cross-checked with python's json reading
// the same file; documents out of form refused by the packer and left plain by the bundle
// with their place in the error.
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/ui/UIDocumentAsset.h"
#include "tests/platform/EngineFixture.h"

#include "lang/TextCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Escapes, a non-ASCII name and text, defaults, nesting.
constexpr const char* kDocument = R"({"type": "Panel", "name": "hud", "children": [
    {"type": "Label", "name": "title", "text": "Caf\u00e9 \"Ost\" \\ 1"},
    {"name": "row", "children": [
        {"type": "Button", "name": "ok", "text": "OK"},
        {"type": "Label", "name": "h\u00f6he", "text": ""}]},
    {}]})";

// Gives a test its own scratch folder and the steps from source text to bundle. Write puts
// documents in the folder "in", Pack turns that folder into out.bundle, and PythonOutline reads
// the same source file by a second route. SetUp must have run before the helpers are used, since
// they build their paths from m_dir.
class UIDocumentAssetTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        m_dir = fs::temp_directory_path() / ("uidoc-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run with the same process id may have left files here, and Pack would take them
        // in with the new ones.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "in");
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        fs::remove_all(m_dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and is
    // complete before Pack or python opens it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / "in" / name, std::ios::binary) << text; }
    // Packs the whole input folder, so documents written earlier in a test take part again. The
    // prefix turns "uxml.uidoc" into "assets/ui/uxml.uidoc". The result is the raw status of
    // std::system, to be compared with 0 and not read as an exit code.
    int Pack()
    {
        const std::string command = std::string(MORVANE_BUNDLEPACK) + " '" + (m_dir / "in").string() + "' '" + (m_dir / "out.bundle").string()
            + "' --prefix assets/ui/ > /dev/null 2>&1";
        return std::system(command.c_str());
    }
    // The outline of a document file as python reads it, or nothing without python.
    std::optional<Lines> PythonOutline(const std::string& name)
    {
        const fs::path script = m_dir / "outline.py";
        // The script repeats the outline's rules: two spaces per level, "Element" for a missing
        // type, empty text left out. It doubles backslashes before it escapes quotes, as the other
        // order would double the backslashes just added. Writing UTF-8 bytes to the buffer keeps
        // the locale out of the result.
        std::ofstream(script) << R"(import json, sys
def q(s): return '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'
def walk(e, d):
    line = '  ' * d + e.get('type', 'Element') + ' ' + q(e.get('name', ''))
    if e.get('text', ''): line += ' text=' + q(e['text'])
    sys.stdout.buffer.write((line + '\n').encode('utf-8'))
    for c in e.get('children', []): walk(c, d + 1)
walk(json.load(open(sys.argv[1], encoding='utf-8')), 0)
)";
        const std::string command = "python3 '" + script.string() + "' '" + (m_dir / "in" / name).string() + "' 2>/dev/null";
        // The deleter closes the pipe on every return path, and unique_ptr does not call it for a
        // null pipe.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        if (!pipe)
            return std::nullopt;
        Lines lines;
        char buffer[4096];
        std::string line;
        // fgets hands over at most 4095 characters at a time, so a longer line arrives in pieces
        // and is collected until its newline.
        while (std::fgets(buffer, sizeof buffer, pipe.get())) {
            line += buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                lines.push_back(line);
                line.clear();
            }
        }
        // Any readable document prints at least its root line, so no lines means that python is
        // missing or the script failed.
        if (lines.empty())
            return std::nullopt;
        return lines;
    }

    fs::path m_dir;
};

TEST_F(UIDocumentAssetTest, APackedDocumentBuildsItsTreeEveryTimeAndRecordsIt)
{
    Write("uxml.uidoc", kDocument);
    ASSERT_EQ(Pack(), 0);
    auto bundle = AssetBundle::LoadFromFile(lang::text::DecodeUtf8Lossy((m_dir / "out.bundle").string()));
    ASSERT_NE(bundle, nullptr);
    auto document = bundle->LoadAsset<UIDocumentAsset>(u"uxml");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Kind(), "UIDocumentAsset");
    EXPECT_EQ(document->GetName(), u"uxml");
    // The short name and the full path lead to the same object, not to two equal ones.
    EXPECT_EQ(bundle->LoadAsset<UIDocumentAsset>(u"assets/ui/uxml.uidoc"), document) << "one object per asset";
    EXPECT_TRUE(document->BuiltTrees().empty()) << "reading builds no tree";

    auto tree = document->CloneTree();
    // A name is printed even when empty, an empty text is not: "höhe" ends after its name, and the
    // bare {} becomes Element "".
    const Lines expected = {
        "Panel \"hud\"",
        "  Label \"title\" text=\"Caf\xC3\xA9 \\\"Ost\\\" \\\\ 1\"",
        "  Element \"row\"",
        "    Button \"ok\" text=\"OK\"",
        "    Label \"h\xC3\xB6he\"",
        "  Element \"\"",
    };
    EXPECT_EQ(tree->Outline(), expected);
    if (auto python = PythonOutline("uxml.uidoc")) {
        EXPECT_EQ(tree->Outline(), *python);
    }

    // A second tree is new, and changing one leaves the document and the other as they were.
    auto second = document->CloneTree();
    // Trees are recorded in the order they were built. This must come before the third CloneTree
    // below, which would add another entry.
    ASSERT_EQ(document->BuiltTrees(), (std::vector<lang::Ref<UIElement>> { tree, second }));
    EXPECT_NE(tree, second);
    auto title = second->Find(u"title");
    ASSERT_NE(title, nullptr);
    title->SetText(u"changed");
    EXPECT_EQ(tree->Find(u"title")->text(), u"Caf\u00e9 \"Ost\" \\ 1");
    // A third tree still matches, so SetText on the second one did not reach the document.
    EXPECT_EQ(document->CloneTree()->Outline(), expected);
    // "höhe" is a child of "row", so Find has to look below the root's own children.
    EXPECT_EQ(second->Find(u"h\u00f6he")->elementType(), u"Label");
    EXPECT_EQ(second->Find(u"nobody"), nullptr);
}

// Compares a part of each reason, so the JSON parser's own wording after the colon may change.
// Places count children from 1 and read from the inside out: in [{}, {"text": false}] the fault is
// in child 2.
TEST_F(UIDocumentAssetTest, DocumentsOutOfFormFailWithTheirPlace)
{
    std::string deep;
    // 65 wrappers around the innermost {} make 66 levels, over the limit of 64 that the message
    // names.
    for (int i = 0; i < UIDocumentAsset::kMaxDepth + 1; ++i)
        deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < UIDocumentAsset::kMaxDepth + 1; ++i)
        deep += "]}";
    const struct {
        std::string text;
        std::string error; // a part of the reason
    } cases[] = {
        { R"({"type": "Panel", "children": [)", "not a JSON document: " },
        { "", "not a JSON document: " },
        { R"([1, 2])", "the root element must be an object" },
        { R"({"type": "Panel", "style": "x"})", "the root element has the unknown key \"style\"" },
        { R"({"type": 3})", "the root element: \"type\" must be a text" },
        { R"({"type": ""})", "the root element: \"type\" must not be empty" },
        { R"({"name": "top", "children": {}})", "the root element (\"top\"): \"children\" must be a list" },
        { R"({"children": [{}, {"text": false}]})", "child 2 of the root element: \"text\" must be a text" },
        { R"({"children": [{"name": "a", "children": [7]}]})", "child 1 of child 1 of the root element (\"a\") must be an object" },
        { deep, "is nested more than 64 deep" },
    };
    for (const auto& c : cases) {
        // Cuts the deeply nested text to a readable length.
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        EXPECT_FALSE(UIDocumentAsset::ReadForm(c.text, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Within the depth it reads.
    std::string inside;
    // 63 wrappers and the innermost {} make exactly 64 levels, the deepest form that is accepted.
    for (int i = 0; i < UIDocumentAsset::kMaxDepth - 1; ++i)
        inside += R"({"children": [)";
    inside += "{}";
    for (int i = 0; i < UIDocumentAsset::kMaxDepth - 1; ++i)
        inside += "]}";
    EXPECT_TRUE(UIDocumentAsset::ReadForm(inside));
}

TEST_F(UIDocumentAssetTest, ThePackerRefusesADamagedDocumentAndTheBundleLeavesItPlain)
{
    Write("good.uidoc", R"({"type": "Label", "text": "hi"})");
    Write("empty.uidoc", "");
    EXPECT_EQ(Pack(), 0) << "an empty document is a placeholder";
    // The folder packed a moment ago, so the failure comes from this file alone.
    Write("bad.uidoc", R"({"type": "Label", "children": [)");
    EXPECT_NE(Pack(), 0);

    // Valid JSON with an unknown key. Encoding the bundle directly goes round the packer, which is
    // how such a document gets as far as loading.
    const std::string damaged = R"({"type": "Label", "colour": "red"})";
    auto bundle = AssetBundle::LoadFromMemory(BundleFormat::Encode({
        { "assets/ui/bad.uidoc", "UIDocumentAsset", -1, std::vector<uint8_t>(damaged.begin(), damaged.end()) },
        { "assets/ui/empty.uidoc", "UIDocumentAsset", -1, {} },
    }));
    ASSERT_NE(bundle, nullptr);
    // Must exist before the load, so that the error is captured. The comparison with a one-line
    // list also rules out a second error.
    LogCapture capture;
    EXPECT_EQ(bundle->LoadAsset<UIDocumentAsset>(u"bad"), nullptr);
    EXPECT_EQ(capture.Texts(LogType::Error),
              (Lines { "The UI document \"assets/ui/bad.uidoc\" cannot be read: the root element has the unknown key \"colour\"" }));
    // Loading without a type still finds the asset, now as a plain BundleAsset that keeps its kind
    // and bytes.
    auto plain = std::dynamic_pointer_cast<BundleAsset>(bundle->LoadAsset(u"bad"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Kind(), "UIDocumentAsset");
    EXPECT_EQ(std::string(plain->Bytes().begin(), plain->Bytes().end()), damaged) << "the bytes are kept";
    // The packer accepts an empty document, but a typed load gives null for it.
    EXPECT_EQ(bundle->LoadAsset<UIDocumentAsset>(u"empty"), nullptr);
}

} // namespace
} // namespace platform::testing
