// The virtual-key codes of the key-event contract with the native core: the Windows codes under
// their Windows names, letters and digits at their upper-case ASCII codes, and a few names of
// the engine's own (VK_LALT and VK_RALT beside VK_LMENU and VK_RMENU, VK_OEM_COMM,
// VK_OEM_PERIO, VK_OEM_SCROLL). Several names share a value. Constants only; any thread.
#pragma once

#include <cstdint>

namespace host {

class VK {
public:
    VK() = default;

    static constexpr int32_t VK_LBUTTON = 1;
    static constexpr int32_t VK_RBUTTON = 2;
    static constexpr int32_t VK_CANCEL = 3;
    static constexpr int32_t VK_MBUTTON = 4;
    static constexpr int32_t VK_BACK = 8;
    static constexpr int32_t VK_TAB = 9;
    static constexpr int32_t VK_CLEAR = 12;
    static constexpr int32_t VK_RETURN = 13;
    static constexpr int32_t VK_SHIFT = 16;
    static constexpr int32_t VK_CONTROL = 17;
    static constexpr int32_t VK_MENU = 18;
    static constexpr int32_t VK_PAUSE = 19;
    static constexpr int32_t VK_CAPITAL = 20;
    static constexpr int32_t VK_KANA = 21;
    static constexpr int32_t VK_HANGEUL = 21;
    static constexpr int32_t VK_HANGUL = 21;
    static constexpr int32_t VK_JUNJA = 23;
    static constexpr int32_t VK_FINAL = 24;
    static constexpr int32_t VK_HANJA = 25;
    static constexpr int32_t VK_KANJI = 25;
    static constexpr int32_t VK_ESCAPE = 27;
    static constexpr int32_t VK_CONVERT = 28;
    static constexpr int32_t VK_NONCONVERT = 29;
    static constexpr int32_t VK_ACCEPT = 30;
    static constexpr int32_t VK_MODECHANGE = 31;
    static constexpr int32_t VK_SPACE = 32;
    static constexpr int32_t VK_PRIOR = 33;
    static constexpr int32_t VK_NEXT = 34;
    static constexpr int32_t VK_END = 35;
    static constexpr int32_t VK_HOME = 36;
    static constexpr int32_t VK_LEFT = 37;
    static constexpr int32_t VK_UP = 38;
    static constexpr int32_t VK_RIGHT = 39;
    static constexpr int32_t VK_DOWN = 40;
    static constexpr int32_t VK_SELECT = 41;
    static constexpr int32_t VK_PRINT = 42;
    static constexpr int32_t VK_EXECUTE = 43;
    static constexpr int32_t VK_SNAPSHOT = 44;
    static constexpr int32_t VK_INSERT = 45;
    static constexpr int32_t VK_DELETE = 46;
    static constexpr int32_t VK_HELP = 47;
    static constexpr int32_t VK_LWIN = 91;
    static constexpr int32_t VK_RWIN = 92;
    static constexpr int32_t VK_APPS = 93;
    static constexpr int32_t VK_NUMPAD0 = 96;
    static constexpr int32_t VK_NUMPAD1 = 97;
    static constexpr int32_t VK_NUMPAD2 = 98;
    static constexpr int32_t VK_NUMPAD3 = 99;
    static constexpr int32_t VK_NUMPAD4 = 100;
    static constexpr int32_t VK_NUMPAD5 = 101;
    static constexpr int32_t VK_NUMPAD6 = 102;
    static constexpr int32_t VK_NUMPAD7 = 103;
    static constexpr int32_t VK_NUMPAD8 = 104;
    static constexpr int32_t VK_NUMPAD9 = 105;
    static constexpr int32_t VK_MULTIPLY = 106;
    static constexpr int32_t VK_ADD = 107;
    static constexpr int32_t VK_SEPARATOR = 108;
    static constexpr int32_t VK_SUBTRACT = 109;
    static constexpr int32_t VK_DECIMAL = 110;
    static constexpr int32_t VK_DIVIDE = 111;
    static constexpr int32_t VK_F1 = 112;
    static constexpr int32_t VK_F2 = 113;
    static constexpr int32_t VK_F3 = 114;
    static constexpr int32_t VK_F4 = 115;
    static constexpr int32_t VK_F5 = 116;
    static constexpr int32_t VK_F6 = 117;
    static constexpr int32_t VK_F7 = 118;
    static constexpr int32_t VK_F8 = 119;
    static constexpr int32_t VK_F9 = 120;
    static constexpr int32_t VK_F10 = 121;
    static constexpr int32_t VK_F11 = 122;
    static constexpr int32_t VK_F12 = 123;
    static constexpr int32_t VK_F13 = 124;
    static constexpr int32_t VK_F14 = 125;
    static constexpr int32_t VK_F15 = 126;
    static constexpr int32_t VK_F16 = 127;
    static constexpr int32_t VK_F17 = 128;
    static constexpr int32_t VK_F18 = 129;
    static constexpr int32_t VK_F19 = 130;
    static constexpr int32_t VK_F20 = 131;
    static constexpr int32_t VK_F21 = 132;
    static constexpr int32_t VK_F22 = 133;
    static constexpr int32_t VK_F23 = 134;
    static constexpr int32_t VK_F24 = 135;
    static constexpr int32_t VK_NUMLOCK = 144;
    static constexpr int32_t VK_SCROLL = 145;
    static constexpr int32_t VK_OEM_SCROLL = 145;
    static constexpr int32_t VK_LSHIFT = 160;
    static constexpr int32_t VK_RSHIFT = 161;
    static constexpr int32_t VK_LCONTROL = 162;
    static constexpr int32_t VK_RCONTROL = 163;
    static constexpr int32_t VK_LMENU = 164;
    static constexpr int32_t VK_RMENU = 165;
    static constexpr int32_t VK_LALT = 164;
    static constexpr int32_t VK_RALT = 165;
    static constexpr int32_t VK_OEM_1 = 186;
    static constexpr int32_t VK_OEM_PLUS = 187;
    static constexpr int32_t VK_OEM_COMM = 188;
    static constexpr int32_t VK_OEM_MINUS = 189;
    static constexpr int32_t VK_OEM_PERIO = 190;
    static constexpr int32_t VK_OEM_2 = 191;
    static constexpr int32_t VK_OEM_3 = 192;
    static constexpr int32_t VK_OEM_4 = 219;
    static constexpr int32_t VK_OEM_5 = 220;
    static constexpr int32_t VK_OEM_6 = 221;
    static constexpr int32_t VK_OEM_7 = 222;
    static constexpr int32_t VK_OEM_8 = 223;
    static constexpr int32_t VK_OEM_AX = 225;
    static constexpr int32_t VK_OEM_102 = 226;
    static constexpr int32_t VK_ATTN = 246;
    static constexpr int32_t VK_CRSEL = 247;
    static constexpr int32_t VK_EXSEL = 248;
    static constexpr int32_t VK_EREOF = 249;
    static constexpr int32_t VK_PLAY = 250;
    static constexpr int32_t VK_ZOOM = 251;
    static constexpr int32_t VK_NONAME = 252;
    static constexpr int32_t VK_PA1 = 253;
    static constexpr int32_t VK_OEM_CLEAR = 254;
    static constexpr int32_t VK_A = 65;
    static constexpr int32_t VK_B = 66;
    static constexpr int32_t VK_C = 67;
    static constexpr int32_t VK_D = 68;
    static constexpr int32_t VK_E = 69;
    static constexpr int32_t VK_F = 70;
    static constexpr int32_t VK_G = 71;
    static constexpr int32_t VK_H = 72;
    static constexpr int32_t VK_I = 73;
    static constexpr int32_t VK_J = 74;
    static constexpr int32_t VK_K = 75;
    static constexpr int32_t VK_L = 76;
    static constexpr int32_t VK_M = 77;
    static constexpr int32_t VK_N = 78;
    static constexpr int32_t VK_O = 79;
    static constexpr int32_t VK_P = 80;
    static constexpr int32_t VK_Q = 81;
    static constexpr int32_t VK_R = 82;
    static constexpr int32_t VK_S = 83;
    static constexpr int32_t VK_T = 84;
    static constexpr int32_t VK_U = 85;
    static constexpr int32_t VK_V = 86;
    static constexpr int32_t VK_W = 87;
    static constexpr int32_t VK_X = 88;
    static constexpr int32_t VK_Y = 89;
    static constexpr int32_t VK_Z = 90;
    static constexpr int32_t VK_0 = 48;
    static constexpr int32_t VK_1 = 49;
    static constexpr int32_t VK_2 = 50;
    static constexpr int32_t VK_3 = 51;
    static constexpr int32_t VK_4 = 52;
    static constexpr int32_t VK_5 = 53;
    static constexpr int32_t VK_6 = 54;
    static constexpr int32_t VK_7 = 55;
    static constexpr int32_t VK_8 = 56;
    static constexpr int32_t VK_9 = 57;

