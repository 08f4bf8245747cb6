// The payload writer and reader through their entries (2507-2517), cross-checked with python3's
// struct and a few-line 7-bit length encoder, and the reader's refusals of lengths it cannot trust.
#include "tests/net/NetFixture.h"

#include "platform/net/ReliableUdp.h"

#include <functional>

namespace net_tests {
namespace {

using New = int32_t (*)();
using PutI32 = void (*)(int32_t, int32_t);
using PutF32 = void (*)(int32_t, float);
using PutChar = void (*)(int32_t, uint8_t);
using Send1 = void (*)(uint64_t, int32_t, int32_t);
using Get32 = int32_t (*)(int32_t);
using GetF32 = float (*)(int32_t);
using GetChar = uint8_t (*)(int32_t);

// The oracle's helpers: v is the 7-bit length, s a length-prefixed UTF-8 text.
constexpr const char* kOracle =
    "import struct\n"
    "def v(n):\n"
    "    o = b\"\"\n"
    "    while n >= 0x80:\n"
    "        o += bytes([n & 0x7F | 0x80]); n >>= 7\n"
    "    return o + bytes([n])\n"
    "def s(t):\n"
    "    b = t.encode(\"utf-8\"); return v(len(b)) + b\n";

// The reader tells two kinds of bad payload apart: one that ends before its value is complete, and
// one whose length prefix is itself malformed.
constexpr const char* kEndOfStream = "_SetManagedException:System.IO.EndOfStreamException";
constexpr const char* kFormat = "_SetManagedException:System.FormatException";

// Neither end is inspected directly. Written bytes are observed by sending the writer and looking
// at what the messaging layer recorded, and a reader is obtained by delivering a message and
// taking the handle out of the event.
class PayloadTest : public NetTest {
protected:
    // The bytes the writer sent as one unnamed message to client 1 on channel 5.
    std::string Sent(int32_t writer)
    {
        At<Send1>(2525)(1, writer, 5);
        // The recorded messages add up during a test, so the one just sent is the last.
        const auto& sent = platform::hostnet::CustomMessagingManager::Sent();
        return sent.empty() ? "<nothing sent>" : Hex(sent.back().bytes);
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        // An empty text gives no lines at all, not one empty line, so a python that printed
        // nothing shows up as a wrong count. Python() has already trimmed the final line end, so
        // no empty entry follows the last line.
        while (start <= text.size() && !text.empty()) {
            const size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return lines;
    }

    // A reader over the bytes, as the native core receives it with "onUnnamedMessage".
    int32_t ReaderOver(std::vector<uint8_t> bytes)
    {
        // Done once per test. Subscribing again for each payload would make a single message
        // arrive several times, each time with another reader.
        if (!platform::hostnet::NetworkManager::Singleton()) {
            platform::hostnet::NetworkManager::Create();
            m_receiver = platform::GameObject::Create(u"Receiver");
            At<void (*)(int32_t)>(2519)(Hold(m_receiver));
        }
        platform::hostnet::CustomMessagingManager::ReceiveUnnamedMessage(7, bytes);
        const std::string last = Messages().empty() ? std::string() : Messages().back();
        const std::string marker = "newobject,Morvane3D.NetSyncExtension.BinaryReaderWrapper,";
        const size_t at = last.find(marker);
        // Zero means that no reader arrived. It is the null handle, so a caller can assert on it
        // before reading.
        return at == std::string::npos ? 0 : std::stoi(last.substr(at + marker.size()));
    }

    // Null until ReaderOver first runs. As a member it keeps the receiver referenced between the
    // payloads of one test.
    lang::Ref<platform::GameObject> m_receiver;
};

TEST_F(PayloadTest, WrittenBytesMatchThePythonOracle)
{
    struct Case {
        const char* what;
        std::function<void(PayloadTest&, int32_t)> put;
        std::string python;
    };
    // 200 is the first length here above 127, so its prefix takes two bytes: 200 = 1 * 128 + 72,
    // written as C8 01. The 20000 below is 1 * 16384 + 28 * 128 + 32, written as A0 9C 01.
    const std::string text200(200, 'x');
    // The third field is a python expression that yields the expected bytes. The "<" in the struct
    // formats matters: it fixes little-endian order and turns off padding, which would otherwise
    // separate a bool from the int after it.
    const Case cases[] = {
        { "bool 5, int -2, text ab",
          [](PayloadTest& t, int32_t w) {
              // Any non-zero value is written as the single byte 01, so the 5 must not survive.
              t.At<PutI32>(2508)(w, 5);
              t.At<PutI32>(2510)(w, -2);
              t.At<PutI32>(2511)(w, t.NewString("ab"));
          },
          "struct.pack(\"<?i\", True, -2) + s(\"ab\")" },
        { "empty text", [](PayloadTest& t, int32_t w) { t.At<PutI32>(2511)(w, t.NewString("")); }, "s(\"\")" },
        { "text of 200 bytes",
          [text200](PayloadTest& t, int32_t w) { t.At<PutI32>(2511)(w, t.NewString(text200.c_str())); }, "s(\"x\" * 200)" },
        { "text of 20000 bytes, a three-byte prefix",
          [](PayloadTest& t, int32_t w) { t.At<PutI32>(2511)(w, t.NewString(std::string(20000, 'y').c_str())); }, "s(\"y\" * 20000)" },
        { "non-ASCII text", [](PayloadTest& t, int32_t w) { t.At<PutI32>(2511)(w, t.NewString("\xC3\xA9\xE2\x82\xAC")); }, "s(\"\\u00e9\\u20ac\")" },
        { "0x141 keeps its low byte", [](PayloadTest& t, int32_t w) { t.At<PutChar>(2512)(w, static_cast<uint8_t>(0x141)); }, "b\"A\"" },
        { "character 0xE9 as UTF-8", [](PayloadTest& t, int32_t w) { t.At<PutChar>(2512)(w, 0xE9); }, "\"\\u00e9\".encode(\"utf-8\")" },
        { "floats and the int extremes",
          [](PayloadTest& t, int32_t w) {
              t.At<PutF32>(2509)(w, 1.5f);
              // Negative zero equals zero but differs in its sign bit, so only a bitwise copy
              // gives 00 00 00 80.
              t.At<PutF32>(2509)(w, -0.0f);
              t.At<PutI32>(2510)(w, INT32_MIN);
              t.At<PutI32>(2510)(w, INT32_MAX);
              t.At<PutI32>(2508)(w, 0);
          },
          "struct.pack(\"<ffii?\", 1.5, -0.0, -2**31, 2**31 - 1, False)" },
    };
    // The script becomes one print per case, run in a single process. Python() wraps it in single
    // quotes for the shell, so neither the helpers nor a case's expression may contain one. The
    // hex(" ").upper() produces the same form as Hex().
    std::string script = kOracle;
    for (const Case& c : cases)
        script += "print((" + c.python + ").hex(\" \").upper())\n";
    const std::vector<std::string> expected = Lines(Python(script));
    // Line i is used for case i below, so a failed script or a missing line must stop the test
    // here.
    ASSERT_EQ(expected.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // A new writer for each case, because a writer keeps its bytes after a send.
        const int32_t writer = At<New>(2507)();
        cases[i].put(*this, writer);
        EXPECT_EQ(Sent(writer), expected[i]);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PayloadTest, TheWriterLogsItsBirthKeepsItsBytesAcrossSendsAndRefusesANullText)
{
    // Has to start before the writer is made, since the first line expected is the one its
    // constructor logs.
    platform::LogCapture log;
    const int32_t writer = At<New>(2507)();
    At<PutI32>(2510)(writer, 1);
    EXPECT_EQ(Sent(writer), "01 00 00 00");
    At<PutI32>(2508)(writer, 1);
    EXPECT_EQ(Sent(writer), "01 00 00 00 01") << "a send does not clear the writer";
    // Handle 0 is a null text. It is refused before the length prefix is written, so the next send
    // shows the same five bytes.
    At<PutI32>(2511)(writer, 0);
    EXPECT_EQ(Sent(writer), "01 00 00 00 01") << "a refused text writes nothing";
    EXPECT_EQ(Reports(), std::vector<std::string> { "_SetManagedException:System.ArgumentNullException" });
    const auto texts = log.Texts();
    EXPECT_EQ(texts.front(), "new BinaryWriterWrapper");
    // One line for each of the three calls to Sent() above.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "SendUnnamedMessage"), 3);
}

TEST_F(PayloadTest, TheReaderReadsTheWritersOrderAndRefusesWhatItCannotTrust)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        std::function<void(PayloadTest&, int32_t)> read;
        std::vector<std::string> reports;
    };
    // The last prefix byte decides the refusal. Four times FF gives 28 one bits: with 0F on top
    // the length is 2^32-1, too large for an int and a format error, with 07 it is 2^31-1, a legal
    // length that the payload cannot satisfy. In the float, 00 00 C0 3F is 0x3FC00000, which is
    // 1.5.
    const Case cases[] = {
        { "int, text, bool",
          { 0x01, 0, 0, 0, 0x03, 'a', 'b', 'c', 0x01 },
          [](PayloadTest& t, int32_t r) {
              EXPECT_EQ(t.At<Get32>(2515)(r), 1);
              EXPECT_EQ(t.TextOf(t.At<Get32>(2516)(r)), u"abc");
              EXPECT_EQ(t.At<Get32>(2513)(r), 1);
          },
          {} },
        { "a bool byte 2 is true, a float", { 0x02, 0x00, 0x00, 0xC0, 0x3F },
          [](PayloadTest& t, int32_t r) {
              EXPECT_EQ(t.At<Get32>(2513)(r), 1);
              EXPECT_EQ(t.At<GetF32>(2514)(r), 1.5f);
          },
          {} },
        { "C3 A9 reads as 0xE9", { 0xC3, 0xA9 }, [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<GetChar>(2517)(r), 0xE9); }, {} },
        { "a character above 0xFF answers its low byte", { 0xE2, 0x82, 0xAC },
          [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<GetChar>(2517)(r), 0xAC); }, {} },
        { "a truncated text fails and the text stays readable after nothing",
          { 0x05, 'a', 'b' },
          [](PayloadTest& t, int32_t r) {
              // The prefix promises five bytes and only two follow. The failed read puts the
              // position back in front of the prefix, which the next read proves.
              EXPECT_EQ(t.At<Get32>(2516)(r), 0);
              EXPECT_EQ(t.At<Get32>(2513)(r), 1) << "nothing was consumed: the prefix byte 5 reads as true";
          },
          { kEndOfStream } },
        { "a six-byte prefix", { 0x80, 0x80, 0x80, 0x80, 0x80, 0x00 },
          [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<Get32>(2516)(r), 0); }, { kFormat } },
        { "a prefix above 2^31-1", { 0xFF, 0xFF, 0xFF, 0xFF, 0x0F },
          [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<Get32>(2516)(r), 0); }, { kFormat } },
        { "a prefix of 2^31-1 past the end", { 0xFF, 0xFF, 0xFF, 0xFF, 0x07 },
          [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<Get32>(2516)(r), 0); }, { kEndOfStream } },
        { "a prefix cut short", { 0x80 }, [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<Get32>(2516)(r), 0); }, { kEndOfStream } },
        { "every get past the end", {},
          [](PayloadTest& t, int32_t r) {
              // Each failed read answers zero and makes its own report, hence four reports. A zero
              // alone does not tell a failure from a stored zero.
              EXPECT_EQ(t.At<Get32>(2513)(r), 0);
              EXPECT_EQ(t.At<GetF32>(2514)(r), 0.0f);
              EXPECT_EQ(t.At<Get32>(2515)(r), 0);
              EXPECT_EQ(t.At<GetChar>(2517)(r), 0);
          },
          { kEndOfStream, kEndOfStream, kEndOfStream, kEndOfStream } },
        { "an int cut short", { 1, 2, 3 }, [](PayloadTest& t, int32_t r) { EXPECT_EQ(t.At<Get32>(2515)(r), 0); }, { kEndOfStream } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t reader = ReaderOver(c.payload);
        ASSERT_NE(reader, 0);
        // Clears what delivering the message produced, so that the reports compared below come
        // from the reads alone.
        Forget();
        c.read(*this, reader);
        EXPECT_EQ(Reports(), c.reports);
    }
}

