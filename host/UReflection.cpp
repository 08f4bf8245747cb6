/*
 * Converts between live objects and a tagged text form, and uses that text to call methods and to
 * read or write members of objects found by handle or by scene name. Incoming arguments are list
 * items that begin with a one-character prefix: GetFunction uses the prefixes to pick an overload,
 * then TriggerFunction drops them and converts each item by its parameter's type. Outgoing values
 * become a kind, a comma, and then either the value or a type name with a handle. Handles come
 * from NativeScriptBindingsObjectStore, which both directions share. Some helpers keep their last
 * results in unguarded statics, so calls must not overlap on several threads.
 */
#include "host/UReflection.h"

#include "baselib/Maths.h"
#include "baselib/NumberText.h"
#include "baselib/TStringList.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "lang/Box.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unordered_map>

namespace host {

namespace {

void AppendNumber(std::u16string& out, double value)
{
    // FloatToStrX is given no size, so the buffer must be large enough for its longest text.
    // TryAppendNumber reserves the same 40 units after its tag; keep the two in step.
    char16_t buffer[40];
    const size_t length = baselib::Maths::FloatToStrX(value, buffer);
    out.append(buffer, length);
}

// The decimal digits of a handle of at least 0, written backwards to end just before `end`.
char16_t* WriteHandleDigits(char16_t* end, int32_t handle)
{
    // The loop body runs before the test so that 0 still yields one digit. For 305 it writes 5,
    // then 0, then 3, and returns the address of the 3.
    do {
        *--end = static_cast<char16_t>(u'0' + handle % 10);
        handle /= 10;
    } while (handle != 0);
    return end;
}

// A handle by the number rule: handles are small whole numbers (0 to the store's capacity), whose
// number text is their plain decimal form.
void AppendHandle(std::u16string& out, int32_t handle)
{
    // The remainder of a negative number is negative and would give characters below '0', so these
    // take the general number path.
    if (handle < 0) {
        AppendNumber(out, handle);
        return;
    }
    // Ten digits hold the largest int32, 2147483647.
    char16_t digits[10];
    const char16_t* first = WriteHandleDigits(std::end(digits), handle);
    out.append(first, static_cast<size_t>(std::end(digits) - first));
}

// The pieces in order, in one append when they fit a small buffer.
void AppendPieces(std::u16string& out, std::initializer_list<std::u16string_view> pieces)
{
    char16_t text[128];
    size_t total = 0;
    for (std::u16string_view piece : pieces)
        total += piece.size();
    if (total > std::size(text)) {
        // The pieces must not point into `out`: the first append may move its storage while later
        // pieces are still to be read.
        for (std::u16string_view piece : pieces)
            out += piece;
        return;
    }
    char16_t* p = text;
    for (std::u16string_view piece : pieces)
        p = std::copy(piece.begin(), piece.end(), p);
    out.append(text, total);
}

// "<tag><name>,<handle>", in one append when it fits a small buffer (an object's value text).
void AppendTaggedHandle(std::u16string& out, std::u16string_view tag, std::u16string_view name, int32_t handle)
{
    char16_t text[96];
    // The 11 is the comma plus at most ten digits. With the tag "object," (7 units), names of up
    // to 78 units fit the 96, and longer ones are appended part by part.
    if (handle < 0 || tag.size() + name.size() + 11 > std::size(text)) {
        out += tag;
        out += name;
        out += u',';
        AppendHandle(out, handle);
        return;
    }
    char16_t* p = std::copy(tag.begin(), tag.end(), text);
    p = std::copy(name.begin(), name.end(), p);
    *p++ = u',';
    char16_t digits[10];
    p = std::copy(WriteHandleDigits(std::end(digits), handle), std::end(digits), p);
    out.append(text, static_cast<size_t>(p - text));
}

template <class T>
bool TryAppendNumber(std::u16string& out, const lang::Object& object, const lang::TypeInfo& type)
{
    // Descriptors are compared by address, so the test is exact: an enumeration with an int32
    // underneath does not match int32 and goes on to its own branch.
    static const lang::TypeInfo& numberType = lang::TypeOf<T>();
    if (&type != &numberType)
        return false;
    // Only a box of T has T's descriptor as its type. The tag and the number go in one append.
    constexpr std::u16string_view tag = u"float,";
    char16_t text[tag.size() + 40];
    std::memcpy(text, tag.data(), tag.size() * sizeof(char16_t));
    // All numeric types share the "float," tag, so an int32 box of 5 gives "float,5". The value
    // passes through double, which holds every int32, uint32 and float exactly, and whole numbers
    // without gaps up to 2 to the power 53.
    const size_t length = baselib::Maths::FloatToStrX(static_cast<double>(static_cast<const lang::Box<T>&>(object).Value()), text + tag.size());
    out.append(text, tag.size() + length);
    return true;
}

// The member's name of an enumeration box (its text); the last one is kept, as values come
// in runs of one.
const std::u16string& EnumMemberText(const lang::Object& object, const lang::TypeInfo& type)
{
    // The result refers to lastText, which the next call may overwrite, so a caller must copy it
    // before asking for another member.
    static const lang::TypeInfo* lastType = nullptr;
    static uint64_t lastRaw = 0;
    static std::u16string lastText;
    // An object whose type is a value type is that value's box (only a box answers a value
    // type's descriptor).
    const auto* box = static_cast<const lang::BoxBase*>(&object);
    uint64_t raw = 0;
    // A value wider than 8 bytes cannot serve as the key. Clearing lastType keeps a later narrow
    // value from matching the old raw number while lastText holds this text.
    if (box->ValueSize() > sizeof raw) {
        lastType = nullptr;
        lastText = object.ToString();
        return lastText;
    }
    // `raw` starts at zero and only ValueSize bytes are copied, so the unused bytes of a narrower
    // enumeration compare equal.
    std::memcpy(&raw, box->ValueAddress(), box->ValueSize());
    // The type is part of the key because two enumerations can use the same number for different
    // members. The text is made before the key changes, so if ToString throws, the old key still
    // matches the old text.
    if (&type != lastType || raw != lastRaw) {
        lastText = object.ToString();
        lastType = &type;
        lastRaw = raw;
    }
    return lastText;
}

// These accessors ask for a descriptor on first use and keep the reference, so nothing depends on
// the order in which statics are initialized. The conversions below compare the addresses.
const lang::TypeInfo& BooleanType() { static const lang::TypeInfo& t = lang::TypeOf<bool>(); return t; }
const lang::TypeInfo& CharType() { static const lang::TypeInfo& t = lang::TypeOf<char16_t>(); return t; }
const lang::TypeInfo& Int32Type() { static const lang::TypeInfo& t = lang::TypeOf<int32_t>(); return t; }
const lang::TypeInfo& UInt32Type() { static const lang::TypeInfo& t = lang::TypeOf<uint32_t>(); return t; }
const lang::TypeInfo& UInt64Type() { static const lang::TypeInfo& t = lang::TypeOf<uint64_t>(); return t; }
const lang::TypeInfo& SingleType() { static const lang::TypeInfo& t = lang::TypeOf<float>(); return t; }
const lang::TypeInfo& DoubleType() { static const lang::TypeInfo& t = lang::TypeOf<double>(); return t; }
const lang::TypeInfo& TextType() { return lang::String::StaticType(); }

std::u16string Wide(std::string_view ascii) { return lang::text::DecodeUtf8Lossy(ascii); }
std::string Narrow(std::u16string_view text) { return lang::text::EncodeUtf8(text); }

std::u16string DecimalText(int64_t value) { return lang::text::WidenAscii(std::to_string(value)); }

// The unsigned 32-bit value of a number read as a double: whole part, wrapped as the managed
// unchecked conversion wraps; a value outside the 64-bit range (or not a number) gives 0.
uint32_t ToUInt32(double value)
{
    // Written as a negated range so that a NaN, for which both comparisons are false, also ends
    // here. The bounds lie just inside the int64 range, because converting a double beyond it is
    // undefined.
    if (!(value > -9.2e18 && value < 9.2e18))
        return 0;
    // Going through int64 makes the wrap well defined: -1 gives 4294967295, and 4294967298.7 is
    // cut to 4294967298 and gives 2.
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}

// Parameter types are found by name in the type registry, where a primitive appears once its
// descriptor was first asked for: ask for the ones the facility converts before any lookup.
void DefineConvertedTypes()
{
    // The initializer runs once, on the first call. Its return value only serves to hang the work
    // on a static.
    static const bool defined = [] {
        BooleanType(), CharType(), Int32Type(), UInt32Type(), UInt64Type(), SingleType(), DoubleType(), TextType();
        return true;
    }();
    (void)defined;
}

// The line is already built when this is called, so the callers test their debug flag first to
// avoid composing texts that nobody reads.
void Trace(bool on, std::u16string_view line)
{
    if (on)
        platform::Debug::Log(line);
}

} // namespace

const lang::TypeInfo& UReflection::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "UReflection",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

const std::u16string& UReflection::EncodedFullName(const lang::TypeInfo& type)
{
    static std::unordered_map<const lang::TypeInfo*, std::u16string> names;
    // An event's values are of a few types: the last four answers are kept (the map's entries
    // stay put).
    struct Recent {
        const lang::TypeInfo* type = nullptr;
        const std::u16string* name = nullptr;
    };
    // Filled in rotation: `next` runs 0, 1, 2, 3 and back to 0, so a fifth type replaces the
    // oldest entry. A type enters on its second lookup, when the map already has its name.
    static Recent recent[4];
    static size_t next = 0;
    for (const Recent& r : recent)
        if (r.type == &type)
            return *r.name;
    auto it = names.find(&type);
    if (it != names.end()) {
        recent[next] = { &type, &it->second };
        next = (next + 1) % 4;
        return it->second;
    }
    std::string name = type.FullName();
    std::string root(lang::kPlatformRootNamespace);
    root += '.';
    // Removes each occurrence of the root namespace with its dot, not only a leading one. The
    // search resumes at the place of the erasure, because the text after it has moved there.
    for (size_t at = name.find(root); at != std::string::npos; at = name.find(root, at))
        name.erase(at, root.size());
    return names.emplace(&type, lang::text::DecodeUtf8Lossy(name)).first->second;
}

// Appends to `out` without clearing it. The cheap exact matches come first, and only what remains
// (structs and other objects) touches the object store.
void UReflection::AppendStringFromObject(std::u16string& out, const lang::Ref<lang::Object>& value)
{
    const lang::Object& object = lang::deref(value);
    const lang::TypeInfo& type = object.GetType();
    // The commonest value first, told by its descriptor alone. The other numbers, booleans and
    // enumerations are value types (only their boxes answer a value type's descriptor).
    if (TryAppendNumber<float>(out, object, type))
        return;
    const bool valueType = type.IsValueType();
    if (valueType) {
        if (TryAppendNumber<int32_t>(out, object, type) || TryAppendNumber<uint32_t>(out, object, type)
            || TryAppendNumber<double>(out, object, type) || TryAppendNumber<uint64_t>(out, object, type))
            return;
        static const lang::TypeInfo& booleanType = lang::TypeOf<bool>();
        if (&type == &booleanType) {
            // Both texts read back correctly through strtoboolean once the tag is off: "1" is
            // true, and "false", like any other text, is false.
            out += static_cast<const lang::Box<bool>&>(object).Value() ? std::u16string_view(u"float,1") : std::u16string_view(u"float,false");
            return;
        }
        if (type.Kind() == lang::TypeKind::Enum) {
            // Gives the type, a dot and the member. Both names are views of static storage and are
            // copied before anything can replace them.
            AppendPieces(out, { u"enum,", EncodedFullName(type), u".", EnumMemberText(object, type) });
            return;
        }
    } else {
        static const lang::TypeInfo& textType = lang::String::StaticType();
        if (&type == &textType) {
            out += std::u16string_view(u"string,");
            // The text is copied unescaped, commas included, so everything after the first comma
            // is the value.
            out += static_cast<const lang::String&>(object).Units();
            return;
        }
    }
    const NativeScriptBindingsObjectStore::KeptArgument sameValue;
    // Asked before a handle is taken, because the tag has to tell whether the store knew the value
    // beforehand.
    const bool held = NativeScriptBindingsObjectStore::d1ContainsKey(value);
    if (valueType) {
        if (held) {
            out += std::u16string_view(u"struct,");
            // A held struct is written with its type's short name, whereas a new one below gets
            // the name from EncodedFullName.
            out += lang::text::DecodeUtf8Lossy(type.Name());
            out += u',';
            AppendHandle(out, NativeScriptBindingsObjectStore::GetHandle(value));
        } else {
            // The handle is taken before the first append, so if that throws, `out` is not left
            // with half a value.
            const int32_t structHandle = NativeScriptBindingsObjectStore::GetStructHandle(value);
            out += std::u16string_view(u"newstruct,");
            out += EncodedFullName(type);
            out += u',';
            AppendHandle(out, structHandle);
        }
        return;
    }
    const int32_t handle = NativeScriptBindingsObjectStore::GetHandle(value);
    // A held object whose encoded type name is Panel and whose handle is 17 gives
    // "object,Panel,17"; one the store did not hold starts with "newobject," instead.
    AppendTaggedHandle(out, held ? std::u16string_view(u"object,") : std::u16string_view(u"newobject,"), EncodedFullName(type), handle);
}

lang::Ref<lang::String> UReflection::GetStringFromObject(const lang::Ref<lang::Object>& value)
{
    std::u16string out;
    AppendStringFromObject(out, value);
    return lang::String::FromUtf16(std::move(out));
}

// True only for "1" and for "true" in any mix of ASCII case. Texts such as "01", "yes" or " true"
// are false, and nothing is reported as malformed.
bool UReflection::strtoboolean(std::u16string_view text)
{
    if (text == u"1")
        return true;
    if (text.size() != 4)
        return false;
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
    return lower == u"true";
}

// Expects the text without its prefix. The target type alone chooses the conversion, and a type
// not listed here, or a null one, makes the text a handle into the object store.
lang::Ref<lang::Object> UReflection::GetObjectFromStringAndType(const lang::TypeInfo* type, std::u16string_view text)
{
    if (type == &BooleanType())
        return lang::BoxValue<bool>(strtoboolean(text));
    if (type == &TextType())
        return lang::Str(std::u16string(text));
    if (type == &Int32Type())
        return lang::BoxValue<int32_t>(baselib::Maths::StrToInt(text));
    if (type == &SingleType())
        return lang::BoxValue<float>(static_cast<float>(baselib::Maths::StrToFloat(text)));
    // Read as a double first, since values such as 4000000000 are beyond a signed 32-bit integer.
    if (type == &UInt32Type())
        return lang::BoxValue<uint32_t>(ToUInt32(baselib::Maths::StrToFloat(text)));
    if (type == &DoubleType())
        return lang::BoxValue<double>(baselib::Maths::StrToFloat(text));
    lang::Ref<lang::Object> stored = NativeScriptBindingsObjectStore::GetObject(baselib::Maths::StrToInt(text));
    // A handle that names nothing is only logged; the caller goes on with null as the value.
    if (!stored)
        platform::Debug::Log(u" object not found");
    return stored;
}

// Needs at least as many items as parameters, which GetFunction checks first. The prefix '1' fits
// any parameter that is not text, '2' fits only text or a character, and '3' is followed by a
// handle whose object must be assignable to the parameter. "112" therefore fits an int32 but not a
// string.
bool UReflection::TestMethodArguments(const lang::MethodInfo& method, const baselib::TStringList& items)
{
    DefineConvertedTypes();
    const std::vector<const lang::TypeInfo*> parameters = method.ParameterTypes();
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::u16string& item = items[static_cast<int32_t>(i)];
        const lang::TypeInfo* parameter = parameters[i];
        const bool textual = parameter == &TextType() || parameter == &CharType();
        // An empty item has no prefix and, like one with an unknown prefix, is accepted for every
        // parameter.
        const char16_t tag = item.empty() ? u'\0' : item[0];
        bool accepted = true;
        if (tag == u'3') {
            // A handle that names nothing is not an object of the parameter's type.
            lang::Ref<lang::Object> stored = NativeScriptBindingsObjectStore::GetObject(baselib::Maths::StrToInt(std::u16string_view(item).substr(1)));
            accepted = stored && parameter && stored->GetType().IsAssignableTo(*parameter);
        } else if (tag == u'2') {
            accepted = textual;
        } else if (tag == u'1') {
            accepted = !textual;
        }
        if (DEBUGFINDCORRECTMETHOD)
            Trace(true, u"TestMethodArguments " + Wide(method.Name()) + u" prm=" + DecimalText(static_cast<int64_t>(i)) +
                                          u" item=" + item + (accepted ? u" accepted" : u" refused"));
        if (!accepted)
            return false;
    }
    return true;
}

