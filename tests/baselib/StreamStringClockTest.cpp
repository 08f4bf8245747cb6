/*
 * Pins the byte layouts, text rules and clock behaviour of TStream, TString, StringReference and
 * TTime through their public calls. Stream tests write or supply bytes, move the position and
 * check what reads return and where the position ends up. Formatting tests feed FormatF from small
 * parameter sources, and clock tests replace the time source with a global that they advance by
 * hand. Python cross-checks cover integer layouts and date codes and skip when python3 can't be
 * run. The clock override is shared state, so the test that installs it also removes it.
 */
#include "baselib/StringReference.h"
#include "baselib/TStream.h"
#include "baselib/TString.h"
#include "baselib/TStringFormatParameters.h"
#include "baselib/TTime.h"
#include "lang/Exception.h"
#include "lang/String.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include "PythonTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace baselib;

namespace {

TStream Bytes(std::initializer_list<uint8_t> b) { return TStream(std::vector<uint8_t>(b)); }

TEST(TStream, ByteOrdersAndShortReads)
{
    // The signed read takes the high byte first and the unsigned read the low byte first, so the
    // same four bytes give 0x12345678 and 0x78563412.
    TStream s = Bytes({ 0x12, 0x34, 0x56, 0x78 });
    EXPECT_EQ(s.ReadInt(), 0x12345678);
    s.Position(0);
    EXPECT_EQ(s.ReadUint(), 0x78563412u);
    s.Position(0);
    float f = 1;
    EXPECT_EQ(s.Read(f), 4);
    s.Position(1);
    // Starting at 1 makes it visible that a failed read sets the variable to 0. From position 1
    // only three bytes are left, so a four-byte read returns 0 and leaves the position alone.
    int32_t i = 1;
    uint32_t u = 1;
    EXPECT_EQ(s.Read(i), 0);
    EXPECT_EQ(s.Read(u), 0);
    EXPECT_EQ(s.Read(f), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(s.Position(), 1);
    // An explicit count of 3 accepts the short rest: 0x34, 0x56, 0x78 become 0x345678.
    EXPECT_EQ(s.Read(i, 3), 3);
    EXPECT_EQ(i, 0x345678);
    // Negative positions are held at 0, while positions past the end are kept and reads there
    // return 0 or an empty text.
    s.Position(-5);
    EXPECT_EQ(s.Position(), 0);
    s.Position(100);
    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_EQ(s.ReadLine(), u"");
}

// Text reads past the end see nothing (the empty stream at position 1 is the case that formed
// a pointer outside the buffer); every write grows the size to its end, an empty one too.
TEST(TStream, TextReadsPastTheEndAndEmptyWritesPastTheEnd)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t position;
    };
    const Case cases[] = { { {}, 1 }, { {}, 1000 }, { { 1, 2, 3 }, 3 }, { { 1, 2, 3 }, 4 }, { { 1, 2, 3 }, 2000000000 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        TStream s { std::vector<uint8_t>(c.bytes) };
        s.Position(c.position);
        // The old content shows that a read which finds nothing still clears its target.
        std::u16string text = u"old";
        EXPECT_EQ(s.Read(text, 5), 0);
        EXPECT_EQ(text, u"");
        EXPECT_EQ(s.ReadString(5), u"");
        EXPECT_EQ(s.Position(), c.position);
    }

    // Writing nothing at position 3 still stretches the stream to three zero bytes; the empty text
    // below does the same at 5.
    TStream empty;
    empty.Position(3);
    empty.Write(std::span<const uint8_t>());
    EXPECT_EQ(empty.Size(), 3);
    EXPECT_EQ(empty.Position(), 3);
    EXPECT_EQ(empty.toHexString(), u"0,0,0,");
    empty.Position(5);
    empty.Write(std::u16string_view(u""));
    EXPECT_EQ(empty.Size(), 5);
    TStream inside = Bytes({ 1, 2, 3 });
    inside.Position(1);
    // A count of 0 inside the data must neither cut the stream nor move the position.
    inside.Write(std::vector<uint8_t>{ 9 }, 0);
    EXPECT_EQ(inside.Size(), 3);
    EXPECT_EQ(inside.Position(), 1);
}

TEST(TStream, NetStringEncodings)
{
    // Each byte carries seven bits with 32 added: 33, 32 is 1 * 128 + 0 = 128. The float read uses
    // up the single byte 35, which leaves 40 for the last read, 40 - 32 = 8.
    TStream a = Bytes({ 32, 32, 33, 32, 32, 35, 40 });
    EXPECT_EQ(a.Read2ByteFromNetString(), 0);
    EXPECT_EQ(a.Read2ByteFromNetString(), 128);
    EXPECT_EQ(a.ReadFloatFromNetString(), -0.0625f);
    EXPECT_EQ(a.Read1ByteFromNetString(), 8);
    TStream five = Bytes({ 32, 32, 32, 32, 32 });
    EXPECT_EQ(five.Read5ByteFromNetString(), 0u);
    // One byte short also returns 0, so the unmoved position is what shows that nothing was read.
    TStream four = Bytes({ 32, 32, 32, 32 });
    EXPECT_EQ(four.Read5ByteFromNetString(), 0u);
    EXPECT_EQ(four.Position(), 0);
    TStream three = Bytes({ 33, 32, 33 });
    // Three groups of seven bits: 1 * 16384 + 0 * 128 + 1.
    EXPECT_EQ(three.Read3ByteFromNetString(), 16384 + 1);
}

TEST(TStream, WritesGrowAndWholeBufferOperations)
{
    TStream s = Bytes({ 1, 2, 3, 4 });
    // The first write replaces the last byte and leaves the size at 4; the second lands at the end
    // and grows it to 5.
    s.Position(3);
    s.Write(static_cast<uint8_t>(9));
    EXPECT_EQ(s.Size(), 4);
    s.Write(static_cast<uint8_t>(10));
    EXPECT_EQ(s.Size(), 5);
    s.Write(int32_t{ 0x01020304 });
    EXPECT_EQ(s.toHexString(), u"1,2,3,9,10,1,2,3,4,");
    // The stream ends at 9, so writing at 12 fills the gap with zeros. The euro sign has no
    // single-byte form and is stored as '?'.
    s.Position(12);
    s.Write(u"A\u20ac");
    EXPECT_EQ(s.Size(), 14);
    EXPECT_EQ(s[10], 0);
    EXPECT_EQ(s.ToString(12), u"A?");
    EXPECT_EQ(s.IndexOf(9), 3);
    // The second argument is an end position, not a length: 1 to 3 gives two bytes, and an end
    // before the start gives an empty stream.
    EXPECT_EQ(s.SubStream(1, 3)->toHexString(), u"2,3,");
    EXPECT_EQ(s.SubStream(5, 2)->Size(), 0);
    // The size is 14, so 14 is the first invalid index.
    EXPECT_THROW(s[14], lang::ThrownException);

    TStream r = Bytes({ 1, 2, 3, 4 });
    r.RemoveStart(10);
    EXPECT_EQ(r.Size(), 0);
    EXPECT_EQ(r.Position(), 0);
    // A line ends at the newline, and a carriage return is dropped wherever it stands, so "b\rc"
    // reads as "bc".
    TStream line = Bytes({ 'a', '\r', '\n', 'b', '\r', 'c' });
    EXPECT_EQ(line.ReadLine(), u"a");
    EXPECT_EQ(line.ReadLine(), u"bc");
    EXPECT_EQ(TStream(std::u16string_view(u"x\u20ac\u00e9")).toHexString(), u"120,63,233,");

    TStream shortRead = Bytes({ 7, 8 });
    // Two bytes arrive for a count of 4. The other two are set to 0, and the fifth keeps 0xFF
    // because it lies beyond the count.
    std::vector<uint8_t> into(5, 0xFF);
    EXPECT_EQ(shortRead.Read(into, 4), 2);
    EXPECT_EQ(into, (std::vector<uint8_t>{ 7, 8, 0, 0, 0xFF }));

    TStream grown;
    // The first call takes two of the three bytes. The second appends the stream to itself, with
    // -1 for the whole length, so the source must survive the growth of its own buffer.
    grown.Concat(std::vector<uint8_t>{ 1, 2, 3 }, 2).Concat(&grown, -1);
    EXPECT_EQ(grown.toHexString(), u"1,2,1,2,");
    grown.Size(1);
    EXPECT_EQ(grown.toHexString(), u"1,");
    grown.Dispose();
    EXPECT_THROW(grown.ReadByte(), lang::ThrownException);
}

TEST(TStream, MatchesPythonStruct)
{
    TStream s;
    for (int32_t v : { 0, 1, -1, 0x7FFFFFFF, INT32_MIN, 123456789 })
        s.Write(v);
    s.Position(0);
    // Despite its name, toHexString writes decimal bytes, each followed by a comma. The last comma
    // is cut off because int('') would fail in python and turn the check into a skip. The script
    // reads the same 24 bytes as signed high-byte-first, unsigned low-byte-first and 16-bit
    // low-byte-first numbers, in the order of the loops below.
    const auto out = baselib_tests::RunPython(R"(
import sys, struct
data = bytes(int(x) for x in sys.stdin.read().split(','))
print(' '.join(str(v) for v in struct.unpack('>6i', data[:24])))
print(' '.join(str(v) for v in struct.unpack('<6I', data[:24])))
print(' '.join(str(v) for v in struct.unpack('<12H', data[:24])))
)", lang::text::EncodeUtf8(s.toHexString()).substr(0, lang::text::EncodeUtf8(s.toHexString()).size() - 1));
    if (!out)
        GTEST_SKIP() << "python3 not available";
    std::istringstream lines(*out);
    for (int k = 0; k < 6; ++k) {
        // 64 bits hold both the signed and the unsigned 32-bit values that python prints.
        int64_t expected;
        lines >> expected;
        EXPECT_EQ(s.ReadInt(), expected);
    }
    s.Position(0);
    for (int k = 0; k < 6; ++k) {
        int64_t expected;
        lines >> expected;
        EXPECT_EQ(s.ReadUint(), expected);
    }
    s.Position(0);
    for (int k = 0; k < 12; ++k) {
        int64_t expected;
        lines >> expected;
        uint16_t v = 0;
        s.Read(v);
        EXPECT_EQ(v, expected);
    }
}

TEST(TStream, SavingReplacesBesideAndReportsFailures)
{
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("baselib_stream_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::u16string path = lang::text::DecodeUtf8Lossy((dir / "f.bin").string());
    EXPECT_TRUE(Bytes({ 1, 2 }).SaveToFile(path, TStream::SAVEMODE_OVERWRITE));
    EXPECT_TRUE(Bytes({ 3 }).SaveToFile(path, TStream::SAVEMODE_APPEND));
    TStream back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.toHexString(), u"1,2,3,");
    // Exactly one entry: neither save may leave a helper file beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // A save that cannot be written keeps the old file and logs the path, not the bytes.
    const std::u16string bad = lang::text::DecodeUtf8Lossy((dir / "missing" / "f.bin").string());
    platform::LogCapture capture;
    EXPECT_FALSE(TStream(std::u16string_view(u"secret")).SaveToFile(bad, 0));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], "fail to write :" + lang::text::EncodeUtf8(bad) + " : No such file or directory");
    // Loading a file that doesn't exist empties the stream, which still held three bytes.
    back.LoadFromFile(lang::text::DecodeUtf8Lossy((dir / "nothing").string()));
    EXPECT_EQ(back.Size(), 0);
    std::filesystem::remove_all(dir);
}

