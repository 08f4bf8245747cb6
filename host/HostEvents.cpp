#include "host/HostEvents.h"

#include "baselib/TString.h"
#include "host/NativeTypedDelegates.h"
#include "host/UReflection.h"
#include "lang/Cast.h"
#include "lang/TextCodec.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace host {

namespace {

// The texts of one message. A send keeps its buffers between calls, so a message costs no
// allocation once they have grown; a send made while another is being delivered (the native
// core's handler raising another event) takes the next level's buffers.
struct MessageBuffers {
    std::u16string values;
    std::string name8;
    std::string values8;
};

class BufferLevel {
public:
    BufferLevel()
    {
        auto& levels = Levels();
        if (Depth() == levels.size())
            levels.push_back(std::make_unique<MessageBuffers>());
        m_buffers = levels[Depth()++].get();
        m_buffers->values.clear();
        m_buffers->name8.clear();
        m_buffers->values8.clear();
    }
    ~BufferLevel() { --Depth(); }
    BufferLevel(const BufferLevel&) = delete;
    BufferLevel& operator=(const BufferLevel&) = delete;

    MessageBuffers& operator*() const { return *m_buffers; }
    MessageBuffers* operator->() const { return m_buffers; }

private:
    static std::vector<std::unique_ptr<MessageBuffers>>& Levels()
    {
        static std::vector<std::unique_ptr<MessageBuffers>> levels;
        return levels;
    }
    static size_t& Depth()
    {
        static size_t depth = 0;
        return depth;
    }
    MessageBuffers* m_buffers;
};

// The name lower-cased under "en-US", as UTF-8: ASCII directly, anything else through the
// culture's case map. Events come in runs of one name, so the last name's text is kept.
void AppendLowerCasedUtf8(std::string& out, std::u16string_view name)
{
    static std::u16string lastName;
    static std::string lastText;
    if (name.size() == lastName.size() && std::memcmp(name.data(), lastName.data(), name.size() * sizeof(char16_t)) == 0) {
        out += lastText;
        return;
    }
    const size_t start = out.size();
    bool ascii = true;
    for (char16_t c : name)
        ascii = ascii && c < 0x80;
    if (!ascii) {
        lang::text::AppendUtf8(out, baselib::TString(name).ToLower()->View());
    } else {
        out.resize(start + name.size());
        char* p = out.data() + start;
        for (char16_t c : name)
            *p++ = static_cast<char>(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    lastName.assign(name);
    lastText.assign(out, start, std::string::npos);
}

template <class T>
bool IsExactly(const lang::Object& object)
{
    static_assert(std::is_final_v<T>);
    const std::type_info& type = typeid(object);
    return &type == &typeid(T) || type == typeid(T);
}

// "|" and each value's encoding, in array order.
void AppendValues(MessageBuffers& buffers, const lang::Array& array)
{
    if (IsExactly<lang::RefArray>(array)) {
        // An array of objects is read in place: no reference changes hands.
        for (const lang::Ref<lang::Object>& value : static_cast<const lang::RefArray&>(array).Items()) {
            buffers.values += u'|';
            UReflection::AppendStringFromObject(buffers.values, value);
        }
        return;
    }
    for (int32_t i = 0; i < array.Length(); ++i) {
        buffers.values += u'|';
        UReflection::AppendStringFromObject(buffers.values, array.GetBoxed(static_cast<size_t>(i)));
    }
}

void Deliver(MessageBuffers& buffers, std::u16string_view name)
{
    AppendLowerCasedUtf8(buffers.name8, name);
    lang::text::AppendUtf8(buffers.values8, buffers.values);
    NativeTypedDelegates::MessageReceiveFromComponentUtf8(buffers.name8.c_str(), static_cast<int32_t>(name.size()),
                                                          buffers.values8.c_str(), static_cast<int32_t>(buffers.values.size()));
}

} // namespace

void HostEvents::SendToCpp(std::u16string_view name, const lang::Ref<platform::GameObject>& sender,
                           std::span<const lang::Ref<lang::Object>> values)
{
    BufferLevel buffers;
    UReflection::AppendStringFromObject(buffers->values, sender);
    for (const lang::Ref<lang::Object>& value : values) {
        buffers->values += u'|';
        UReflection::AppendStringFromObject(buffers->values, value);
    }
    Deliver(*buffers, name);
}

void HostEvents::SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<platform::GameObject>& sender,
                           const lang::Ref<lang::Array>& values)
{
    BufferLevel buffers;
    UReflection::AppendStringFromObject(buffers->values, sender);
    AppendValues(*buffers, lang::deref(values));
    // The name is read after the values are encoded, as the message is built in that order.
    Deliver(*buffers, lang::deref(name).Units());
}

void HostEvents::SendToCppByName(const lang::ObjectArgs& args)
{
    const lang::Ref<lang::Object>& name = args.at(0);
    const lang::Ref<lang::Object>& sender = args.at(1);
    const lang::Ref<lang::Object>& values = args.at(2);
    // Texts and scene objects are final types: their exact type is enough. Most arrays are
    // arrays of objects (also final).
    const auto* text = name && IsExactly<lang::String>(*name) ? static_cast<const lang::String*>(name.get()) : nullptr;
    const auto* array = !values ? nullptr
        : IsExactly<lang::RefArray>(*values) ? static_cast<const lang::Array*>(static_cast<const lang::RefArray*>(values.get()))
                                              : dynamic_cast<const lang::Array*>(values.get());
    if ((name && !text) || (sender && !IsExactly<platform::GameObject>(*sender)) || (values && !array))
        lang::Throw<lang::InvalidCastException>();
    BufferLevel buffers;
    UReflection::AppendStringFromObject(buffers->values, sender);
    if (!array)
        lang::Throw<lang::NullReferenceException>();
    AppendValues(*buffers, *array);
    if (!text)
        lang::Throw<lang::NullReferenceException>();
    Deliver(*buffers, text->Units());
}

} // namespace host
