#include "baselib/TStream.h"
#include "baselib/TStringList.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include "PythonTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using baselib::TStringList;
using Items = std::vector<std::u16string>;

namespace {

Items Tokens(std::u16string_view text, std::u16string_view delim)
{
    TStringList list;
    list.Tokenize(text, delim);
    return list.Items();
}

Items CommaText2(std::u16string_view text)
{
    TStringList list;
    list.SetCommaText2(text);
    return list.Items();
}

TEST(TStringListTokenize, SplitsAtDelimitersWithQuotesAndEmptyTokens)
{
    const std::tuple<std::u16string_view, std::u16string_view, Items> cases[] = {
        { u"1, 2,,3", u" ,", { u"1", u"2", u"", u"3" } },
        { u"1   2", u" ,", { u"1", u"2" } },
        { u"a,", u",", { u"a", u"" } },
        { u",", u",", { u"", u"" } },
        { u"", u",", {} },
        { u"a\r\nb", u"\n", { u"a", u"b" } },
        { u"x: y", u":", { u"x", u"y" } },
        { u"\" q 1 \",b", u",", { u"q 1", u"b" } },
        { u"\"a\\\"b\",", u",", { u"a\"b", u"" } },
        { u"0.5 0.5 0.5", u" ,", { u"0.5", u"0.5", u"0.5" } },
    };
    for (const auto& [text, delim, expected] : cases)
        EXPECT_EQ(Tokens(text, delim), expected) << lang::text::EncodeUtf8(text);
    TStringList list(u"keep");
    list.Tokenize(u"more", u",");
    EXPECT_EQ(list.Items(), (Items{ u"keep", u"more" }));
}

TEST(TStringListCommaText, QuotedAndPlainForms)
{
    const std::pair<std::u16string_view, Items> cases[] = {
        { u"", {} },
        { u",", { u"", u"" } },
        { u"a,", { u"a", u"" } },
        { u" a , b", { u" a ", u" b" } },
        { u"\"x\\\"y\"", { u"x\"y" } },
        { u"\"x\"\"y\"", { u"x\"y" } },
        { u"\"x\\ny\"", { u"x\\ny" } },
        { u"\"a,b\",c", { u"a,b", u"c" } },
        { u"\"a\",", { u"a", u"" } },
        { u"\"open", { u"open" } },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CommaText2(text), expected) << lang::text::EncodeUtf8(text);

    TStringList plain;
    plain.SetCommaText(u" a , b ,");
    EXPECT_EQ(plain.Items(), (Items{ u"a", u"b", u"" }));

    // Writing with quoting and reading back gives the same items.
    TStringList items(Items{ u"a,b", u"say \"hi\"", u"back\\slash", u"plain", u"" });
    const std::u16string text = items.GetCommaText2();
    EXPECT_EQ(text, u"\"a,b\",\"say \"\"hi\"\"\",\"back\\\\slash\",plain,");
    EXPECT_EQ(CommaText2(text), (Items{ u"a,b", u"say \"hi\"", u"back\\slash", u"plain", u"" }));
}

TEST(TStringListCommaText, LengthLimits)
{
    // 6000 items of 9 units plus separators: the text passes 60000 at item 6001.
    TStringList list(Items(7000, u"123456789"));
    const std::u16string text = list.GetCommaText();
    EXPECT_EQ(text.size(), 60009u);
    EXPECT_EQ(list.ToString().size(), 60009u);
    TStringList big(Items{ std::u16string(59999, u'a'), std::u16string(5002, u'b') });
    EXPECT_EQ(big.GetCommaText(), u"");
    TStringList fits(Items{ std::u16string(59999, u'a'), std::u16string(5000, u'b') });
    EXPECT_EQ(fits.GetCommaText().size(), 65000u);
}

TEST(TStringListValues, NameValueItems)
{
    TStringList list;
    list.AddValue(u"a", u"1");
    list.AddValue(u"a", u"2");
    list.SetValue(u"b", u"3");
    EXPECT_EQ(list.GetValue(u"a"), u"1");
    EXPECT_EQ(list.GetValue(u"A"), u"");
    list.SetValue(u"a", u"");
    EXPECT_EQ(list.Items(), (Items{ u"a=2", u"b=3" }));
    list.SetValue(u"b", u"4");
    list.SetValue(u"c", u"");
    EXPECT_EQ(list.Items(), (Items{ u"a=2", u"b=4" }));
    EXPECT_EQ(TStringList::GetStringTokens(u"  x  y z ")->Items(), (Items{ u"x", u"y", u"z" }));
    EXPECT_EQ(list[5], u"");
    EXPECT_THROW(list.Delete(5), lang::ThrownException);
}

TEST(TStringListStreams, LoadKeepsEveryLine)
{
    const std::pair<std::string, Items> cases[] = {
        { "a\n\nb", { u"a", u"", u"b" } },
        { "a\n\nbc", { u"a", u"", u"bc" } },
        { "x\r\ny\n", { u"x", u"y" } },
        { "a\n\n", { u"a", u"" } },
        { "\xe9t\xe9", { u"\u00e9t\u00e9" } },
        { "", {} },
    };
    for (const auto& [bytes, expected] : cases) {
        baselib::TStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        TStringList list;
        list.LoadFromStream(&stream);
        EXPECT_EQ(list.Items(), expected) << bytes;
        // Saving gives back the same lines.
        if (!expected.empty()) {
            TStringList again;
            again.LoadFromStream(list.SaveToStream().get());
            EXPECT_EQ(again.Items(), expected);
        }
    }
    EXPECT_EQ(TStringList().SaveToStream(), nullptr);
}

class TStringListFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("baselib_list_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::u16string Path(const char* name) const { return lang::text::DecodeUtf8Lossy((m_dir / name).string()); }
    std::filesystem::path m_dir;
};

TEST_F(TStringListFile, SavesLatin1LinesAndAnEmptiedListEmptiesTheFile)
{
    const std::u16string path = Path("list.txt");
    TStringList list(Items{ u"x", u"y\u00e9", u"\u20ac" });
    ASSERT_TRUE(list.SaveToFile(path, 0));
    const auto out = baselib_tests::RunPython(
        "import sys\nsys.stdout.write(open(sys.argv[1] if len(sys.argv)>1 else sys.stdin.readline().strip(),'rb').read()"
        " == 'x\\ny\\u00e9\\n\\u20ac\\n'.encode('latin-1','replace') and 'same' or 'different')",
        lang::text::EncodeUtf8(path) + "\n");
    if (out) {
        EXPECT_EQ(*out, "same");
    }

    TStringList read;
    read.LoadFromFile(path);
    EXPECT_EQ(read.Items(), (Items{ u"x", u"y\u00e9", u"?" }));

    list.AddValue(u"more", u"1");
    ASSERT_TRUE(list.SaveToFile(path, 1));
    read.LoadFromFile(path);
    EXPECT_EQ(read.Size(), 7);

    // A removed last value does not come back: the emptied list writes an empty file.
    TStringList empty;
    ASSERT_TRUE(empty.SaveToFile(path, 0));
    EXPECT_EQ(std::filesystem::file_size(m_dir / "list.txt"), 0u);
    read.LoadFromFile(path);
    EXPECT_EQ(read.Size(), 0);
    read.LoadFromFile(Path("missing.txt"));
    EXPECT_EQ(read.Size(), 0);
}

} // namespace
