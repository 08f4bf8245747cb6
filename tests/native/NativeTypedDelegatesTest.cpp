// What the native core receives from each import, checked against the fake core's records.
#include "host/NativeTypedDelegates.h"
#include "tests/fakecore/FakeCoreClient.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

using host::NativeTypedDelegates;
using lang::Str;

namespace {

// Each char is converted to an unsigned byte, so "\xC3\xA9" becomes 0xC3, 0xA9 even where char is
// signed. A literal passed here ends at its first NUL, so a zero byte inside it would be lost.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Lowercase digits with no separator, so 0xC3 0xA9 gives "c3a9". That is also how python's
// bytes.hex() writes them, which lets the two sides be compared as plain strings.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string out;
    // Two digits and the terminating NUL that snprintf adds.
    char two[3];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

// python3's view of UTF-16 texts, one line each: the unit count and the UTF-8 bytes in hex.
// Empty when python3 is not there.
std::vector<std::string> PythonUnitsAndUtf8(const std::vector<std::u16string>& texts)
{
    // Each argument is one text: an x, then its UTF-16LE bytes in hex. The script drops the x,
    // decodes the rest, and halves the encoded byte count to get units. U+1F600 takes four UTF-16
    // bytes, so its line reads "2 f09f9880". Hex arguments need no shell quoting, whatever
    // characters the texts hold.
    std::string command = "python3 -c \"import sys\n"
                          "for a in sys.argv[1:]:\n"
                          "    s = bytes.fromhex(a[1:]).decode('utf-16-le')\n"
                          "    print(len(s.encode('utf-16-le')) // 2, s.encode('utf-8').hex())\"";
    for (const std::u16string& units : texts) {
        std::vector<uint8_t> le;
        for (char16_t u : units) {
            // The low byte goes first whatever the machine's own byte order, because the script
            // decodes utf-16-le: U+20AC becomes ac 20.
            le.push_back(static_cast<uint8_t>(u & 0xFF));
            le.push_back(static_cast<uint8_t>(u >> 8));
        }
        command += " x" + Hex(le); // the prefix keeps an empty text an argument
    }
    command += " 2>/dev/null";
    std::vector<std::string> lines;
    // The stream is closed with pclose on both ways out of the function. A unique_ptr does not
    // call its deleter on null, so a failed popen needs no special care beyond the check below.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return lines;
    // fgets returns at most 255 characters at a time, and a longer line would come back as two
    // entries and upset the count. The longest line for the present cases has 24 characters.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        std::string line(buffer);
        // Only line ends are stripped. The line for an empty text is "0 " with a trailing space,
        // and the comparison in the test relies on that space being kept.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class NativeTypedDelegatesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this client is not shared between
    // tests. Within one test the recorded calls add up until Reset.
    fakecore::FakeCoreClient core;
};

TEST_F(NativeTypedDelegatesTest, TextArrivesAsNulTerminatedUtf8WithItsUtf16Length)
{
    struct Case {
        std::u16string text;
        std::string utf8Hex;
        int32_t units;
    };
    // Byte count and unit count differ on purpose. The last text has 1+2+3+4+1 = 11 UTF-8 bytes
    // but 1+1+1+2+1 = 6 units, since U+10348 needs a surrogate pair. A length taken from the UTF-8
    // form would fail here.
    const Case cases[] = {
        { u"", "", 0 },
        { u"hi", "6869", 2 },
        { u"\u00e9", "c3a9", 1 },
        { u"\U0001F600", "f09f9880", 2 },
        { u"a\u00e9\u20ac\U00010348z", "61c3a9e282acf0908d887a", 6 },
    };
    std::vector<std::u16string> texts;
    for (const Case& c : cases)
        texts.push_back(c.text);
    // One python process answers for all the texts, and line i belongs to case i.
    const std::vector<std::string> python = PythonUnitsAndUtf8(texts);
    // Without python3 the fixed expectations in the table are still checked. With it, a wrong
    // number of lines must stop the test here, because the loop indexes python[i].
    if (python.empty())
        std::printf("python3 not available: lengths not cross-checked\n");
    else
        ASSERT_EQ(python.size(), texts.size());

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(Hex(Bytes(lang::text::EncodeUtf8(c.text))));
        // Drops the previous case's call, so that call 0 below is the one made in this round.
        core.Reset();
        auto text = Str(c.text);
        ASSERT_EQ(text->LengthInUnits(), c.units);
        NativeTypedDelegates::LogFromHost(text, text->LengthInUnits(), 0);
        ASSERT_EQ(core.CallCount(), 1);
        ASSERT_TRUE(core.CallBytes(0, 0).has_value()); // the empty text is a real address too
        // Addresses and integers are numbered separately within a call. The text is address 0,
        // while the length and the last argument are integers 0 and 1, although they come second
        // and third in the call.
        EXPECT_EQ(Hex(*core.CallBytes(0, 0)), c.utf8Hex);
        EXPECT_EQ(core.CallInt(0, 0), c.units);
        EXPECT_EQ(core.CallInt(0, 1), 0);

        if (!python.empty()) {
            EXPECT_EQ(python[i], std::to_string(c.units) + " " + c.utf8Hex);
        }
    }
}

