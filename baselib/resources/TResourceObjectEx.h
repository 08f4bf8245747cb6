// The extra data of a catalogue entry, made on first need: the alternatives (other entries of
// the same name, newest first) and their primary, and the archive data (the archive that holds
// the entry, the entries of an archive, its identifier, its size inside the archive).
// Main thread only.
#pragma once

#include "baselib/TList.h"
#include "lang/Ref.h"

#include <cstdint>
#include <string>

namespace baselib {

class TResourceObject;

class TResourceObjectEx {
public:
    TList<lang::Ref<TResourceObject>>* alternatives = nullptr;
    lang::Ref<TResourceObject> primaryalternative;
    bool checkuserversion = false;
    lang::Ref<TResourceObject> zipcontainer;
    int32_t zipdirpos = -1;
    int16_t zipnum = -1;
    int32_t sizeinzip = 0;
    std::u16string zipidentifier;
    TList<lang::Ref<TResourceObject>>* zipfiles = nullptr;
    bool encoded = false;

    TResourceObjectEx() = default;
    ~TResourceObjectEx() { Dispose(); }
    TResourceObjectEx(const TResourceObjectEx&) = delete;
    TResourceObjectEx& operator=(const TResourceObjectEx&) = delete;

    void Dispose()
    {
        zipcontainer = nullptr;
        delete zipfiles;
        zipfiles = nullptr;
        delete alternatives;
        alternatives = nullptr;
        primaryalternative = nullptr;
    }
};

} // namespace baselib