    // Every name with its value, in the order above (154 of them).
    struct Named {
        const char* name;
        int32_t value;
    };
    static constexpr Named kAll[] = {
        { "VK_LBUTTON", VK::VK_LBUTTON },
        { "VK_RBUTTON", VK::VK_RBUTTON },
        { "VK_CANCEL", VK::VK_CANCEL },
        { "VK_MBUTTON", VK::VK_MBUTTON },
        { "VK_BACK", VK::VK_BACK },
        { "VK_TAB", VK::VK_TAB },
        { "VK_CLEAR", VK::VK_CLEAR },
        { "VK_RETURN", VK::VK_RETURN },
        { "VK_SHIFT", VK::VK_SHIFT },
        { "VK_CONTROL", VK::VK_CONTROL },
        { "VK_MENU", VK::VK_MENU },
        { "VK_PAUSE", VK::VK_PAUSE },
        { "VK_CAPITAL", VK::VK_CAPITAL },
        { "VK_KANA", VK::VK_KANA },
        { "VK_HANGEUL", VK::VK_HANGEUL },
        { "VK_HANGUL", VK::VK_HANGUL },
        { "VK_JUNJA", VK::VK_JUNJA },
        { "VK_FINAL", VK::VK_FINAL },
        { "VK_HANJA", VK::VK_HANJA },
        { "VK_KANJI", VK::VK_KANJI },
        { "VK_ESCAPE", VK::VK_ESCAPE },
        { "VK_CONVERT", VK::VK_CONVERT },
        { "VK_NONCONVERT", VK::VK_NONCONVERT },
        { "VK_ACCEPT", VK::VK_ACCEPT },
        { "VK_MODECHANGE", VK::VK_MODECHANGE },
        { "VK_SPACE", VK::VK_SPACE },
        { "VK_PRIOR", VK::VK_PRIOR },
        { "VK_NEXT", VK::VK_NEXT },
        { "VK_END", VK::VK_END },
        { "VK_HOME", VK::VK_HOME },
        { "VK_LEFT", VK::VK_LEFT },
        { "VK_UP", VK::VK_UP },
        { "VK_RIGHT", VK::VK_RIGHT },
        { "VK_DOWN", VK::VK_DOWN },
        { "VK_SELECT", VK::VK_SELECT },
        { "VK_PRINT", VK::VK_PRINT },
        { "VK_EXECUTE", VK::VK_EXECUTE },
        { "VK_SNAPSHOT", VK::VK_SNAPSHOT },
        { "VK_INSERT", VK::VK_INSERT },
        { "VK_DELETE", VK::VK_DELETE },
        { "VK_HELP", VK::VK_HELP },
        { "VK_LWIN", VK::VK_LWIN },
        { "VK_RWIN", VK::VK_RWIN },
        { "VK_APPS", VK::VK_APPS },
        { "VK_NUMPAD0", VK::VK_NUMPAD0 },
        { "VK_NUMPAD1", VK::VK_NUMPAD1 },
        { "VK_NUMPAD2", VK::VK_NUMPAD2 },
        { "VK_NUMPAD3", VK::VK_NUMPAD3 },
        { "VK_NUMPAD4", VK::VK_NUMPAD4 },
        { "VK_NUMPAD5", VK::VK_NUMPAD5 },
        { "VK_NUMPAD6", VK::VK_NUMPAD6 },
        { "VK_NUMPAD7", VK::VK_NUMPAD7 },
        { "VK_NUMPAD8", VK::VK_NUMPAD8 },
        { "VK_NUMPAD9", VK::VK_NUMPAD9 },
        { "VK_MULTIPLY", VK::VK_MULTIPLY },
        { "VK_ADD", VK::VK_ADD },
        { "VK_SEPARATOR", VK::VK_SEPARATOR },
        { "VK_SUBTRACT", VK::VK_SUBTRACT },
        { "VK_DECIMAL", VK::VK_DECIMAL },
        { "VK_DIVIDE", VK::VK_DIVIDE },
        { "VK_F1", VK::VK_F1 },
        { "VK_F2", VK::VK_F2 },
        { "VK_F3", VK::VK_F3 },
        { "VK_F4", VK::VK_F4 },
        { "VK_F5", VK::VK_F5 },
        { "VK_F6", VK::VK_F6 },
        { "VK_F7", VK::VK_F7 },
        { "VK_F8", VK::VK_F8 },
        { "VK_F9", VK::VK_F9 },
        { "VK_F10", VK::VK_F10 },
        { "VK_F11", VK::VK_F11 },
        { "VK_F12", VK::VK_F12 },
        { "VK_F13", VK::VK_F13 },
        { "VK_F14", VK::VK_F14 },
        { "VK_F15", VK::VK_F15 },
        { "VK_F16", VK::VK_F16 },
        { "VK_F17", VK::VK_F17 },
        { "VK_F18", VK::VK_F18 },
        { "VK_F19", VK::VK_F19 },
        { "VK_F20", VK::VK_F20 },
        { "VK_F21", VK::VK_F21 },
        { "VK_F22", VK::VK_F22 },
        { "VK_F23", VK::VK_F23 },
        { "VK_F24", VK::VK_F24 },
        { "VK_NUMLOCK", VK::VK_NUMLOCK },
        { "VK_SCROLL", VK::VK_SCROLL },
        { "VK_OEM_SCROLL", VK::VK_OEM_SCROLL },
        { "VK_LSHIFT", VK::VK_LSHIFT },
        { "VK_RSHIFT", VK::VK_RSHIFT },
        { "VK_LCONTROL", VK::VK_LCONTROL },
        { "VK_RCONTROL", VK::VK_RCONTROL },
        { "VK_LMENU", VK::VK_LMENU },
        { "VK_RMENU", VK::VK_RMENU },
        { "VK_LALT", VK::VK_LALT },
        { "VK_RALT", VK::VK_RALT },
        { "VK_OEM_1", VK::VK_OEM_1 },
        { "VK_OEM_PLUS", VK::VK_OEM_PLUS },
        { "VK_OEM_COMM", VK::VK_OEM_COMM },
        { "VK_OEM_MINUS", VK::VK_OEM_MINUS },
        { "VK_OEM_PERIO", VK::VK_OEM_PERIO },
        { "VK_OEM_2", VK::VK_OEM_2 },
        { "VK_OEM_3", VK::VK_OEM_3 },
        { "VK_OEM_4", VK::VK_OEM_4 },
        { "VK_OEM_5", VK::VK_OEM_5 },
        { "VK_OEM_6", VK::VK_OEM_6 },
        { "VK_OEM_7", VK::VK_OEM_7 },
        { "VK_OEM_8", VK::VK_OEM_8 },
        { "VK_OEM_AX", VK::VK_OEM_AX },
        { "VK_OEM_102", VK::VK_OEM_102 },
        { "VK_ATTN", VK::VK_ATTN },
        { "VK_CRSEL", VK::VK_CRSEL },
        { "VK_EXSEL", VK::VK_EXSEL },
        { "VK_EREOF", VK::VK_EREOF },
        { "VK_PLAY", VK::VK_PLAY },
        { "VK_ZOOM", VK::VK_ZOOM },
        { "VK_NONAME", VK::VK_NONAME },
        { "VK_PA1", VK::VK_PA1 },
        { "VK_OEM_CLEAR", VK::VK_OEM_CLEAR },
        { "VK_A", VK::VK_A },
        { "VK_B", VK::VK_B },
        { "VK_C", VK::VK_C },
        { "VK_D", VK::VK_D },
        { "VK_E", VK::VK_E },
        { "VK_F", VK::VK_F },
        { "VK_G", VK::VK_G },
        { "VK_H", VK::VK_H },
        { "VK_I", VK::VK_I },
        { "VK_J", VK::VK_J },
        { "VK_K", VK::VK_K },
        { "VK_L", VK::VK_L },
        { "VK_M", VK::VK_M },
        { "VK_N", VK::VK_N },
        { "VK_O", VK::VK_O },
        { "VK_P", VK::VK_P },
        { "VK_Q", VK::VK_Q },
        { "VK_R", VK::VK_R },
        { "VK_S", VK::VK_S },
        { "VK_T", VK::VK_T },
        { "VK_U", VK::VK_U },
        { "VK_V", VK::VK_V },
        { "VK_W", VK::VK_W },
        { "VK_X", VK::VK_X },
        { "VK_Y", VK::VK_Y },
        { "VK_Z", VK::VK_Z },
        { "VK_0", VK::VK_0 },
        { "VK_1", VK::VK_1 },
        { "VK_2", VK::VK_2 },
        { "VK_3", VK::VK_3 },
        { "VK_4", VK::VK_4 },
        { "VK_5", VK::VK_5 },
        { "VK_6", VK::VK_6 },
        { "VK_7", VK::VK_7 },
        { "VK_8", VK::VK_8 },
        { "VK_9", VK::VK_9 },
    };
};

} // namespace host