// Positions count from 1 in the format but from 0 here, so %1$d asks for index 0 and %2$s for
// index 1. Codes without a position use GetNextint.
struct Params : TStringFormatParameters {
    int32_t GetIndexedint(int32_t i) override { return i == 0 ? 42 : -1; }
    std::optional<std::u16string> GetIndexedString(int32_t i) override { return i == 1 ? std::optional<std::u16string>(u"two") : std::nullopt; }
    int32_t GetNextint() override { return 255; }
};

TEST(TString, StaticTextFunctions)
{
    EXPECT_TRUE(TString::FastEgalLower(u"ABC", u"abc"));
    EXPECT_TRUE(TString::FastEgalLower(u"", u""));
    // A missing text is not equal to an empty one.
    EXPECT_FALSE(TString::FastEgalLower(std::nullopt, u""));
    // Case is folded for ASCII letters only; EqualsIgnoreCase, checked further down, folds
    // accented letters too.
    EXPECT_FALSE(TString::FastEgalLower(u"\u00c9", u"\u00e9"));
    EXPECT_TRUE(TString::FastEgalLower(u"aBc", StringReference(u"AbC")));
    // An empty prefix is refused here but accepted by the case-insensitive variant below.
    EXPECT_FALSE(TString::FastStartWith(u"abc", u""));
    EXPECT_TRUE(TString::FastStartWithLower(u"abc", u""));
    EXPECT_TRUE(TString::FastStartWithLower(u"ABCdef", u"abc"));
    EXPECT_TRUE(TString::FastStartWith(u"abcdef", u"abcd"));
    EXPECT_FALSE(TString::FastStartWith(u"abcdef", u"abxd"));
    EXPECT_TRUE(TString::FastEndWith(u"file.png", u".png"));
    EXPECT_EQ(TString::FastSplit(u",a,", u','), (std::vector<std::u16string>{ u"", u"a", u"" }));
    // The empty part in front is dropped, yet the one after the last separator stays.
    EXPECT_EQ(TString::FastSplitNoEmpty(u",a,", u','), (std::vector<std::u16string>{ u"a", u"" }));
    EXPECT_EQ(TString::Escaped34(u"a,b"), u"\"a,b\"");
    EXPECT_EQ(TString::Escaped34(u"ab"), u"ab");
    EXPECT_EQ(TString::Escaped34(u"a\"b"), u"\"a\"\"b\"");
    // The control character forces the quotes but is itself left out.
    EXPECT_EQ(TString::Escaped34(u"\x01"), u"\"\"");
    EXPECT_EQ(TString::insertEscapes(u"a\tb\n\"'\\"), u"a\\tb\\n\\\"\\'\\\\");
    // Known escapes are resolved, an unknown one such as \x loses its backslash, and a lone
    // backslash at the end stays.
    EXPECT_EQ(TString::EscapeEscapes(u"a\\tb\\n\\\"\\x\\"), u"a\tb\n\"x\\");
    EXPECT_EQ(TString::InsertScriptEscapes(u"it's \"x\"\n")->View(), u"it''s \\\"x\\\"");
    EXPECT_EQ(TString::insertScriptEscapesKeepNewline(u"a\nb")->View(), u"a\nb");
    // The digits are decimal: 'Q' is 81, which would be 51 in hex. HextoString below reads real
    // hex pairs, so the two are not inverses, and an odd number of digits throws.
    EXPECT_EQ(TString::ToHexString(u"Q", false), u"\\x0081");
    EXPECT_EQ(TString::ToHexString(u"ab", true), u"\\x0097\\x0098");
    EXPECT_EQ(TString::HextoString(u"41e9"), u"A\u00e9");
    EXPECT_THROW(TString::HextoString(u"4"), lang::ThrownException);
    EXPECT_EQ(TString::RemoveEmptyLinesAtEnd(u"x \r\n\n "), u"x");
    EXPECT_EQ(TString::AddLineEndsForHashB(u"a#bb"), u"a\nb");
    const std::pair<const char16_t*, bool> comma[] = { { u"a", false }, { u"a,b", true }, { u"\"a\"", true }, { u"a b,c", false }, { u"", false } };
    for (const auto& [text, valid] : comma)
        EXPECT_EQ(TString::IsValidCommaText2(text), valid) << lang::text::EncodeUtf8(text);
    Params params;
    EXPECT_EQ(TString::FormatF(u"%2$s-%1$d", params), u"two-42");
    // Hex comes out in capitals, the width in %5.2lu adds no padding, and an unknown code or a
    // single % at the end is copied as it stands.
    EXPECT_EQ(TString::FormatF(u"%x|%5.2lu|%q|%%|%", params), u"FF|255|%q|%|%");
    TStringFormatParameters none;
    // The base class supplies the defaults: 0 for numbers and nothing for text.
    EXPECT_EQ(TString::FormatF(u"[%d %s %f]", none), u"[0  0]");
    int32_t count = 0;
    // Only recognised codes become numbered slots and are counted; %x and the incomplete %1.s stay
    // in the text.
    EXPECT_EQ(TString::FormatCStyleStrings(u"%d and %5.2f or %s but %x %1.s", count), u"{0} and {1} or {2} but %x %1.s");
    EXPECT_EQ(count, 3);
}