// Returns the first public method that fits, in the registry's order, with no ranking: if one
// overload takes a float and another an int32, "112" fits both and the earlier one is called. The
// count is compared before TestMethodArguments, which indexes the items by parameter.
const lang::MethodInfo* UReflection::GetFunction(const lang::TypeInfo& type, std::u16string_view methodName, const baselib::TStringList& items)
{
    for (const lang::MethodInfo* method : lang::MemberRegistry::Instance().Methods(type, Narrow(methodName)))
        if (method->IsPublic() && method->ParameterTypeNames().size() == static_cast<size_t>(items.Count()) && TestMethodArguments(*method, items))
            return method;
    return nullptr;
}

std::u16string UReflection::TriggerFunction(const lang::Ref<lang::Object>& object, const lang::MethodInfo& method, std::u16string_view arguments)
{
    DefineConvertedTypes();
    const baselib::TStringList items(arguments);
    const std::vector<const lang::TypeInfo*> parameters = method.ParameterTypes();
    // A wrong count is reported in the answer instead of thrown: two parameters and the single
    // item "15" give "paramslist count=2 given=15".
    if (static_cast<size_t>(items.Count()) != parameters.size())
        return u"paramslist count=" + DecimalText(static_cast<int64_t>(parameters.size())) + u" given=" + std::u16string(arguments);
    lang::ObjectArgs converted;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::u16string& item = items[static_cast<int32_t>(i)];
        // Drops the prefix. An empty item has none, and substr(1) on it would throw; an item of
        // just "2" is a valid empty text.
        converted.push_back(GetObjectFromStringAndType(parameters[i], item.empty() ? std::u16string_view() : std::u16string_view(item).substr(1)));
    }
    if (DEBUGTRIGGERFUNCTION)
        Trace(true, u"TriggerFunction " + Wide(method.Name()) + u" args=" + std::u16string(arguments));
    lang::Ref<lang::Object> result;
    // Only the call itself is guarded. What it throws becomes the answer's text, while an
    // exception from converting the arguments above reaches the caller.
    try {
        result = method.Invoke(object, converted);
    } catch (...) {
        return lang::CurrentExceptionObject()->ToString();
    }
    // Handled here because GetStringFromObject needs an object to ask for its type.
    if (!result)
        return u"null";
    return GetStringFromObject(result)->Units();
}

