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
// (NativeScriptBindingsObjectStore).
//
// Reflection facility (no caller in the host): call a method, read or write a field or
// property of a stored object or of a scene object's component, by name, over the members a
// type registered with lang::MemberRegistry. Arguments come as one comma text (TStringList);
// each item's first character tags it: '1' a number, '2' a text or character, '3' an object
// handle; the rest is the value. Answers are texts; the failures the system defines are
// answers, not exceptions. Trace lines only while the DEBUG switches are on (they are off and
// nothing sets them). Main thread only.
#pragma once

#include "lang/Reflection.h"
#include "lang/String.h"
#include "lang/TypeInfo.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace baselib {
class TStringList;
}

namespace host {

class UReflection final : public lang::Object {
    MORVANE_OBJECT_TYPE(UReflection)
public:
    UReflection() = default;

    static inline bool DEBUGTRIGGERFUNCTION = false;
    static inline bool DEBUGTRIGGERGET = false;
    static inline bool DEBUGFINDCORRECTMETHOD = false;
    // The last block StructToPtr made; blocks are never freed, so an address answered earlier
    // stays valid.
    static inline void* tempptr = nullptr;

    static lang::Ref<lang::String> GetStringFromObject(const lang::Ref<lang::Object>& value);
    // Appends the encoding to `out`; on failure `out` may hold part of it.
    static void AppendStringFromObject(std::u16string& out, const lang::Ref<lang::Object>& value);
    // The encoded full name of a type: its full name with every "Engine." removed.
    static const std::u16string& EncodedFullName(const lang::TypeInfo& type);

    // " object not found", " MethodInfo not found", or the answer of the call below.
    static void TriggerFunction(int32_t handle, std::u16string_view methodName, std::u16string_view arguments, std::u16string& answer);
    // Among the public instance and static methods of that name with as many parameters as
    // there are items, the first TestMethodArguments accepts; none gives null.
    static const lang::MethodInfo* GetFunction(const lang::TypeInfo& type, std::u16string_view methodName,
                                               const baselib::TStringList& items);
    static bool TestMethodArguments(const lang::MethodInfo& method, const baselib::TStringList& items);
    // "paramslist count=N given=<arguments>" when the counts differ; otherwise "null", the
    // value encoding of the result, or the text of the exception the call raised.
    static std::u16string TriggerFunction(const lang::Ref<lang::Object>& object, const lang::MethodInfo& method,
                                          std::u16string_view arguments);
    // A value of `type` from text: booleans by strtoboolean, texts unchanged, Int32 by
    // Maths.StrToInt, Single, UInt32 and Double by Maths.StrToFloat; any other type (or an
    // unknown one, null) reads the text as an object handle: the stored object, or null with
    // the log line " object not found".
    static lang::Ref<lang::Object> GetObjectFromStringAndType(const lang::TypeInfo* type, std::u16string_view text);
    // True for "true" in any letter case and for "1".
    static bool strtoboolean(std::u16string_view text);

    // " object not found", "no field or property with this name", or the value encoding of the
    // property's value (which wins) or the field's.
    static void TriggerGet(int32_t handle, std::u16string_view name, std::u16string& answer);
    // Sets the public field to the value text without its first character; a missing object
    // or field does nothing.
    static void TriggerSet(int32_t handle, std::u16string_view name, std::u16string_view value);
    static const lang::FieldInfo* GetField(const lang::TypeInfo& type, std::u16string_view name);
    static const lang::PropertyInfo* GetProperty(const lang::TypeInfo& type, std::u16string_view name);

    // Logs "SetValue " and the four texts joined by "-"; answers " sceneObject not found",
    // " Component not found", " FieldInfo not found" or the answer of SetFieldValue.
    static void SetValueOnSceneObjectComponent(std::u16string_view sceneObjectName, std::u16string_view componentText,
                                               std::u16string_view fieldName, std::u16string_view value, std::u16string& answer);
    // "ok" after setting a boolean, text, Int32, Single, Double, UInt32 or UInt64 field;
    // "fieldtype=<type> not compatible with value=<value>" for any other, setting nothing.
    static std::u16string SetFieldValue(const lang::Ref<lang::Object>& object, const lang::FieldInfo& field, std::u16string_view value);
    // Does nothing observable.
    static void SetFieldValue(const lang::FieldInfo& field);
    // "true"/"false", the text, the number text of an Int32, UInt32, Single or Double, else "not found".
    static std::u16string GetFieldValue(const lang::Ref<lang::Object>& object, const lang::FieldInfo& field);
    static lang::Ref<platform::GameObject> GetSceneObjectByName(std::u16string_view name);
    // The first component whose type's full name contains the text.
    static lang::Ref<platform::Component> GetComponent(const platform::GameObject& sceneObject, std::u16string_view componentText);
    // Answer null and do nothing.
    static lang::Ref<lang::String> TriggerFunctionOnSceneObjectComponent(std::u16string_view sceneObjectName, std::u16string_view componentText,
                                                                         std::u16string_view methodName, std::u16string_view arguments);
    static lang::Ref<lang::String> GetValueOnSceneObjectComponent(std::u16string_view sceneObjectName, std::u16string_view componentText,
                                                                  std::u16string_view fieldName);

    // The first type of that full name over the loaded assemblies, the last loaded first; null
    // for none. The answer keeps its assembly alive.
    static std::shared_ptr<const lang::AssemblyType> GetTypeByName(std::string_view name);
    // Copies a boxed value into a new unmanaged block of its size, keeps the address in tempptr
    // and answers it. ArgumentNullException for null, ArgumentException for a non-value.
    static void* StructToPtr(const lang::Ref<lang::Object>& value);
};

} // namespace host