// A source that records every position it is asked for and fails the test on one below 0.
struct RecordingParams : TStringFormatParameters {
    std::vector<int32_t> asked;
    int32_t Note(int32_t i)
    {
        EXPECT_GE(i, 0) << "a parameter position below 0 was asked for";
        asked.push_back(i);
        return i;
    }
    double GetIndexeddouble(int32_t i) override { return Note(i) + 0.5; }
    // The added 7 tells a real answer from the default 0: %1$d asks for index 0 and prints 7.
    int32_t GetIndexedint(int32_t i) override { return Note(i) + 7; }
    std::optional<std::u16string> GetIndexedString(int32_t i) override
    {
        Note(i);
        return std::u16string(u"s");
    }
};

TEST(TString, FormatFAtPositionZeroWritesAMissingParameter)
{
    // Position 0 would become index -1, so it is written as a missing parameter instead: 0 for
    // numbers, nothing for text. Hex pads to two digits, hence "00".
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        { u"[%0$d]", u"[0]" }, { u"[%0$s]", u"[]" }, { u"[%0$c]", u"[]" }, { u"[%0$f]", u"[0]" }, { u"[%00$x]", u"[00]" },
        { u"[%0$d|%1$d|%0$s|%2$s]", u"[0|7||s]" },
    };
    for (const auto& [format, expected] : cases) {
        RecordingParams params;
        EXPECT_EQ(TString::FormatF(format, params), expected) << lang::text::EncodeUtf8(format);
    }
    RecordingParams mixed;
    TString::FormatF(u"%0$d%1$d%0$f%3$f", mixed);
    // Only %1$d and %3$f reach the source, as indexes 0 and 2.
    EXPECT_EQ(mixed.asked, (std::vector<int32_t> { 0, 2 }));
}

