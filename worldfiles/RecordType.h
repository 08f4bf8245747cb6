// The type descriptor of a world record (a class without namespace), for the converter
// lookups and the marker table. Main thread builds descriptors first.
#pragma once

#include "lang/TypeInfo.h"

namespace worldfiles {

inline const lang::TypeInfo& DefineRecordType(const char* name, const lang::TypeInfo* base = nullptr)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = name, .baseType = base });
}

} // namespace worldfiles