void UReflection::TriggerFunction(int32_t handle, std::u16string_view methodName, std::u16string_view arguments, std::u16string& answer)
{
    lang::Ref<lang::Object> object = NativeScriptBindingsObjectStore::GetObject(handle);
    if (!object) {
        answer = u" object not found";
        return;
    }
    const baselib::TStringList items(arguments);
    // Searches the object's run-time type. The items are parsed here only to choose the overload;
    // the other TriggerFunction parses the raw text again to convert them.
    const lang::MethodInfo* method = GetFunction(object->GetType(), methodName, items);
    if (!method) {
        answer = u" MethodInfo not found";
        return;
    }
    answer = TriggerFunction(object, *method, arguments);
}

const lang::FieldInfo* UReflection::GetField(const lang::TypeInfo& type, std::u16string_view name)
{
    return lang::MemberRegistry::Instance().TryFindPublicField(type, Narrow(name));
}

const lang::PropertyInfo* UReflection::GetProperty(const lang::TypeInfo& type, std::u16string_view name)
{
    return lang::MemberRegistry::Instance().TryFindPublicProperty(type, Narrow(name));
}

void UReflection::TriggerGet(int32_t handle, std::u16string_view name, std::u16string& answer)
{
    lang::Ref<lang::Object> object = NativeScriptBindingsObjectStore::GetObject(handle);
    if (!object) {
        answer = u" object not found";
        return;
    }
    const lang::FieldInfo* field = GetField(object->GetType(), name);
    const lang::PropertyInfo* property = GetProperty(object->GetType(), name);
    if (DEBUGTRIGGERGET)
        Trace(true, u"TriggerGet " + std::u16string(name) + (field ? u" field" : u"") + (property ? u" property" : u""));
    if (!field && !property) {
        answer = u"no field or property with this name";
        return;
    }
    // Where a field and a property share the name, the property is read.
    const lang::Ref<lang::Object> value = property ? property->GetValue(object) : field->GetValue(object);
    answer = GetStringFromObject(value)->Units();
}