TEST(TString, ObjectEqualityHashAndQueries)
{
    TString a(std::u16string(u"abc"));
    TString b(std::u16string(u"abc"));
    TString nullA, nullB;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Two null strings are not equal unless they are the same object, although CompareTo ranks
    // them level.
    EXPECT_FALSE(nullA.Equals(nullB));
    EXPECT_TRUE(nullA.Equals(nullA));
    EXPECT_EQ(nullA.CompareTo(nullB), 0);
    EXPECT_LT(nullA.CompareTo(a), 0);
    // By character code 'B' (66) comes before 'a' (97), so this order isn't a plain code
    // comparison.
    EXPECT_LT(TString(std::u16string(u"apple")).CompareTo(TString(std::u16string(u"Banana"))), 0);
    EXPECT_THROW(a.CompareTo(lang::String(u"x")), lang::ThrownException);
    EXPECT_EQ(nullA.ToString(), u"\\null");
    // The explicit length keeps the embedded zero; without it the text would end after 'a'.
    EXPECT_EQ(TString(std::u16string(u"a\0b", 3)).ToString(), u"a\\0b");
    EXPECT_EQ(a.HashId(), NameHash(u"abc"));
    // Reading a character past the end gives 0, but a substring that starts past the end throws.
    EXPECT_EQ(a.CharAt(5), 0);
    EXPECT_EQ(a.SubString(1)->View(), u"bc");
    EXPECT_THROW(a.SubString(4), lang::ThrownException);
    EXPECT_TRUE(TString(std::u16string(u"\u00c9T\u00c9")).EqualsIgnoreCase(TString(std::u16string(u"\u00e9t\u00e9"))));
    EXPECT_EQ(TString(std::u16string(u"  x  ")).TrimLeft()->View(), u"x  ");
    EXPECT_EQ(TString(1.5).View(), u"1.5");
    // The float overload writes the short form; widened to double, the same value would print as
    // 0.100000001490116.
    EXPECT_EQ(TString(0.1f).View(), u"0.1");
    EXPECT_EQ(TString(int32_t{ -7 }).View(), u"-7");
    EXPECT_EQ(TString(1e20).View(), u"1E+20");
}

