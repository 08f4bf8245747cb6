// The value encoding of event messages, and a reflection facility over stored objects that
// nothing in the system calls.
//
// Encoding (GetStringFromObject), decided by the value's run-time type, first match wins:
//   null                          NullReferenceException
//   boolean                       "float,1" / "float,false"
//   text                          "string," and the text unchanged (no escaping: the native core
//                                 parses exactly this form)
//   Int32, Single, UInt32, Double, UInt64
//                                 "float," and Maths.FloatToStrX of the value as a double
//   enumeration                   "enum," full name "." member name
//   other value type, held        "struct," simple name "," object handle
//   other value type, not held    "newstruct," full name "," new struct handle (StoreStruct;
//                                 a type without a struct store fails with its ArgumentException,
//                                 wrapped by the call by name)
//   any other object, held        "object," full name "," object handle
//   any other object, not held    "newobject," full name "," the handle it was just stored under
// Full names drop every "Engine." (the platform's root namespace). Being held is the object
// store's d1ContainsKey, asked before the handle is taken; handles are written by the number
// rule too, and a full store's 0 is written "0". The store is reached by name
// (NativeScriptBindingsObjectStore). Main thread only.
#pragma once

#include "lang/String.h"
#include "lang/TypeInfo.h"

#include <string>

namespace host {

class UReflection {
public:
    static lang::Ref<lang::String> GetStringFromObject(const lang::Ref<lang::Object>& value);
    // Appends the encoding to `out`; on failure `out` may hold part of it.
    static void AppendStringFromObject(std::u16string& out, const lang::Ref<lang::Object>& value);
    // The encoded full name of a type: its full name with every "Engine." removed.
    static const std::u16string& EncodedFullName(const lang::TypeInfo& type);
};

} // namespace host