// Writes fields only, not properties, and gives no answer: an unknown handle or field name changes
// nothing and is not reported.
void UReflection::TriggerSet(int32_t handle, std::u16string_view name, std::u16string_view value)
{
    lang::Ref<lang::Object> object = NativeScriptBindingsObjectStore::GetObject(handle);
    if (!object)
        return;
    const lang::FieldInfo* field = GetField(object->GetType(), name);
    if (!field)
        return;
    // The first character is a prefix that is dropped unread, as the field's own type picks the
    // conversion: "15" sets an int32 field to 5. An empty value has no prefix to drop and throws,
    // but only once the object and the field were found.
    if (value.empty())
        lang::Throw<lang::ArgumentOutOfRangeException>(u"startIndex cannot be larger than length of string.");
    field->SetValue(object, GetObjectFromStringAndType(&field->FieldType(), value.substr(1)));
}

lang::Ref<platform::GameObject> UReflection::GetSceneObjectByName(std::u16string_view name) { return platform::GameObject::Find(name); }

lang::Ref<platform::Component> UReflection::GetComponent(const platform::GameObject& sceneObject, std::u16string_view componentText)
{
    const std::string wanted = Narrow(componentText);
    // Matches any part of the full type name, so "Light" also finds a LightProbe. The first match
    // in component order wins, and destroyed components are passed over.
    for (const lang::Ref<platform::Component>& component : sceneObject.Components())
        if (!component->IsDestroyed() && component->GetType().FullName().find(wanted) != std::string::npos)
            return component;
    return nullptr;
}

