// The JSON library behind the world-data serializer: the object model, the writer that builds
// it, and the SAX driver that reads texts (and replays nodes) into typed targets.
#include "worldfiles/json/JsonIo.h"
#include "worldfiles/json/JsonReadException.h"
#include "worldfiles/json/JsonTraits.h"

#include "lang/TextCodec.h"
#include "worldfiles/WorldNumberText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace worldfiles {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

struct JsonNode::Impl {
    Json value;
};

namespace {

std::u16string Prefix(std::u16string_view fileName)
{
    std::u16string p;
    if (!fileName.empty()) {
        p.assign(fileName);
        p += u": ";
    }
    return p;
}

std::string ShortestFloatText(float v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// ---- Writing -------------------------------------------------------------------------------

class DomWriter final : public JsonOut {
public:
    explicit DomWriter(const ConverterList& converters) : JsonOut(converters) {}

    Json& Result() { return m_root; }

    void BeginObject() override { Push(Json::object()); }
    void BeginArray() override { Push(Json::array()); }
    void EndObject() override { m_stack.pop_back(); }
    void EndArray() override { m_stack.pop_back(); }
    void Key(std::string_view name) override { m_key.assign(name); }
    void Null() override { Place(Json(nullptr)); }
    void Bool(bool v) override { Place(Json(v)); }
    void Integer(int64_t v) override { Place(Json(v)); }
    void Float(float v) override
    {
        if (std::isnan(v))
            Place(Json("NaN"));
        else if (std::isinf(v))
            Place(Json(v > 0 ? "Infinity" : "-Infinity"));
        else
            Place(Json(v));
    }
    void Text(std::string_view utf8) override { Place(Json(std::string(utf8))); }

private:
    Json* Place(Json value)
    {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& top = *m_stack.back();
        if (top.is_object()) {
            Json& slot = top[m_key];
            slot = std::move(value);
            return &slot;
        }
        top.push_back(std::move(value));
        return &top.back();
    }
    void Push(Json container) { m_stack.push_back(Place(std::move(container))); }

    Json m_root;
    std::vector<Json*> m_stack;
    std::string m_key;
};

// ---- Reading -------------------------------------------------------------------------------

class SaxDriver {
public:
    SaxDriver(const ValueReader& reader, void* target, const ConverterList& converters)
        : m_ctx(converters)
    {
        // Room for the deepest allowed text, reserved once: frames are made as the depth first
        // grows and never move, so targets inside a frame stay valid.
        m_frames.reserve(static_cast<size_t>(kMaxJsonNesting) + 2);
        Frame& root = m_frames.emplace_back();
        root.kind = Kind::Value;
        root.reader = &reader;
        root.target = target;
        m_top = 0;
    }

    bool null()
    {
        Scalar([&](Frame& f) { f.reader->Null(f.target, m_ctx); });
        return true;
    }
    bool boolean(bool v)
    {
        Scalar([&](Frame& f) { f.reader->Bool(f.target, v, m_ctx); });
        return true;
    }
    bool number_integer(int64_t v)
    {
        Scalar([&](Frame& f) { f.reader->Integer(f.target, v, m_ctx); });
        return true;
    }
    bool number_unsigned(uint64_t v)
    {
        Scalar([&](Frame& f) {
            if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                f.reader->Integer(f.target, static_cast<int64_t>(v), m_ctx);
            else
                f.reader->Unsigned(f.target, v, m_ctx);
        });
        return true;
    }
    bool number_float(float v, const std::string& raw)
    {
        Scalar([&](Frame& f) { f.reader->Float(f.target, v, raw, m_ctx); });
        return true;
    }
    bool string(std::string& v)
    {
        Scalar([&](Frame& f) { f.reader->Text(f.target, v, m_ctx); });
        return true;
    }
    bool binary(Json::binary_t&) { return true; }

    bool start_object(std::size_t = 0) { return Open<&ValueReader::BeginObject>(Kind::Object); }
    bool key(std::string& k)
    {
        Frame& f = m_frames[m_top];
        if (f.kind == Kind::Skip)
            return true;
        const ReadTarget t = f.reader->Member(f.target, k, f.state, m_ctx);
        ++f.state.count;
        Frame& child = Push(t);
        child.key.assign(k);
        child.index = -1;
        return true;
    }
    bool end_object() { return Close<&ValueReader::EndObject>(); }
    bool start_array(std::size_t = 0) { return Open<&ValueReader::BeginArray>(Kind::Array); }
    bool end_array() { return Close<&ValueReader::EndArray>(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
    {
        m_parseError = ex.what();
        return false;
    }

    const std::string& ParseError() const { return m_parseError; }

    // The member path of the value being read: $.objects[2].t
    std::u16string Path() const
    {
        std::string p = "$";
        for (size_t i = 1; i <= m_top && i < m_frames.size(); ++i) {
            const Frame& f = m_frames[i];
            if (f.index >= 0)
                p += "[" + std::to_string(f.index) + "]";
            else {
                p += ".";
                p += f.key;
            }
        }
        return lang::text::DecodeUtf8Lossy(p);
    }

private:
    enum class Kind { Value, Object, Array, Skip };
    struct Frame {
        Kind kind = Kind::Value;
        const ValueReader* reader = nullptr;
        void* target = nullptr;
        int32_t skipDepth = 0;
        int64_t index = -1;
        std::string key;
        ReadFrame state;
    };

    // An object or an array begins: in a skipped value it only deepens the skip.
    template <ReadTarget (ValueReader::*begin)(void*, ReadFrame&, ReadContext&) const>
    bool Open(Kind kind)
    {
        Enter();
        Frame& f = PrepareValue();
        if (f.kind == Kind::Skip) {
            ++f.skipDepth;
            return true;
        }
        ResetState(f);
        const ReadTarget t = (f.reader->*begin)(f.target, f.state, m_ctx);
        f.reader = t.reader;
        f.target = t.target;
        f.kind = kind;
        return true;
    }
    template <void (ValueReader::*end)(void*, ReadFrame&, ReadContext&) const>
    bool Close()
    {
        Leave();
        Frame& f = m_frames[m_top];
        if (f.kind == Kind::Skip) {
            if (--f.skipDepth == 0)
                Pop();
            return true;
        }
        (f.reader->*end)(f.target, f.state, m_ctx);
        Pop();
        return true;
    }
    static void ResetState(Frame& f)
    {
        f.state.count = 0;
        f.state.positionalCount = 0;
    }

    void Enter()
    {
        if (++m_nesting > kMaxJsonNesting)
            lang::Throw<JsonReadException>(u"The JSON text nests deeper than " + lang::text::WidenAscii(std::to_string(kMaxJsonNesting))
                                           + u" levels.");
    }
    void Leave() { --m_nesting; }

    Frame& Push(ReadTarget t)
    {
        if (m_top + 1 == m_frames.size()) {
            if (m_frames.size() == m_frames.capacity())
                lang::Throw<JsonReadException>(u"The JSON text nests too deep.");
            m_frames.emplace_back();
        }
        Frame& f = m_frames[++m_top];
        f.reader = t.reader;
        f.target = t.target;
        f.kind = t.reader ? Kind::Value : Kind::Skip;
        f.skipDepth = 0;
        return f;
    }
    void Pop()
    {
        if (m_top > 0)
            --m_top;
        else
            m_done = true;
    }

    // The frame that receives the next value: in an array, a new element's.
    Frame& PrepareValue()
    {
        if (m_done)
            lang::Throw<JsonReadException>(u"Additional content after the JSON value.");
        Frame& top = m_frames[m_top];
        if (top.kind == Kind::Array) {
            const ReadTarget t = top.reader->Element(top.target, top.state, m_ctx);
            const int64_t index = top.state.count++;
            Frame& child = Push(t);
            child.index = index;
            return child;
        }
        return top;
    }

    template <class F>
    void Scalar(F&& deliver)
    {
        Frame& f = PrepareValue();
        if (f.kind == Kind::Skip) {
            if (f.skipDepth == 0)
                Pop();
            return;
        }
        deliver(f);
        Pop();
    }

    ReadContext m_ctx;
    std::vector<Frame> m_frames;
    size_t m_top = 0;
    int m_nesting = 0;
    bool m_done = false;
    std::string m_parseError;
};

void Replay(const Json& v, SaxDriver& d)
{
    switch (v.type()) {
    case Json::value_t::null:
        d.null();
        break;
    case Json::value_t::boolean:
        d.boolean(v.get<bool>());
        break;
    case Json::value_t::number_integer:
        d.number_integer(v.get<int64_t>());
        break;
    case Json::value_t::number_unsigned:
        d.number_unsigned(v.get<uint64_t>());
        break;
    case Json::value_t::number_float: {
        const float f = v.get<float>();
        d.number_float(f, ShortestFloatText(f));
        break;
    }
    case Json::value_t::string: {
        std::string s = v.get<std::string>();
        d.string(s);
        break;
    }
    case Json::value_t::object: {
        d.start_object();
        for (const auto& [key, value] : v.items()) {
            std::string k = key;
            d.key(k);
            Replay(value, d);
        }
        d.end_object();
        break;
    }
    case Json::value_t::array:
        d.start_array();
        for (const auto& item : v)
            Replay(item, d);
        d.end_array();
        break;
    default:
        d.null();
        break;
    }
}

bool IsBlank(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

[[noreturn]] void RethrowWithPath(const lang::ThrownException& e, const SaxDriver& d, std::u16string_view fileName)
{
    const auto& inner = e.Object();
    std::u16string message = Prefix(fileName) + d.Path() + u": " + inner->Message();
    lang::Throw<JsonReadException>(std::move(message), inner);
}

} // namespace

// ---- Entry points --------------------------------------------------------------------------

void ReadJsonText(std::string_view utf8, const ValueReader& reader, void* target, const ConverterList& converters,
                  std::u16string_view fileName)
{
    SaxDriver driver(reader, target, converters);
    bool ok = false;
    try {
        if (IsBlank(utf8)) {
            driver.null();
            return;
        }
        ok = Json::sax_parse(utf8.begin(), utf8.end(), &driver, nlohmann::detail::input_format_t::json, true, true);
    } catch (const lang::ThrownException& e) {
        RethrowWithPath(e, driver, fileName);
    }
    if (!ok)
        lang::Throw<JsonReadException>(Prefix(fileName) + lang::text::DecodeUtf8Lossy(driver.ParseError()));
}

void ReadJsonNode(const JsonNode& node, const ValueReader& reader, void* target, const ConverterList& converters)
{
    SaxDriver driver(reader, target, converters);
    try {
        Replay(node.impl().value, driver);
    } catch (const lang::ThrownException& e) {
        RethrowWithPath(e, driver, {});
    }
}

std::string WriteJsonText(ValueWriter write, const void* value, const ConverterList& converters, bool indented)
{
    DomWriter w(converters);
    write(w, value);
    return w.Result().dump(indented ? 2 : -1);
}

JsonNode WriteJsonNode(ValueWriter write, const void* value, const ConverterList& converters)
{
    DomWriter w(converters);
    write(w, value);
    JsonNode node;
    node.impl().value = std::move(w.Result());
    return node;
}

// ---- The object model ----------------------------------------------------------------------

JsonNode::JsonNode() : m_impl(std::make_unique<Impl>()) {}
JsonNode::JsonNode(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
JsonNode::JsonNode(const JsonNode& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}
JsonNode::JsonNode(JsonNode&& other) noexcept : m_impl(std::move(other.m_impl)) {}
JsonNode& JsonNode::operator=(const JsonNode& other)
{
    if (this != &other)
        m_impl = std::make_unique<Impl>(*other.m_impl);
    return *this;
}
JsonNode& JsonNode::operator=(JsonNode&& other) noexcept
{
    m_impl = std::move(other.m_impl);
    return *this;
}
JsonNode::~JsonNode() = default;

namespace {
JsonNode::Impl& Of(const JsonNode& n) { return n.impl(); }
JsonNode Make(Json v)
{
    JsonNode n;
    Of(n).value = std::move(v);
    return n;
}
} // namespace

JsonNode JsonNode::Bool(bool value) { return Make(Json(value)); }
JsonNode JsonNode::Integer(int64_t value) { return Make(Json(value)); }
JsonNode JsonNode::Float(float value) { return Make(Json(value)); }
JsonNode JsonNode::Text(std::u16string_view text) { return Make(Json(lang::text::EncodeUtf8(text))); }
JsonNode JsonNode::TextUtf8(std::string_view utf8) { return Make(Json(std::string(utf8))); }
JsonNode JsonNode::Object() { return Make(Json::object()); }
JsonNode JsonNode::Array() { return Make(Json::array()); }

JsonNode JsonNode::Parse(std::string_view utf8, std::u16string_view fileName)
{
    const Json::parser_callback_t depthCheck = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) && depth >= kMaxJsonNesting)
            lang::Throw<JsonReadException>(u"The JSON text nests deeper than " + lang::text::WidenAscii(std::to_string(kMaxJsonNesting))
                                           + u" levels.");
        return true;
    };
    try {
        return Make(Json::parse(utf8.begin(), utf8.end(), depthCheck, true, true));
    } catch (const nlohmann::detail::exception& e) {
        lang::Throw<JsonReadException>(Prefix(fileName) + lang::text::DecodeUtf8Lossy(e.what()));
    } catch (const lang::ThrownException& e) {
        lang::Throw<JsonReadException>(Prefix(fileName) + e.Object()->Message());
    }
}

std::string JsonNode::Dump(bool indented) const { return m_impl->value.dump(indented ? 2 : -1); }

JsonNode::Kind JsonNode::kind() const
{
    switch (m_impl->value.type()) {
    case Json::value_t::boolean:
        return Kind::Boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return Kind::Integer;
    case Json::value_t::number_float:
        return Kind::Float;
    case Json::value_t::string:
        return Kind::Text;
    case Json::value_t::array:
        return Kind::Array;
    case Json::value_t::object:
        return Kind::Object;
    default:
        return Kind::Null;
    }
}

size_t JsonNode::Count() const
{
    const Json& v = m_impl->value;
    return v.is_object() || v.is_array() ? v.size() : 0;
}

std::vector<std::string> JsonNode::Keys() const
{
    std::vector<std::string> keys;
    if (m_impl->value.is_object())
        for (const auto& [key, value] : m_impl->value.items())
            keys.push_back(key);
    return keys;
}

bool JsonNode::HasMember(std::string_view key) const
{
    const Json& v = m_impl->value;
    return v.is_object() && v.find(std::string(key)) != v.end();
}

std::optional<JsonNode> JsonNode::Member(std::string_view key) const
{
    const Json& v = m_impl->value;
    if (!v.is_object())
        return std::nullopt;
    auto it = v.find(std::string(key));
    if (it == v.end())
        return std::nullopt;
    return Make(*it);
}

void JsonNode::Set(std::string_view key, JsonNode value)
{
    Json& v = m_impl->value;
    if (!v.is_object())
        lang::Throw<lang::InvalidOperationException>(u"The JSON node is not an object.");
    v[std::string(key)] = std::move(value.m_impl->value);
}

bool JsonNode::Remove(std::string_view key)
{
    Json& v = m_impl->value;
    if (!v.is_object())
        lang::Throw<lang::InvalidOperationException>(u"The JSON node is not an object.");
    return v.erase(std::string(key)) > 0;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::TakeMembers()
{
    std::vector<std::pair<std::string, JsonNode>> out;
    Json& v = m_impl->value;
    if (!v.is_object())
        return out;
    auto& members = *v.get_ptr<Json::object_t*>();
    out.reserve(members.size());
    for (auto& [key, value] : members)
        out.emplace_back(key, Make(std::move(value))); // keys are const in the map: copied
    members.clear();
    return out;
}

std::vector<JsonNode> JsonNode::TakeElements()
{
    std::vector<JsonNode> out;
    Json& v = m_impl->value;
    if (!v.is_array())
        return out;
    auto& elements = *v.get_ptr<Json::array_t*>();
    out.reserve(elements.size());
    for (auto& value : elements)
        out.push_back(Make(std::move(value)));
    elements.clear();
    return out;
}

JsonNode JsonNode::At(size_t index) const
{
    const Json& v = m_impl->value;
    if (!v.is_array() || index >= v.size())
        lang::Throw<lang::ArgumentOutOfRangeException>();
    return Make(v[index]);
}

void JsonNode::Append(JsonNode value)
{
    Json& v = m_impl->value;
    if (!v.is_array())
        lang::Throw<lang::InvalidOperationException>(u"The JSON node is not an array.");
    v.push_back(std::move(value.m_impl->value));
}

std::optional<std::u16string> JsonNode::AsText() const
{
    const Json& v = m_impl->value;
    switch (v.type()) {
    case Json::value_t::null:
        return std::nullopt;
    case Json::value_t::boolean:
        return v.get<bool>() ? u"True" : u"False";
    case Json::value_t::number_integer:
        return lang::text::WidenAscii(std::to_string(v.get<int64_t>()));
    case Json::value_t::number_unsigned:
        return lang::text::WidenAscii(std::to_string(v.get<uint64_t>()));
    case Json::value_t::number_float:
        return lang::text::WidenAscii(ShortestFloatText(v.get<float>()));
    case Json::value_t::string:
        return lang::text::DecodeUtf8Lossy(v.get_ref<const std::string&>());
    default:
        lang::Throw<lang::InvalidCastException>(u"Can not convert an object or array to a text.");
    }
}

float JsonNode::AsFloat() const
{
    float out = 0.0f;
    ReadJsonNode(*this, FloatReader(), &out, {});
    return out;
}

int32_t JsonNode::AsInt32() const
{
    int32_t out = 0;
    ReadJsonNode(*this, Int32Reader(), &out, {});
    return out;
}

bool JsonNode::AsBool() const
{
    bool out = false;
    ReadJsonNode(*this, BoolReader(), &out, {});
    return out;
}

} // namespace worldfiles