TEST(StringReference, TrimsWindowsAndClampedReads)
{
    const StringBuffer buffer(u"  ab  ");
    // A length of -1 reaches to the end of the buffer.
    const StringReference all(buffer, 0, -1);
    EXPECT_EQ(all.Trim().ToString(), u"ab");
    EXPECT_EQ(all.TrimStart().ToString(), u"ab  ");
    EXPECT_EQ(all.TrimEnd().ToString(), u"  ab");
    EXPECT_EQ(StringReference(buffer, 0, 2).Trim().Length(), 0);
    EXPECT_EQ(StringReference(buffer, 2, 2).TrimEnd().Length(), 2);
    EXPECT_EQ(all[-1], 0);
    EXPECT_EQ(all[100], 0);
    const StringBuffer digits(u"0123456789");
    const StringReference window(digits, 4, 6);
    // Offsets count from the window, not from the buffer: index 1 of "456789" is '5'.
    EXPECT_EQ(window.Substring(1, -1).ToString(), u"56789");
    EXPECT_TRUE(window == u"456789");
    EXPECT_TRUE(window.StartsWith(u"45"));
    StringBuffer moved = digits + 2;
    moved = moved + 3;
    EXPECT_EQ(moved.Offset(), 5);
    // The result is not used, yet the offset changes: subtraction moves the buffer itself and
    // stops at 0. Addition leaves its operand alone, as digits is const, and stops at the text
    // length of 10.
    moved - 10;
    EXPECT_EQ(moved.Offset(), 0);
    EXPECT_EQ(moved[-1], 0);
    EXPECT_EQ((digits + 100).Offset(), 10);
}