void UReflection::SetValueOnSceneObjectComponent(std::u16string_view sceneObjectName, std::u16string_view componentText,
                                                 std::u16string_view fieldName, std::u16string_view value, std::u16string& answer)
{
    platform::Debug::Log(u"SetValue " + std::u16string(sceneObjectName) + u"-" + std::u16string(componentText) + u"-" +
                         std::u16string(fieldName) + u"-" + std::u16string(value));
    lang::Ref<platform::GameObject> sceneObject = GetSceneObjectByName(sceneObjectName);
    if (!sceneObject) {
        answer = u" sceneObject not found";
        return;
    }
    lang::Ref<platform::Component> component = GetComponent(*sceneObject, componentText);
    if (!component) {
        answer = u" Component not found";
        return;
    }
    const lang::FieldInfo* field = GetField(component->GetType(), fieldName);
    if (!field) {
        answer = u" FieldInfo not found";
        return;
    }
    // The value is handed over whole: unlike in TriggerSet, it carries no prefix character.
    answer = SetFieldValue(component, *field, value);
}

std::u16string UReflection::SetFieldValue(const lang::Ref<lang::Object>& object, const lang::FieldInfo& field, std::u16string_view value)
{
    // Each listed type has its own text conversion. Any other type returns before SetValue,
    // leaving the field untouched, and the answer names the type and the refused value.
    const lang::TypeInfo* type = &field.FieldType();
    lang::Ref<lang::Object> converted;
    if (type == &BooleanType())
        converted = lang::BoxValue<bool>(strtoboolean(value));
    else if (type == &TextType())
        converted = lang::Str(std::u16string(value));
    else if (type == &Int32Type())
        converted = lang::BoxValue<int32_t>(baselib::Maths::StrToInt(value));
    else if (type == &SingleType())
        converted = lang::BoxValue<float>(static_cast<float>(baselib::Maths::StrToFloat(value)));
    else if (type == &DoubleType())
        converted = lang::BoxValue<double>(baselib::Maths::StrToFloat(value));
    else if (type == &UInt32Type())
        converted = lang::BoxValue<uint32_t>(baselib::Maths::StrToUint(value));
    else if (type == &UInt64Type())
        converted = lang::BoxValue<uint64_t>(baselib::Maths::StrToUint(value));
    else
        return u"fieldtype=" + Wide(type->FullName()) + u" not compatible with value=" + std::u16string(value);
    field.SetValue(object, converted);
    return u"ok";
}