TEST_F(NativeTypedDelegatesTest, NullTextIsANullAddressAndLengthsPassAsGiven)
{
    // Both lengths are deliberately wrong: 5 for a null text and 99 for three characters. They
    // arrive unchanged, so the import neither measures the text nor corrects the number, and the
    // caller has to pass the right one.
    NativeTypedDelegates::MessageReceiveFromComponent(nullptr, 5, Str(u"abc"), 99);
    ASSERT_EQ(core.CallCount(), 1);
    EXPECT_EQ(core.CallText(0), "MessageReceiveFromComponent(null,5,\"abc\",99)");
    // A null text has no bytes at all, unlike the empty text, which has a value of zero bytes.
    EXPECT_FALSE(core.CallBytes(0, 0).has_value());
    EXPECT_EQ(core.CallAddress(0, 0), nullptr);
}

TEST_F(NativeTypedDelegatesTest, EveryEntryCallsItsSymbolWithItsArgumentsInOrder)
{
    // Six UTF-16 units but seven UTF-8 bytes. The calls below pass 6, and the record shows the two
    // bytes of the accented letter as escapes.
    auto name = Str(u"f\u00e9.txt");
    uint8_t buffer[3] = { 1, 2, 3 };
    // Two by one pixels of three bytes each. The call passes only the width and height, yet the
    // expected record says bytes[6], so the array must really hold that many.
    uint8_t pixels[2 * 1 * 3] = {};
    // A pointer is recorded as bytes[n] where the call tells its size and as addr where it does
    // not. SendFileToHttpRequest passes 2 for a three-byte buffer and is recorded as bytes[2], so
    // the count comes from the argument. Booleans appear as 1 or 0, and 0.1f as 0.100000001. Some
    // lambdas capture the locals above by reference, so they must run while those are in scope.
    const std::pair<std::function<void()>, std::string> cases[] = {
        { [] { NativeTypedDelegates::SetStartServerAmberReach(); }, "SetStartServerAmberReach()" },
        { [] { NativeTypedDelegates::MorvaneUpdate(); }, "MorvaneUpdate()" },
        { [] { NativeTypedDelegates::MorvaneFixedUpdate(); }, "MorvaneFixedUpdate()" },
        { [] { NativeTypedDelegates::OnApplicationFocus(true); }, "OnApplicationFocus(1)" },
        { [] { NativeTypedDelegates::OnApplicationPause(false); }, "OnApplicationPause(0)" },
        { [] { NativeTypedDelegates::DoQuit(); }, "DoQuit()" },
        { [] { NativeTypedDelegates::LogFromHost(Str(u"hi"), 2, 0); }, "LogFromHost(\"hi\",2,0)" },
        { [] { NativeTypedDelegates::MessageReceiveFromComponent(Str(u"onclick"), 7, Str(u"object,GameObject,3"), 19); },
            "MessageReceiveFromComponent(\"onclick\",7,\"object,GameObject,3\",19)" },
        { [] { NativeTypedDelegates::GetManagedString2(Str(u"s"), 1); }, "GetManagedString2(\"s\",1)" },
        { [&] { NativeTypedDelegates::AskFileExists(name, 6); }, "AskFileExists(\"f\\xC3\\xA9.txt\",6)" },
        { [&] { NativeTypedDelegates::FillPointerWithFile(name, 6, buffer); }, "FillPointerWithFile(\"f\\xC3\\xA9.txt\",6,addr)" },
        { [&] { NativeTypedDelegates::SendFileToCpp(Str(u"Assets.zip"), 10, buffer, 3); }, "SendFileToCpp(\"Assets.zip\",10,bytes[3],3)" },
        { [&] { NativeTypedDelegates::SendFileToHttpRequest(Str(u"http://x/y"), 10, buffer, 2); },
            "SendFileToHttpRequest(\"http://x/y\",10,bytes[2],2)" },
        { [] { NativeTypedDelegates::TFileDownload_Download(Str(u"a.png"), 5); }, "TFileDownload_Download(\"a.png\",5)" },
        { [] { NativeTypedDelegates::TFileDownload_Update(Str(u"a.png"), 5); }, "TFileDownload_Update(\"a.png\",5)" },
        { [] { NativeTypedDelegates::TFileDownload_CanDownload(); }, "TFileDownload_CanDownload()" },
        { [] { NativeTypedDelegates::OnTouchEvent(3, -1, 640, 480); }, "OnTouchEvent(3,-1,640,480)" },
        { [] { NativeTypedDelegates::ManageMultiTouch(false); }, "ManageMultiTouch(0)" },
        { [] { NativeTypedDelegates::SetVirtualKeyboardText(Str(u"pw"), 2); }, "SetVirtualKeyboardText(\"pw\",2)" },
        { [] { NativeTypedDelegates::MyKeyEventToC2(65, 1, lang::ValueArray<uint8_t>::From(std::vector<uint8_t>{ 'a' }), 1, 30, true, false); },
            "MyKeyEventToC2(65,1,bytes[1],1,30,1,0)" },
        { [] { NativeTypedDelegates::MyKeyEventToC(65, 2, Str(u"A"), 1, 30, false, true); }, "MyKeyEventToC(65,2,\"A\",1,30,0,1)" },
        { [] { NativeTypedDelegates::NewResolutionFromHost(1920, 1080); }, "NewResolutionFromHost(1920,1080)" },
        { [] { NativeTypedDelegates::GetTextureUpdateCallback(); }, "GetTextureUpdateCallback()" },
        { [&] { NativeTypedDelegates::UpdateMeshFromCpp(buffer, buffer, buffer, nullptr, false); }, "UpdateMeshFromCpp(addr,addr,addr,null,0)" },
        { [] { NativeTypedDelegates::GetRenderEventFunc(); }, "GetRenderEventFunc()" },
        { [] { NativeTypedDelegates::GetRenderEventFuncWithMeshPointer(); }, "GetRenderEventFuncWithMeshPointer()" },
        { [] { NativeTypedDelegates::GetCurrentWrappersLength(); }, "GetCurrentWrappersLength()" },
        { [] { NativeTypedDelegates::GetCurrentWrappersCurrentDone(); }, "GetCurrentWrappersCurrentDone()" },
        { [&] { NativeTypedDelegates::ScreenShotCallBackFromHost(pixels, 2, 1); }, "ScreenShotCallBackFromHost(bytes[6],2,1)" },
        { [] { NativeTypedDelegates::Update3D(); }, "Update3D()" },
        { [] { NativeTypedDelegates::SetPlayerPosition(1.5f, -2.25f, 0.1f); }, "SetPlayerPosition(1.5,-2.25,0.100000001)" },
        { [] { NativeTypedDelegates::SendPlayerCurModified(74); }, "SendPlayerCurModified(74)" },
        { [] { NativeTypedDelegates::base3DAssetsLoadedFromHost(); }, "base3DAssetsLoadedFromHost()" },
        { [] { NativeTypedDelegates::OnLevel3DLoaded(Str(u"Town"), 4); }, "OnLevel3DLoaded(\"Town\",4)" },
        { [] { NativeTypedDelegates::OnLevel3DEnter(Str(u"Town"), 4); }, "OnLevel3DEnter(\"Town\",4)" },
        { [] { NativeTypedDelegates::DestroyRealObjectFromManaged(12); }, "DestroyRealObjectFromManaged(12)" },
        { [] { NativeTypedDelegates::SetFrameTick(0); }, "SetFrameTick(0)" },
    };
    std::vector<std::string> expected;
    for (const auto& [call, text] : cases) {
        call();
        expected.push_back(text);
    }
    // The complete list is compared once, after all the calls, so an extra, missing or reordered
    // call fails as well as a wrong argument.
    EXPECT_EQ(core.CallTexts(), expected);
}