// The clock source is a plain function pointer and can carry no state, so the fake time lives in a
// global.
double g_fakeNow = 0;
double FakeClock() { return g_fakeNow; }

TEST(TTime, ClockStateAndFrameRates)
{
    // The fake clock goes in before the reset, because the reset takes its starting point from it:
    // GetTime then begins at 0 while the UTC time shows the full 1700000000.
    TTime::SetClockSourceForTests(&FakeClock);
    g_fakeNow = 1700000000;
    TTime::ResetStateForTests();
    EXPECT_EQ(TTime::GetTime(), 0);
    EXPECT_EQ(TTime::CurrentFps(), 60);
    // 1000 / 60 is 16.67, cut to 16.
    EXPECT_EQ(TTime::GetFrameTick(), 16u);
    EXPECT_EQ(TTime::GetUTCTime(), 1700000000u);
    TTime::timevar(1000);
    EXPECT_EQ(TTime::Timevar3_read(), 1000);
    // realTime never repeats or goes back, even on a stopped clock.
    const double r1 = TTime::realTime();
    const double r2 = TTime::realTime();
    EXPECT_GT(r2, r1);

    for (int i = 0; i < 3; ++i) {
        g_fakeNow += 1.0 / 30;
        TTime::UpdateTime();
    }
    // 54 is the mean of ten rates, eight at the initial 60 and two at 30, so one of the three
    // updates adds no new rate. Eight more updates replace the remaining 60s and bring the mean to
    // 30.
    EXPECT_NEAR(TTime::MeanFps(), 54, 1e-3);
    for (int i = 0; i < 8; ++i) {
        g_fakeNow += 1.0 / 30;
        TTime::UpdateTime();
    }
    EXPECT_NEAR(TTime::MeanFps(), 30, 1e-3);
    for (int i = 0; i < 10; ++i) {
        g_fakeNow += 0.001;
        TTime::UpdateTime();
    }
    // Steps of 0.001 seconds would mean 1000 frames a second, but the reported rate stops at 200.
    EXPECT_EQ(TTime::MeanFps(), 200);
    // Restores the real clock first and resets afterwards, so later tests in this process don't
    // start from fake time.
    TTime::SetClockSourceForTests(nullptr);
    TTime::ResetStateForTests();
    EXPECT_EQ(TTime::GetTicks(), TTime::GetTicks());  // defined even far outside 32 bits
}