void UReflection::SetFieldValue(const lang::FieldInfo& /*field*/) {}

// Gives the bare value, without the kind tag that GetStringFromObject would put in front.
std::u16string UReflection::GetFieldValue(const lang::Ref<lang::Object>& object, const lang::FieldInfo& field)
{
    const lang::TypeInfo* type = &field.FieldType();
    const lang::Ref<lang::Object> value = field.GetValue(object);
    if (type == &BooleanType())
        return lang::Unbox<bool>(value) ? u"true" : u"false";
    if (type == &TextType()) {
        auto text = lang::cast<lang::String>(value);
        // A null string field reads as an empty text, so the answer does not tell the two apart.
        return text ? text->Units() : std::u16string();
    }
    if (type == &Int32Type())
        return DecimalText(lang::Unbox<int32_t>(value));
    // DecimalText takes an int64, so the upper half of the range keeps its value: 4294967295 is
    // not printed as -1.
    if (type == &UInt32Type())
        return DecimalText(lang::Unbox<uint32_t>(value));
    if (type == &SingleType())
        return baselib::RoundTripText(lang::Unbox<float>(value));
    if (type == &DoubleType())
        return baselib::RoundTripText(lang::Unbox<double>(value));
    return u"not found";
}

lang::Ref<lang::String> UReflection::TriggerFunctionOnSceneObjectComponent(std::u16string_view, std::u16string_view, std::u16string_view,
                                                                           std::u16string_view)
{
    return nullptr;
}