TEST_F(NativeTypedDelegatesTest, BooleanResultIsTrueForAnyNonZeroWord)
{
    // Each word rules out a shortcut: 2 a comparison with 1, -1 a test for positive values, and
    // INT32_MIN a conversion that looks only at the low byte, which is zero there.
    const std::pair<int32_t, bool> cases[] = { { 0, false }, { 1, true }, { 2, true }, { -1, true }, { INT32_MIN, true } };
    for (const auto& [word, expected] : cases) {
        core.SetIntResult("TFileDownload_CanDownload", word);
        core.SetIntResult("FillPointerWithFile", word);
        EXPECT_EQ(NativeTypedDelegates::TFileDownload_CanDownload(), expected) << word;
        EXPECT_EQ(NativeTypedDelegates::FillPointerWithFile(Str(u"none"), 4, nullptr), expected) << word;
    }
}

TEST_F(NativeTypedDelegatesTest, FileReadProtocolAgainstServedFiles)
{
    core.AddFile("f\xC3\xA9.txt", Bytes("hello"));
    auto name = Str(u"f\u00e9.txt");
    // Reading takes two calls: the first answers the size, the second writes the content into
    // memory the caller has allocated.
    int32_t size = NativeTypedDelegates::AskFileExists(name, name->LengthInUnits());
    ASSERT_EQ(size, 5);
    // FillPointerWithFile is given no capacity, so the buffer has to be sized from the answer just
    // received.
    std::vector<uint8_t> buffer(static_cast<size_t>(size));
    NativeTypedDelegates::FillPointerWithFile(name, name->LengthInUnits(), buffer.data());
    EXPECT_EQ(buffer, Bytes("hello"));
    // Call 1 is the fill, and its address 1 is the destination after the name. The core writes
    // straight into the caller's buffer.
    EXPECT_EQ(core.CallAddress(1, 1), buffer.data());

    // Only a value below 1 is required for a missing file, not a particular number.
    EXPECT_LT(NativeTypedDelegates::AskFileExists(Str(u"missing.txt"), 11), 1);
}

