// The extra data of a catalogue entry, made on first need: the alternatives (other entries of
// the same name, newest first) and their primary, and the archive data (the archive that holds
// the entry, the entries of an archive, its identifier, its size inside the archive).
// Links point one way only, so that no two entries keep each other alive: a primary owns its
// alternatives and each points back weakly; an entry owns its archive (which may outlive its
// own place in the catalogue) and the archive lists its entries weakly.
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
    lang::WeakRef<TResourceObject> primaryalternative;
    bool checkuserversion = false;
    lang::Ref<TResourceObject> zipcontainer;
    int32_t zipdirpos = -1;
    int16_t zipnum = -1;
    int32_t sizeinzip = 0;
    std::u16string zipidentifier;
    TList<lang::WeakRef<TResourceObject>>* zipfiles = nullptr;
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
        primaryalternative.reset();
    }
};

} // namespace baselib