TEST(TTime, DatesAndFormats)
{
    using std::chrono::sys_days;
    using namespace std::chrono;
    EXPECT_EQ(TTime::convertDateTimeToUnixtime(sys_days(1970y / 1 / 1)), 0u);
    EXPECT_EQ(TTime::convertDateTimeToUnixtime(sys_days(2000y / 1 / 1)), 946684800u);
    // One second before 1970 is -1, which wraps to 2^32 - 1.
    EXPECT_EQ(TTime::convertDateTimeToUnixtime(sys_days(1970y / 1 / 1) - seconds(1)), 4294967295u);
    EXPECT_EQ(TTime::convertUnixtimeToDateTime(946684800), sys_days(2000y / 1 / 1));

    // Several codes differ from strftime: %j gives a full date and time, and "%%d" is no literal
    // percent sign but prints the day twice, "1010" for 10 February. Fractions of a second are cut
    // off. Text without percent codes is still read as a date pattern, with quotes and backslashes
    // marking literals.
    const std::tuple<const char16_t*, double, const char16_t*> cases[] = {
        { u"%Y-%m-%d %H:%M:%S", 0, u"1970-01-01 00:00:00" }, { u"%c", 0, u"Thu Jan 01 00:00:00 1970" },
        { u"%I %p", 13 * 3600, u"01 PM" }, { u"%R", 0, u"00:00" }, { u"%j", 0, u"1/1/1970 12:00:00 AM" },
        { u"%e", 0, u"1/1/1970" }, { u"%%d", 86400 * 40, u"1010" }, { u"%A %B %y", 951782400, u"Tuesday February 00" },
        { u"%D %T", 1700000000.5, u"11/14/23 22:13:20" }, { u"'lit' \\h HH", 3600, u"lit h 01" },
    };
    for (const auto& [format, time, expected] : cases)
        EXPECT_EQ(TTime::formatTimeString(format, time), expected) << lang::text::EncodeUtf8(format);
    // The old form writes the day without a leading zero, unlike %c above.
    EXPECT_EQ(TTime::converttimetostringOLD(0), u"Thu Jan 1 00:00:00 1970");
    // 1e12 seconds is more than 31000 years, so this falls before the year 1.
    EXPECT_THROW(TTime::formatTimeString(u"%Y", -1e12), lang::ThrownException);
    // The year 9999 is the last one: its last second still formats, the first second of the
    // year 10000 fails (in double arithmetic both bounds meet at the same value).
    EXPECT_EQ(TTime::formatTimeString(u"%Y-%m-%d %T", 253402300799), u"9999-12-31 23:59:59");
    for (double past : { 253402300800.0, 253402300800.5, 1e300 }) {
        EXPECT_THROW(TTime::formatTimeString(u"%Y", past), lang::ThrownException) << past;
        EXPECT_THROW(TTime::converttimetostringOLD(past), lang::ThrownException) << past;
    }
    EXPECT_THROW(TTime::formatTimeString(u"'open", 0), lang::ThrownException);

    platform::LogCapture capture;
    // The call returns 0 whatever the text says, so the logged line is what tells a caller that
    // nothing was parsed.
    EXPECT_EQ(TTime::convertStringToTime(u"%Y", u"2000"), 0);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{ "not implemented TTIme.convertStringToTime args: format=%Y timestring=2000" }));
}

// The strftime codes that map one-to-one onto date patterns agree with python's strftime in UTC.
TEST(TTime, FormatsAgreeWithPythonStrftime)
{
    // The format is pasted between single quotes in the python script, so it must not contain one
    // itself.
    const char* format = "%a %A %b %B %d %H %I %m %M %S %y %Y %F %T %D %p";
    // Includes the leap day 29 February 2000, the last second of 2099 and the last second of the
    // first day.
    const double times[] = { 0, 951782400, 1700000000, 4102444799, 1234567890, 86399 };
    std::ostringstream input;
    for (double t : times)
        input << static_cast<int64_t>(t) << "\n";
    const auto out = baselib_tests::RunPython(std::string(R"(
import sys, time
for line in sys.stdin:
    print(time.strftime(')") + format + R"(', time.gmtime(int(line))))
)", input.str());
    if (!out)
        GTEST_SKIP() << "python3 not available";
    std::istringstream lines(*out);
    std::string expected;
    for (double t : times) {
        ASSERT_TRUE(std::getline(lines, expected));
        EXPECT_EQ(lang::text::EncodeUtf8(TTime::formatTimeString(lang::text::WidenAscii(format), t)), expected) << t;
    }
}

} // namespace