TEST_F(NativeTypedDelegatesTest, KeyBytesPassTheArraysOwnAddress)
{
    auto bytes = lang::ValueArray<uint8_t>::From(Bytes("\xC3\xA9"));
    NativeTypedDelegates::MyKeyEventToC2(0, 0, bytes, 2, 0, true, true);
    NativeTypedDelegates::MyKeyEventToC2(0, 0, nullptr, 0, 0, false, false);
    ASSERT_EQ(core.CallCount(), 2);
    // The address must be that of the array's own storage, so a temporary copy would fail even
    // with equal bytes.
    EXPECT_EQ(core.CallAddress(0, 0), bytes->Items().data());
    EXPECT_EQ(core.CallBytes(0, 0), Bytes("\xC3\xA9"));
    // A null array arrives as a null address instead of being refused.
    EXPECT_EQ(core.CallAddress(1, 0), nullptr);
}

TEST_F(NativeTypedDelegatesTest, AddressResultsPassUnchanged)
{
    EXPECT_EQ(NativeTypedDelegates::GetRenderEventFunc(), core.Symbol<void*>("FakeCore_RenderEvent"));
    // Only the address of this variable matters. It is a value that nothing else has, so receiving
    // it back shows that the pointer was not altered.
    int marker = 0;
    core.SetPointerResult("GetTextureUpdateCallback", &marker);
    EXPECT_EQ(NativeTypedDelegates::GetTextureUpdateCallback(), &marker);

    // A queued result is used up by one call, and after that the set result answers each time. The
    // three calls below therefore give 1, 3, 3, although the set comes after the queueing.
    core.QueueIntResult("GetCurrentWrappersCurrentDone", 1);
    core.SetIntResult("GetCurrentWrappersCurrentDone", 3);
    EXPECT_EQ(NativeTypedDelegates::GetCurrentWrappersCurrentDone(), 1);
    EXPECT_EQ(NativeTypedDelegates::GetCurrentWrappersCurrentDone(), 3);
    EXPECT_EQ(NativeTypedDelegates::GetCurrentWrappersCurrentDone(), 3);
}

} // namespace