TEST_F(PayloadTest, MalformedUtf8ReadsAsPythonsReplacingDecoder)
{
    // Each sample as "bytes in hex;UTF-16 units of decode('utf-8', 'replace')".
    const std::vector<std::string> lines = Lines(Python(
        "import struct\n"
        "for b in [b\"a\\xffb\", b\"\\xc3(\", b\"\\xe2\\x82\", b\"\\xf0\\x9f\\x98\\x80\", b\"\\xed\\xa0\\x80x\", b\"\\xc0\\xaf\",\n"
        "          b\"\\xf4\\x90\\x80\\x80\", b\"\\xe2\\x82\\xac\\x80\", b\"\\xe0\\x80\\xaf\", b\"\\xf1\\x80\\x80\"]:\n"
        "    t = b.decode(\"utf-8\", \"replace\").encode(\"utf-16-le\")\n"
        "    print(b.hex() + \";\" + \" \".join(\"%04X\" % u for u in struct.unpack(\"<%dH\" % (len(t) // 2), t)))\n"));
    // There are ten samples, and the count also catches a python that is not there, which would
    // otherwise leave the loop with nothing to check.
    ASSERT_EQ(lines.size(), 10u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::string bytesHex = line.substr(0, line.find(';'));
        // The payload begins with its length prefix. One byte is enough, because the samples have
        // at most four bytes and a prefix grows only from 128 on.
        std::vector<uint8_t> payload { static_cast<uint8_t>(bytesHex.size() / 2) };
        for (size_t i = 0; i + 1 < bytesHex.size(); i += 2)
            payload.push_back(static_cast<uint8_t>(std::stoi(bytesHex.substr(i, 2), nullptr, 16)));
        // For the first sample the payload is 03 61 FF 62 and the text must be 0061 FFFD 0062. How
        // many replacement characters appear matters too: the cut-off E2 82 gives one, while C0 AF
        // gives two.
        const std::u16string text = TextOf(At<Get32>(2516)(ReaderOver(payload)));
        std::string got;
        char cell[8];
        for (char16_t unit : text) {
            std::snprintf(cell, sizeof cell, "%04X ", static_cast<unsigned>(unit));
            got += cell;
        }
        // Python joins the units without a trailing space, so the last one is removed here.
        if (!got.empty())
            got.pop_back();
        EXPECT_EQ(got, line.substr(line.find(';') + 1));
    }
}

