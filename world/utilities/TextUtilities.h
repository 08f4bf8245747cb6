// Small utilities of the 3D client that nothing in the host calls (native scripts and tools
// may): the n-th occurrence of a text, the engine's one-byte length-prefixed net text, and the
// example class of the runtime's script interface. Pure; any thread.
#pragma once

#include "lang/String.h"

#include <cstdint>

namespace world {

class Extensions {
public:
    // The index of occurrence nth + 1 of value in str (nth 0: the first), each next search
    // starting one unit after the previous find; -1 when there are fewer. Comparison is by
    // UTF-16 unit. A null str or value raises NullReferenceException.
    static int32_t IndexOfNth(const lang::Ref<lang::String>& str, const lang::Ref<lang::String>& value, int32_t nth = 0);
};

class TOrvelConnection {
public:
    static constexpr int32_t MAX1BYTEVALUE = 223;
    // One unit of code length + 32, then the text; a text longer than MAX1BYTEVALUE units is
    // cut to that length and takes the code 255. A null text raises NullReferenceException.
    static lang::Ref<lang::String> Get1PlusTextNetString(const lang::Ref<lang::String>& text);
};

class MyPublicRuntimeExampleClass {
public:
    // parameter1 + parameter2 when parameter3, else parameter1 - parameter2 (wrapping).
    static int32_t CountThingsAndDoStuff(int32_t parameter1, int32_t parameter2, bool parameter3);
};

} // namespace world
