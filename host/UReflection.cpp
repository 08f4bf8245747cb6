#include "host/UReflection.h"

#include "baselib/Maths.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "lang/Box.h"
#include "lang/TextCodec.h"

#include <unordered_map>

namespace host {

namespace {

void AppendNumber(std::u16string& out, double value)
{
    char16_t buffer[40];
    const size_t length = baselib::Maths::FloatToStrX(value, buffer);
    out.append(buffer, length);
}

// A handle by the number rule: handles are small whole numbers (0 to the store's capacity), whose
// number text is their plain decimal form.
void AppendHandle(std::u16string& out, int32_t handle)
{
    if (handle < 0) {
        AppendNumber(out, handle);
        return;
    }
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + handle % 10);
        handle /= 10;
    } while (handle != 0);
    while (n > 0)
        out += digits[--n];
}

template <class T>
bool TryAppendNumber(std::u16string& out, const lang::Object& object, const lang::TypeInfo& type)
{
    static const lang::TypeInfo& numberType = lang::TypeOf<T>();
    if (&type != &numberType)
        return false;
    // Only a box of T has T's descriptor as its type.
    out += u"float,";
    AppendNumber(out, static_cast<double>(static_cast<const lang::Box<T>&>(object).Value()));
    return true;
}

} // namespace

const std::u16string& UReflection::EncodedFullName(const lang::TypeInfo& type)
{
    static std::unordered_map<const lang::TypeInfo*, std::u16string> names;
    auto it = names.find(&type);
    if (it != names.end())
        return it->second;
    std::string name = type.FullName();
    std::string root(lang::kPlatformRootNamespace);
    root += '.';
    for (size_t at = name.find(root); at != std::string::npos; at = name.find(root, at))
        name.erase(at, root.size());
    return names.emplace(&type, lang::text::DecodeUtf8Lossy(name)).first->second;
}

void UReflection::AppendStringFromObject(std::u16string& out, const lang::Ref<lang::Object>& value)
{
    const lang::Object& object = lang::deref(value);
    const lang::TypeInfo& type = object.GetType();
    if (type.IsValueType()) {
        static const lang::TypeInfo& booleanType = lang::TypeOf<bool>();
        if (&type == &booleanType) {
            out += static_cast<const lang::Box<bool>&>(object).Value() ? u"float,1" : u"float,false";
            return;
        }
        if (TryAppendNumber<int32_t>(out, object, type) || TryAppendNumber<float>(out, object, type)
            || TryAppendNumber<uint32_t>(out, object, type) || TryAppendNumber<double>(out, object, type)
            || TryAppendNumber<uint64_t>(out, object, type))
            return;
        if (type.Kind() == lang::TypeKind::Enum) {
            out += u"enum,";
            out += EncodedFullName(type);
            out += u'.';
            out += object.ToString(); // the member's name
            return;
        }
    } else if (&type == &lang::String::StaticType()) {
        out += u"string,";
        out += static_cast<const lang::String&>(object).Units();
        return;
    }
    const bool held = NativeScriptBindingsObjectStore::d1ContainsKey(value);
    if (type.IsValueType()) {
        if (held) {
            out += u"struct,";
            out += lang::text::DecodeUtf8Lossy(type.Name());
            out += u',';
            AppendHandle(out, NativeScriptBindingsObjectStore::GetHandle(value));
        } else {
            const int32_t structHandle = NativeScriptBindingsObjectStore::GetStructHandle(value);
            out += u"newstruct,";
            out += EncodedFullName(type);
            out += u',';
            AppendHandle(out, structHandle);
        }
        return;
    }
    const int32_t handle = NativeScriptBindingsObjectStore::GetHandle(value);
    out += held ? u"object," : u"newobject,";
    out += EncodedFullName(type);
    out += u',';
    AppendHandle(out, handle);
}

lang::Ref<lang::String> UReflection::GetStringFromObject(const lang::Ref<lang::Object>& value)
{
    std::u16string out;
    AppendStringFromObject(out, value);
    return lang::String::FromUtf16(std::move(out));
}

} // namespace host