// A plain TEST without the fixture: the functions are called directly on a writer, so no core,
// entries or handles are needed.
TEST(UdpNetExtensionTest, TypedWritesUseTheDataWritersEncoding)
{
    using host::UdpNetExtension;
    auto writer = lang::MakeRef<platform::reliableudp::NetDataWriter>();
    UdpNetExtension::PutString(*writer, lang::String::FromUtf16(u""));
    // A null string is accepted and written like the empty one, as four zero bytes. The bytes do
    // not tell the two apart, unlike the payload writer, which refuses a null text.
    UdpNetExtension::PutString(*writer, nullptr);
    // The length is a four-byte count of UTF-8 bytes, here 2 for one character, followed by C3 A9.
    UdpNetExtension::PutString(*writer, lang::String::FromUtf16(u"\u00e9"));
    // A character is written as its two-byte UTF-16 unit, low byte first: AC 20. The payload
    // writer's entry 2512 uses UTF-8 instead, so the two formats must not be mixed.
    UdpNetExtension::PutChar(*writer, u'\u20ac');
    UdpNetExtension::PutBool(*writer, true);
    UdpNetExtension::PutInt(*writer, -2);
    UdpNetExtension::PutFloat(*writer, 1.5f);
    // In order, 4 + 4 + 6 bytes for the strings, 2 for the character, 1 for the bool and 4 each
    // for the int and the float: 25 in all, with no padding between them.
    EXPECT_EQ(NetTest::Hex(writer->Data()), "00 00 00 00 00 00 00 00 02 00 00 00 C3 A9 AC 20 01 FE FF FF FF 00 00 C0 3F");
}

} // namespace
} // namespace net_tests
