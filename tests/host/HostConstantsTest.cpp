#include "host/Dbg.h"
#include "host/LoadFromAssembly.h"
#include "host/TLog.h"
#include "host/TStringConstants.h"

#include <gtest/gtest.h>

using host::TStringConstants;

TEST(HostConstants, DebugSwitchesStartOff)
{
    EXPECT_FALSE(host::TLog::DEBUGALL);
    EXPECT_FALSE(host::TLog::DEBUGTHREADS);
    EXPECT_FALSE(host::Dbg::DEBUGLEVELLOAD);
    EXPECT_FALSE(host::LoadFromAssembly::DEBUGLOADFROMASSEMBLY);
}

TEST(HostConstants, WordBorderIsTheThirtyThreeCharactersInOrder)
{
    const std::u16string expected{ 0x20, 0x2E, 0x2C, 0x3B, 0x3A, 0x2D, 0x5F, 0x3E, 0x3C, 0x7C, 0x21,
                                   0x22, 0xA7, 0x24, 0x25, 0x26, 0x2F, 0x5C, 0x28, 0x29, 0x3D, 0x3F,
                                   0x60, 0xB4, 0x7B, 0x5B, 0x5D, 0x7D, 0x2B, 0x2A, 0x7E, 0x23, 0x27 };
    EXPECT_EQ(TStringConstants::wordborder, expected);
    EXPECT_EQ(TStringConstants::oldstringlineend, u'\u00A7');
    EXPECT_EQ(TStringConstants::nullcharacter, u'0');
}

TEST(HostConstants, ModifierPairsAreTheUnionOfTwoSingleBits)
{
    const struct { int32_t left, right, pair, expectedPair; } pairs[] = {
        { TStringConstants::SI_LSHIFT, TStringConstants::SI_RSHIFT, TStringConstants::SI_SHIFT, 3 },
        { TStringConstants::SI_LCTRL, TStringConstants::SI_RCTRL, TStringConstants::SI_CTRL, 12 },
        { TStringConstants::SI_LALT, TStringConstants::SI_RALT, TStringConstants::SI_ALT, 48 },
        { TStringConstants::SI_MAC_LOPT, TStringConstants::SI_MAC_ROPT, TStringConstants::SI_MAC_OPT, 192 },
    };
    int32_t seen = 0;
    for (const auto& p : pairs) {
        EXPECT_EQ(p.pair, p.expectedPair);
        EXPECT_EQ(p.left & p.right, 0);
        EXPECT_EQ(p.left | p.right, p.pair);
        EXPECT_EQ(seen & p.pair, 0) << "pairs share no bit";
        seen |= p.pair;
    }
}