lang::Ref<lang::String> UReflection::GetValueOnSceneObjectComponent(std::u16string_view, std::u16string_view, std::u16string_view)
{
    return nullptr;
}

// The result points at the type but shares ownership of its assembly, so the assembly stays alive
// while a caller holds it.
std::shared_ptr<const lang::AssemblyType> UReflection::GetTypeByName(std::string_view name)
{
    const auto loaded = lang::AssemblyLoader::Instance().Loaded();
    // Walks the list from its end, so when two assemblies define the same full name, the one later
    // in the list is found.
    for (auto assembly = loaded.rbegin(); assembly != loaded.rend(); ++assembly)
        for (const lang::AssemblyType& type : (*assembly)->Types())
            if (type.FullName() == name)
                return std::shared_ptr<const lang::AssemblyType>(*assembly, &type);
    return nullptr;
}

// Copies the boxed bytes into a fresh block on each call. The block is a snapshot: writing to it
// does not change the boxed value.
void* UReflection::StructToPtr(const lang::Ref<lang::Object>& value)
{
    if (!value)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.");
    auto* box = dynamic_cast<const lang::BoxBase*>(value.get());
    if (!box)
        lang::Throw<lang::ArgumentException>(u"The specified structure must be blittable or have layout information.");
    // At least one byte is requested, since malloc may answer null for 0 bytes and that would look
    // like lack of memory.
    void* block = std::malloc(box->ValueSize() ? box->ValueSize() : 1);
    if (!block)
        lang::Throw<lang::OutOfMemoryException>();
    std::memcpy(block, box->ValueAddress(), box->ValueSize());
    // Kept for the process, and reachable: an address answered earlier stays valid.
    // The list itself is never destroyed either, so the blocks stay reachable to the end.
    static auto* blocks = new std::vector<void*>();
    blocks->push_back(block);
    // Holds the newest block only; the next call replaces it, while the earlier blocks stay in the
    // list.
    tempptr = block;
    return block;
}

} // namespace host
