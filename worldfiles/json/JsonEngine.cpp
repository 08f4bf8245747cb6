// The JSON library behind the world-data serializer: the object model, the writer that builds
// it, and the SAX driver that reads texts (and replays nodes) into typed targets.
#include "worldfiles/json/JsonIo.h"
#include "worldfiles/json/JsonReadException.h"
#include "worldfiles/json/JsonTraits.h"
#include "worldfiles/json/MemberIndex.h"

#include "lang/TextCodec.h"
#include "worldfiles/WorldNumberText.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>

namespace worldfiles {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

namespace {

// A whole text found valid, kept for the values built from it later, with where each of its
// objects and arrays opens and ends (in the order they open), so that a value is found
// without scanning it.
struct KeptText {
    std::string text;
    std::vector<uint32_t> opens;
    std::vector<uint32_t> ends;

    // Past the object or array that opens at `open`.
    const char* EndOf(const char* open) const
    {
        const auto at = static_cast<uint32_t>(open - text.data());
        const auto found = std::lower_bound(opens.begin(), opens.end(), at);
        return text.data() + ends[static_cast<size_t>(found - opens.begin())];
    }
};

} // namespace

struct JsonNode::Impl {
    Json value;
    // A value not built yet: its text, part of a kept text, from which it is built exactly as
    // the whole text's parse would have built it.
    std::shared_ptr<const KeptText> source;
    std::string_view text;
};

namespace {

// A valid JSON number's text converts by the walk's rule (below).
bool NumberConverts(const char* begin, const char* end);

std::u16string Prefix(std::u16string_view fileName)
{
    std::u16string p;
    if (!fileName.empty()) {
        p.assign(fileName);
        p += u": ";
    }
    return p;
}

// ---- Numbers in the model -----------------------------------------------------------------

// A number read from a text keeps the text as written, so that every reader converts it from
// that text whichever route brought it. Most texts are the library's own form of their float
// ("0.5", "1.0", "1e+20", as the world files are written), and the float alone keeps them. Any
// other ("1.50", "16777217.0", "1e-50") is held as a binary value of this subtype: the float's
// 4 bytes, then the text. A JSON text never makes a binary value.
constexpr std::uint64_t kNumberTextSubtype = 0x4E;

// The library's text of a finite float; C++'s for the others.
std::string FloatText(float v)
{
    char buf[64];
    if (std::isfinite(v))
        return std::string(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

Json NumberFromText(float v, std::string_view text)
{
    if (std::isfinite(v)) {
        char buf[64];
        const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
        if (std::string_view(buf, static_cast<size_t>(end - buf)) == text)
            return Json(v);
    }
    Json::binary_t::container_type bytes(sizeof v + text.size());
    std::memcpy(bytes.data(), &v, sizeof v);
    std::memcpy(bytes.data() + sizeof v, text.data(), text.size());
    return Json::binary(std::move(bytes), kNumberTextSubtype);
}

bool IsNumberText(const Json& v) { return v.is_binary() && v.get_binary().subtype() == kNumberTextSubtype; }

float NumberTextValue(const Json& v)
{
    float f = 0.0f;
    std::memcpy(&f, v.get_binary().data(), sizeof f);
    return f;
}

std::string_view NumberTextAsWritten(const Json& v)
{
    const auto& bytes = v.get_binary();
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + sizeof(float), bytes.size() - sizeof(float));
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

// A scalar member of an object read by position, as the walk hands it over.
struct PositionalScalar {
    std::string_view key;
    std::string_view text;
    bool isNull = false;
};

// Reading a text, the driver watches for a repeated member in every object it reads (not in
// skipped values): the text then stops, and the caller reads it through the object model, whose
// rule for a repeated member (the last occurrence, whole) a stream cannot follow.
class SaxDriver {
public:
    SaxDriver(const ValueReader& reader, void* target, const ConverterList& converters, bool watchRepeats = false)
        : m_ctx(converters)
        , m_watchRepeats(watchRepeats)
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
    bool number_float(float v, const std::string& raw) { return NumberFloat(v, raw); }
    bool NumberFloat(float v, std::string_view raw)
    {
        Scalar([&](Frame& f) { f.reader->Float(f.target, v, raw, m_ctx); });
        return true;
    }
    bool string(std::string& v) { return Text(v); }
    bool Text(std::string_view v)
    {
        Scalar([&](Frame& f) { f.reader->Text(f.target, v, m_ctx); });
        return true;
    }
    bool binary(Json::binary_t&) { return true; }

    bool start_object(std::size_t = 0) { return Open<&ValueReader::BeginObject>(Kind::Object); }
    bool key(std::string& k) { return Key(k); }
    bool Key(std::string_view k)
    {
        Frame& f = m_frames[m_top];
        if (f.kind == Kind::Skip)
            return true;
        if (m_watchRepeats && Repeats(f, k)) {
            m_repeated = true;
            return false;
        }
        const ReadTarget t = f.reader->Member(f.target, k, f.state, m_ctx);
        ++f.state.count;
        Frame& child = Push(t);
        if (m_stableKeys) {
            child.keyView = k;
        } else {
            child.key.assign(k);
            child.keyView = child.key;
        }
        child.index = -1;
        return true;
    }
    bool end_object() { return Close<&ValueReader::EndObject>(); }
    bool start_array(std::size_t = 0) { return Open<&ValueReader::BeginArray>(Kind::Array); }
    // An array of that many elements begins (as the walk knows it).
    bool StartArrayOf(size_t count) { return Open<&ValueReader::BeginArray>(Kind::Array, static_cast<int64_t>(count)); }
    bool end_array() { return Close<&ValueReader::EndArray>(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
    {
        m_parseError = ex.what();
        return false;
    }

    // The object just begun is read by position (PositionalMember): the walk may hand its
    // members over at once.
    bool TopReadsByPosition() const
    {
        const Frame& f = m_frames[m_top];
        return f.kind == Kind::Object && f.reader->ReadsByPosition();
    }
    // The members of that object, at most ReadFrame::kPositions scalars with distinct keys, as
    // their events would have left them (a boolean's text "True" or "False", an integer's its
    // shortest form), then its end.
    void PositionalObject(const PositionalScalar* members, size_t count)
    {
        ReadFrame& state = m_frames[m_top].state;
        for (size_t i = 0; i < count; ++i) {
            PositionalValue& slot = state.positional[i];
            slot.key = members[i].key;
            slot.text = members[i].text;
            slot.isNull = members[i].isNull;
        }
        state.positionalCount = static_cast<int32_t>(count);
        state.count = static_cast<int32_t>(count);
        end_object();
    }

    const std::string& ParseError() const { return m_parseError; }
    // The keys handed over stay in place while the read lasts (a parsed document's, a node's):
    // they are kept as views instead of copies.
    void KeysStayInPlace() { m_stableKeys = true; }
    // So do the texts and the numbers' texts (a parsed document's and its padded text).
    void TextsStayInPlace() { m_ctx.textsStayInPlace = true; }
    // The text stopped at a repeated member.
    bool SawRepeatedMember() const { return m_repeated; }
    // The failure was the driver's own (nesting, content after the value), not a reader's.
    bool FailedItself() const { return m_failedItself; }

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
                p += f.keyView;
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
        std::string_view keyView; // the key, or a key that stays in place
        ReadFrame state;
        // The keys of the object read at this depth, while repeats are watched.
        size_t keyCount = 0;
        std::vector<std::string> keys;
        std::vector<std::string_view> keyViews;
        detail::MemberIndex keyIndex;
    };

    bool Repeats(Frame& f, std::string_view k)
    {
        const size_t at = f.keyIndex.FindOrAdd(
            k, f.keyCount, [&](size_t i) -> std::string_view { return m_stableKeys ? f.keyViews[i] : std::string_view(f.keys[i]); });
        if (at != detail::MemberIndex::npos)
            return true;
        if (m_stableKeys) {
            if (f.keyViews.size() == f.keyCount)
                f.keyViews.push_back(k);
            else
                f.keyViews[f.keyCount] = k;
        } else if (f.keys.size() == f.keyCount)
            f.keys.emplace_back(k);
        else
            f.keys[f.keyCount].assign(k);
        ++f.keyCount;
        return false;
    }

    // An object or an array begins: in a skipped value it only deepens the skip.
    template <ReadTarget (ValueReader::*begin)(void*, ReadFrame&, ReadContext&) const>
    bool Open(Kind kind, int64_t knownCount = -1)
    {
        Enter();
        Frame& f = PrepareValue();
        if (f.kind == Kind::Skip) {
            ++f.skipDepth;
            return true;
        }
        ResetState(f);
        f.state.knownCount = knownCount;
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
        f.keyCount = 0;
        f.keyIndex.Clear();
    }

    void Enter()
    {
        if (++m_nesting > kMaxJsonNesting) {
            m_failedItself = true;
            lang::Throw<JsonReadException>(u"The JSON text nests deeper than " + lang::text::WidenAscii(std::to_string(kMaxJsonNesting))
                                           + u" levels.");
        }
    }
    void Leave() { --m_nesting; }

    Frame& Push(ReadTarget t)
    {
        if (m_top + 1 == m_frames.size()) {
            if (m_frames.size() == m_frames.capacity()) {
                m_failedItself = true;
                lang::Throw<JsonReadException>(u"The JSON text nests too deep.");
            }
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
        if (m_done) {
            m_failedItself = true;
            lang::Throw<JsonReadException>(u"Additional content after the JSON value.");
        }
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
    bool m_watchRepeats = false;
    bool m_repeated = false;
    bool m_failedItself = false;
    bool m_stableKeys = false;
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
        d.NumberFloat(f, FloatText(f));
        break;
    }
    case Json::value_t::binary:
        if (IsNumberText(v))
            d.NumberFloat(NumberTextValue(v), NumberTextAsWritten(v));
        else
            d.null();
        break;
    case Json::value_t::string:
        d.Text(v.get_ref<const std::string&>());
        break;
    case Json::value_t::object: {
        d.start_object();
        for (const auto& [key, value] : v.get_ref<const Json::object_t&>()) {
            d.Key(key);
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

// ---- The simdjson walk ---------------------------------------------------------------------

// The common texts are read by simdjson, which validates the whole text first, and its
// document is walked into the driver as the library's events. Numbers are taken from the text
// as written (simdjson keeps only values), through a cursor that follows the walk over the
// valid text. Whatever might not match the library exactly (any simdjson error, a byte-order
// mark, an escaped surrogate, a number beyond 64 bits or out of float range) gives up before
// any event, or stops the walk, and the library's parse reads the text instead, with its own
// messages. The events go to a typed read's driver or to the object model's builder.
template <class Sink>
class TapeWalk {
public:
    TapeWalk(std::string_view text, Sink& d) : m_p(text.data()), m_end(text.data() + text.size()), m_driver(d) {}

    // False when the walk gave up; true when it ended (the driver may have stopped at a
    // repeated member).
    bool Walk(simdjson::dom::element e)
    {
        using simdjson::dom::element_type;
        switch (e.type()) {
        case element_type::OBJECT:
            m_driver.start_object();
            if constexpr (requires { m_driver.TopReadsByPosition(); })
                if (m_driver.TopReadsByPosition() && PositionalObject(simdjson::dom::object(e)))
                    return true;
            for (const auto field : simdjson::dom::object(e)) {
                if (!SkipString(field.key) || !Plain(field.key))
                    return false;
                if (!m_driver.Key(field.key))
                    return true; // a repeated member: the driver stopped
                if (!Walk(field.value))
                    return false;
                if (m_driver.SawRepeatedMember())
                    return true;
            }
            m_driver.end_object();
            return true;
        case element_type::ARRAY: {
            const simdjson::dom::array array(e);
            // simdjson's count stops at 2^24 - 1.
            if constexpr (requires { m_driver.StartArrayOf(size_t(0)); })
                if (array.size() < 0xFFFFFF)
                    m_driver.StartArrayOf(array.size());
                else
                    m_driver.start_array();
            else
                m_driver.start_array();
            for (const auto item : array) {
                if (!Walk(item))
                    return false;
                if (m_driver.SawRepeatedMember())
                    return true;
            }
            m_driver.end_array();
            return true;
        }
        case element_type::STRING: {
            const std::string_view text(e);
            if (!SkipString(text) || !Plain(text))
                return false;
            m_driver.Text(text);
            return true;
        }
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return Number();
        case element_type::BOOL:
            SkipAtom();
            m_driver.boolean(bool(e));
            return true;
        case element_type::NULL_VALUE:
            SkipAtom();
            m_driver.null();
            return true;
        }
        return false;
    }

private:
    // Moves the cursor to the next token of the valid text, past blanks and punctuation.
    void Next()
    {
        while (m_p < m_end && kBetweenTokens[static_cast<unsigned char>(*m_p)])
            ++m_p;
    }
    static constexpr std::array<bool, 256> kBetweenTokens = [] {
        std::array<bool, 256> between {};
        for (unsigned char c : std::string_view(" \t\n\r,:[]{}"))
            between[c] = true;
        return between;
    }();
    // The string at the cursor, whose unescaped text is `unescaped`. An escape makes the
    // string longer than its text, and a quote inside a string is always escaped: so when
    // the byte as many bytes in is a quote not preceded by a backslash, that quote closes a
    // string without escapes. Otherwise the string is scanned. The text is valid, so its
    // closing quote comes.
    bool SkipString(std::string_view unescaped)
    {
        Next();
        if (m_p == m_end || *m_p != '"')
            return false;
        const char* q = m_p + 1;
        const size_t n = unescaped.size();
        if (n < static_cast<size_t>(m_end - q) && q[n] == '"' && (n == 0 || q[n - 1] != '\\')) {
            m_hadEscape = false;
            m_p = q + n + 1;
            return true;
        }
        bool escape = false;
        while (q < m_end && *q != '"') {
            if (*q == '\\') {
                escape = true;
                ++q;
            }
            ++q;
        }
        if (q >= m_end)
            return false;
        m_hadEscape = escape;
        m_p = q + 1;
        return true;
    }
    // A text with escapes whose unescaped form holds a surrogate's bytes: the library refuses
    // a lone surrogate, and simdjson may not.
    bool Plain(std::string_view unescaped) const
    {
        if (!m_hadEscape)
            return true;
        for (size_t i = 0; i + 1 < unescaped.size(); ++i)
            if (static_cast<unsigned char>(unescaped[i]) == 0xED && static_cast<unsigned char>(unescaped[i + 1]) >= 0xA0)
                return false;
        return true;
    }
    void SkipAtom()
    {
        Next();
        while (m_p < m_end && *m_p >= 'a' && *m_p <= 'z')
            ++m_p;
    }

    // An object whose reader reads by position, handed over whole when its members are all
    // plain scalars (no escape in a key or text) with distinct keys, at most
    // ReadFrame::kPositions, and each number converts by the walk's rule; with the texts the
    // member events would have given. Else false, the cursor where it was: the members then
    // come one by one.
    bool PositionalObject(simdjson::dom::object object)
    {
        using simdjson::dom::element_type;
        const char* const start = m_p;
        std::array<PositionalScalar, ReadFrame::kPositions> members;
        size_t count = 0;
        for (const auto field : object) {
            if (count == members.size() || !SkipString(field.key) || m_hadEscape)
                return Restore(start);
            for (size_t i = 0; i < count; ++i)
                if (members[i].key == field.key)
                    return Restore(start);
            PositionalScalar& member = members[count++];
            member.key = field.key;
            switch (field.value.type()) {
            case element_type::STRING:
                member.text = std::string_view(field.value);
                if (!SkipString(member.text) || m_hadEscape)
                    return Restore(start);
                break;
            case element_type::INT64:
            case element_type::UINT64:
            case element_type::DOUBLE: {
                bool integer = true;
                member.text = NumberText(integer);
                // An integer's text is its value's shortest form, which "-0" is not.
                if (member.text.empty() || !NumberConverts(member.text.data(), member.text.data() + member.text.size()) ||
                    member.text == "-0")
                    return Restore(start);
                break;
            }
            case element_type::BOOL:
                SkipAtom();
                member.text = bool(field.value) ? "True" : "False";
                break;
            case element_type::NULL_VALUE:
                SkipAtom();
                member.isNull = true;
                break;
            default:
                return Restore(start);
            }
        }
        m_driver.PositionalObject(members.data(), count);
        return true;
    }
    bool Restore(const char* at)
    {
        m_p = at;
        return false;
    }

    // The number at the cursor as written, the cursor past it; `integer` when it has no
    // fraction or exponent.
    std::string_view NumberText(bool& integer)
    {
        Next();
        const char* start = m_p;
        integer = true;
        while (m_p < m_end) {
            const char c = *m_p;
            if (c == '.' || c == 'e' || c == 'E')
                integer = false;
            else if (!((c >= '0' && c <= '9') || c == '-' || c == '+'))
                break;
            ++m_p;
        }
        return std::string_view(start, static_cast<size_t>(m_p - start));
    }

    // The number at the cursor by the library's rule: an integer without fraction or exponent
    // (signed when negative), else a float correctly rounded from the text.
    bool Number()
    {
        bool integer = true;
        const char* start = NumberText(integer).data();
        if (integer) {
            if (*start == '-') {
                int64_t v = 0;
                const auto r = std::from_chars(start, m_p, v);
                if (r.ec != std::errc() || r.ptr != m_p)
                    return false;
                m_driver.number_integer(v);
            } else {
                uint64_t v = 0;
                const auto r = std::from_chars(start, m_p, v);
                if (r.ec != std::errc() || r.ptr != m_p)
                    return false;
                m_driver.number_unsigned(v);
            }
            return true;
        }
        float v = 0.0f;
        const auto r = std::from_chars(start, m_p, v);
        if (r.ec != std::errc() || r.ptr != m_p)
            return false;
        m_driver.NumberFloat(v, std::string_view(start, static_cast<size_t>(m_p - start)));
        return true;
    }

    const char* m_p;
    const char* m_end;
    bool m_hadEscape = false;
    Sink& m_driver;
};

// Texts up to this size keep the thread's parser and buffer; bigger ones use their own, so
// that a big map file does not keep its many megabytes of tape alive.
constexpr size_t kKeptParserText = size_t(1) << 20;

enum class WalkResult { Done, GaveUp };

// simdjson's document of the text handed to `read(root, padded text)`, whose answer is the
// result; gives up on what simdjson refuses and on a byte-order mark.
template <class Reader>
WalkResult WithSimdjson(std::string_view text, Reader&& read)
{
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF)
        return WalkResult::GaveUp;
    // simdjson reads a little past the text: a padded copy, not zero-filled first.
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        size_t capacity = 0;
        char* Fit(size_t size)
        {
            if (capacity < size) {
                bytes.reset(new char[size]);
                capacity = size;
            }
            return bytes.get();
        }
    };
    thread_local simdjson::dom::parser keptParser;
    thread_local Buffer keptBuffer;
    thread_local bool keptInUse = false; // a walk's sink may build a kept node's value
    std::optional<simdjson::dom::parser> ownParser;
    Buffer ownBuffer;
    const bool kept = text.size() <= kKeptParserText && !keptInUse;
    struct Use {
        bool& flag;
        bool was;
        ~Use() { flag = was; }
    } use { keptInUse, keptInUse };
    keptInUse = keptInUse || kept;
    simdjson::dom::parser& parser = kept ? keptParser : ownParser.emplace();
    char* padded = (kept ? keptBuffer : ownBuffer).Fit(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded, text.data(), text.size());
    std::memset(padded + text.size(), 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    if (parser.parse(padded, text.size(), false).get(root) != simdjson::SUCCESS)
        return WalkResult::GaveUp;
    return read(root, std::string_view(padded, text.size())) ? WalkResult::Done : WalkResult::GaveUp;
}

template <class Sink>
WalkResult WalkWithSimdjson(std::string_view text, Sink& sink)
{
    return WithSimdjson(text, [&](simdjson::dom::element root, std::string_view padded) { return TapeWalk<Sink>(padded, sink).Walk(root); });
}

bool IsBlank(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}


// ---- The fast parse ------------------------------------------------------------------------

// A single pass over the text that builds the object model directly, with each text and key
// moved into place. It takes only what the library's parser takes and gives exactly the values
// it gives (the same integer, unsigned and float kinds; floats correctly rounded as strtof,
// with their text as written; a repeated key keeping its first place and the last value, found
// through a member index). Anything else (an error, a comment, a byte-order mark, a number out
// of range, nesting near the limit) gives up, and the library's parser reads the text instead,
// with its own messages.
class FastParser {
public:
    explicit FastParser(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool Parse(Json& out)
    {
        SkipBlanks();
        if (!Value(out, 0))
            return false;
        SkipBlanks();
        return m_p == m_end;
    }

private:
    void SkipBlanks()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool Literal(std::string_view word)
    {
        if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    bool Value(Json& out, int depth)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"': {
            std::string text;
            if (!Text(text))
                return false;
            out = Json(std::move(text));
            return true;
        }
        case 't':
            if (!Literal("true"))
                return false;
            out = Json(true);
            return true;
        case 'f':
            if (!Literal("false"))
                return false;
            out = Json(false);
            return true;
        case 'n':
            if (!Literal("null"))
                return false;
            out = Json(nullptr);
            return true;
        default:
            return Number(out);
        }
    }

    bool Object(Json& out, int depth)
    {
        // The library refuses a container inside kMaxJsonNesting others.
        if (depth + 1 >= kMaxJsonNesting)
            return false;
        ++m_p;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        detail::MemberIndex& index = IndexAt(depth);
        index.Clear();
        SkipBlanks();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        while (true) {
            SkipBlanks();
            if (m_p == m_end || *m_p != '"')
                return false;
            std::string key;
            if (!Text(key))
                return false;
            SkipBlanks();
            if (m_p == m_end || *m_p != ':')
                return false;
            ++m_p;
            SkipBlanks();
            const size_t at = index.FindOrAdd(key, members.size(), [&](size_t i) -> std::string_view { return members.begin()[i].first; });
            Json* slot = at == detail::MemberIndex::npos ? &members.emplace_back(std::move(key), Json()).second : &members.begin()[at].second;
            if (!Value(*slot, depth + 1))
                return false;
            SkipBlanks();
            if (m_p == m_end)
                return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}')
                return false;
            ++m_p;
            return true;
        }
    }

    bool Array(Json& out, int depth)
    {
        if (depth + 1 >= kMaxJsonNesting)
            return false;
        ++m_p;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipBlanks();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        while (true) {
            SkipBlanks();
            if (!Value(items.emplace_back(), depth + 1))
                return false;
            SkipBlanks();
            if (m_p == m_end)
                return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']')
                return false;
            ++m_p;
            return true;
        }
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool Hex4(uint32_t& out)
    {
        if (m_end - m_p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(m_p[i]);
            if (h < 0)
                return false;
            out = out * 16 + static_cast<uint32_t>(h);
        }
        m_p += 4;
        return true;
    }

    static void AppendUtf8(uint32_t cp, std::string& out)
    {
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // One well-formed UTF-8 sequence (the Unicode table of well-formed byte sequences).
    bool Utf8Sequence(std::string& out)
    {
        const auto b = [&](ptrdiff_t i) { return static_cast<unsigned char>(m_p[i]); };
        const unsigned char lead = b(0);
        int length = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                lo = 0xA0;
            else if (lead == 0xED)
                hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                lo = 0x90;
            else if (lead == 0xF4)
                hi = 0x8F;
        } else
            return false;
        if (m_end - m_p < length)
            return false;
        if (b(1) < lo || b(1) > hi)
            return false;
        for (int i = 2; i < length; ++i)
            if (b(i) < 0x80 || b(i) > 0xBF)
                return false;
        out.append(m_p, static_cast<size_t>(length));
        m_p += length;
        return true;
    }

    bool Text(std::string& out)
    {
        ++m_p; // the opening quote
        const char* start = m_p;
        // The plain run: no escape, control character or multi-byte sequence.
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++m_p;
        }
        out.assign(start, m_p);
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                if (!Utf8Sequence(out))
                    return false;
                continue;
            }
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                ++m_p;
                continue;
            }
            if (++m_p == m_end)
                return false;
            const char e = *m_p++;
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                uint32_t cp = 0;
                if (!Hex4(cp))
                    return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                        return false;
                    m_p += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(cp, out);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool Number(Json& out)
    {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative)
            ++m_p;
        if (m_p == m_end)
            return false;
        if (*m_p == '0')
            ++m_p;
        else if (*m_p >= '1' && *m_p <= '9')
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        else
            return false;
        bool integer = true;
        if (m_p < m_end && *m_p == '.') {
            integer = false;
            ++m_p;
            const char* digits = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            if (m_p == digits)
                return false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            const char* digits = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            if (m_p == digits)
                return false;
        }
        if (integer) {
            if (negative) {
                int64_t v = 0;
                const auto r = std::from_chars(start, m_p, v);
                if (r.ec == std::errc() && r.ptr == m_p) {
                    out = Json(v);
                    return true;
                }
            } else {
                uint64_t v = 0;
                const auto r = std::from_chars(start, m_p, v);
                if (r.ec == std::errc() && r.ptr == m_p) {
                    out = Json(v);
                    return true;
                }
            }
            // Beyond 64 bits the library makes a float of it; so does its own parse.
            return false;
        }
        float v = 0.0f;
        const auto r = std::from_chars(start, m_p, v);
        if (r.ec != std::errc() || r.ptr != m_p)
            return false;
        out = NumberFromText(v, std::string_view(start, static_cast<size_t>(m_p - start)));
        return true;
    }

    // One index per depth, made as the depth is first reached (a deque: they never move).
    detail::MemberIndex& IndexAt(int depth)
    {
        while (m_indexes.size() <= static_cast<size_t>(depth))
            m_indexes.emplace_back();
        return m_indexes[static_cast<size_t>(depth)];
    }

    const char* m_p;
    const char* m_end;
    std::deque<detail::MemberIndex> m_indexes;
};

// The library's parse, for what the fast parse gives up on: its events build the same model
// (the repeated-key rule through a member index, numbers with their text as written), and the
// nesting is counted as the text is read, so that the first fault in the text is the one
// reported.
class ModelBuilder {
public:
    explicit ModelBuilder(std::u16string_view fileName) : m_fileName(fileName) {}

    Json& Result() { return m_root; }
    const std::string& ParseError() const { return m_parseError; }

    bool null()
    {
        Place(Json(nullptr));
        return true;
    }
    bool boolean(bool v)
    {
        Place(Json(v));
        return true;
    }
    bool number_integer(int64_t v)
    {
        Place(Json(v));
        return true;
    }
    bool number_unsigned(uint64_t v)
    {
        Place(Json(v));
        return true;
    }
    bool number_float(float v, const std::string& raw)
    {
        Place(NumberFromText(v, raw));
        return true;
    }
    bool string(std::string& v)
    {
        Place(Json(std::move(v)));
        return true;
    }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t = 0)
    {
        Open(Json::object());
        return true;
    }
    bool key(std::string& k)
    {
        m_levels[m_depth - 1].key = std::move(k);
        return true;
    }
    // The same events from the simdjson walk, whose texts stay in its document.
    bool Text(std::string_view v)
    {
        Place(Json(std::string(v)));
        return true;
    }
    bool NumberFloat(float v, std::string_view raw)
    {
        Place(NumberFromText(v, raw));
        return true;
    }
    bool Key(std::string_view k)
    {
        m_levels[m_depth - 1].key.assign(k);
        return true;
    }
    bool SawRepeatedMember() const { return false; }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t = 0)
    {
        Open(Json::array());
        return true;
    }
    bool end_array()
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
    {
        m_parseError = ex.what();
        return false;
    }

private:
    struct Level {
        Json* container = nullptr;
        std::string key;
        detail::MemberIndex index;
    };

    Json* Place(Json value)
    {
        if (m_depth == 0) {
            m_root = std::move(value);
            return &m_root;
        }
        Level& level = m_levels[m_depth - 1];
        if (level.container->is_array()) {
            auto& items = level.container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        auto& members = level.container->get_ref<Json::object_t&>();
        const size_t at = level.index.FindOrAdd(level.key, members.size(), [&](size_t i) -> std::string_view { return members.begin()[i].first; });
        if (at != detail::MemberIndex::npos) {
            members.begin()[at].second = std::move(value);
            return &members.begin()[at].second;
        }
        return &members.emplace_back(std::move(level.key), std::move(value)).second;
    }

    void Open(Json container)
    {
        if (m_depth + 1 > static_cast<size_t>(kMaxJsonNesting))
            lang::Throw<JsonReadException>(Prefix(m_fileName) + u"The JSON text nests deeper than "
                                           + lang::text::WidenAscii(std::to_string(kMaxJsonNesting)) + u" levels.");
        Json* slot = Place(std::move(container));
        if (m_levels.size() == m_depth)
            m_levels.emplace_back();
        Level& level = m_levels[m_depth++];
        level.container = slot;
        level.index.Clear();
    }

    std::u16string_view m_fileName;
    Json m_root;
    std::deque<Level> m_levels; // one per depth, reused
    size_t m_depth = 0;
    std::string m_parseError;
};



// ---- The text of a node --------------------------------------------------------------------

// The library's text of a value (compact, or indented by two blanks), written in one pass into
// one reserved string. Plain ASCII texts are escaped here as the library escapes them; a text
// with other bytes is handed to the library, so that the UTF-8 check and its failure stay
// the library's; floats take the library's own float writer.
class TextDumper {
public:
    explicit TextDumper(bool indented) : m_indented(indented) {}

    std::string Take(const Json& v)
    {
        Value(v, 0);
        return std::move(m_out);
    }

private:
    void Indent(int depth) { m_out.append(static_cast<size_t>(depth) * 2, ' '); }

    void Text(const std::string& text)
    {
        for (char c : text)
            if (static_cast<unsigned char>(c) >= 0x80) {
                m_out += Json(text).dump();
                return;
            }
        m_out.reserve(m_out.size() + text.size() + 2);
        m_out.push_back('"');
        size_t run = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            m_out.append(text, run, i - run);
            run = i + 1;
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\b': m_out += "\\b"; break;
            case '\t': m_out += "\\t"; break;
            case '\n': m_out += "\\n"; break;
            case '\f': m_out += "\\f"; break;
            case '\r': m_out += "\\r"; break;
            default: {
                static const char hex[] = "0123456789abcdef";
                m_out += "\\u00";
                m_out.push_back(hex[c >> 4]);
                m_out.push_back(hex[c & 15]);
            }
            }
        }
        m_out.append(text, run, std::string::npos);
        m_out.push_back('"');
    }

    // The library's own float form (its shortest digits; "null" for what is not finite).
    void Float(float f)
    {
        if (!std::isfinite(f)) {
            m_out += "null";
            return;
        }
        char buf[64];
        m_out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, f));
    }

    template <class T>
    void Integer(T v)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        m_out.append(buf, r.ptr);
    }

    void Value(const Json& v, int depth)
    {
        switch (v.type()) {
        case Json::value_t::null:
            m_out += "null";
            return;
        case Json::value_t::boolean:
            m_out += v.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            Integer(v.get<int64_t>());
            return;
        case Json::value_t::number_unsigned:
            Integer(v.get<uint64_t>());
            return;
        case Json::value_t::string:
            Text(v.get_ref<const std::string&>());
            return;
        case Json::value_t::number_float:
            Float(v.get<float>());
            return;
        case Json::value_t::binary:
            // A number read from a text is written as its float, as any other.
            if (IsNumberText(v)) {
                Float(NumberTextValue(v));
                return;
            }
            m_out += v.dump();
            return;
        case Json::value_t::object: {
            const auto& members = v.get_ref<const Json::object_t&>();
            if (members.empty()) {
                m_out += "{}";
                return;
            }
            m_out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : members) {
                if (!first)
                    m_out.push_back(',');
                first = false;
                if (m_indented) {
                    m_out.push_back('\n');
                    Indent(depth + 1);
                }
                Text(key);
                m_out += m_indented ? ": " : ":";
                Value(value, depth + 1);
            }
            if (m_indented) {
                m_out.push_back('\n');
                Indent(depth);
            }
            m_out.push_back('}');
            return;
        }
        case Json::value_t::array: {
            const auto& items = v.get_ref<const Json::array_t&>();
            if (items.empty()) {
                m_out += "[]";
                return;
            }
            m_out.push_back('[');
            bool first = true;
            for (const auto& item : items) {
                if (!first)
                    m_out.push_back(',');
                first = false;
                if (m_indented) {
                    m_out.push_back('\n');
                    Indent(depth + 1);
                }
                Value(item, depth + 1);
            }
            if (m_indented) {
                m_out.push_back('\n');
                Indent(depth);
            }
            m_out.push_back(']');
            return;
        }
        default:
            m_out += v.dump();
            return;
        }
    }

    bool m_indented;
    std::string m_out;
};

std::string DumpText(const Json& v, bool indented) { return TextDumper(indented).Take(v); }

[[noreturn]] void RethrowWithPath(const lang::ThrownException& e, const SaxDriver& d, std::u16string_view fileName)
{
    const auto& inner = e.Object();
    std::u16string message = Prefix(fileName) + d.Path() + u": " + inner->Message();
    lang::Throw<JsonReadException>(std::move(message), inner);
}

} // namespace

// ---- Entry points --------------------------------------------------------------------------

namespace {

void ReplayInto(const Json& value, const ValueReader& reader, void* target, const ConverterList& converters, std::u16string_view fileName)
{
    SaxDriver driver(reader, target, converters);
    driver.KeysStayInPlace();
    try {
        Replay(value, driver);
    } catch (const lang::ThrownException& e) {
        RethrowWithPath(e, driver, fileName);
    }
}

} // namespace

void ReadJsonText(std::string_view utf8, const ValueReader& reader, void* target, const ConverterList& converters,
                  std::u16string_view fileName)
{
    std::optional<SaxDriver> driver(std::in_place, reader, target, converters, true);
    if (IsBlank(utf8)) {
        try {
            driver->null();
        } catch (const lang::ThrownException& e) {
            RethrowWithPath(e, *driver, fileName);
        }
        return;
    }
    bool ok = false;
    bool throughModel = false;
    try {
        driver->KeysStayInPlace(); // the parsed document's
        driver->TextsStayInPlace();
        if (WalkWithSimdjson(utf8, *driver) == WalkResult::Done) {
            ok = true;
        } else {
            // The root reader makes a fresh value as the text begins again.
            driver.emplace(reader, target, converters, true);
            ok = Json::sax_parse(utf8.begin(), utf8.end(), &*driver, nlohmann::detail::input_format_t::json, true, true);
        }
        throughModel = driver->SawRepeatedMember();
    } catch (const lang::ThrownException& e) {
        if (driver->FailedItself())
            RethrowWithPath(e, *driver, fileName);
        // A value a reader refuses is judged as the object model judges the whole text: a later
        // occurrence of its member may replace it, and a fault further on may come first.
        throughModel = true;
    }
    if (throughModel) {
        // The root reader makes a fresh value as the text begins again.
        ReplayInto(JsonNode::Parse(utf8, fileName).impl().value, reader, target, converters, fileName);
        return;
    }
    if (!ok)
        lang::Throw<JsonReadException>(Prefix(fileName) + lang::text::DecodeUtf8Lossy(driver->ParseError()));
}

void ReadJsonNode(const JsonNode& node, const ValueReader& reader, void* target, const ConverterList& converters)
{
    ReplayInto(node.impl().value, reader, target, converters, {});
}

std::string WriteJsonText(ValueWriter write, const void* value, const ConverterList& converters, bool indented)
{
    DomWriter w(converters);
    write(w, value);
    return DumpText(w.Result(), indented);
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

namespace {

// ---- Values kept as text -------------------------------------------------------------------

// Scans over a text known to be valid JSON.
bool IsBlankChar(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

const char* SkipBlankChars(const char* p, const char* end)
{
    while (p < end && IsBlankChar(*p))
        ++p;
    return p;
}

// Past the closing quote of the string that opens at p.
const char* StringEnd(const char* p, const char* end, bool& escaped)
{
    ++p;
    escaped = false;
    while (p < end && *p != '"') {
        if (*p == '\\') {
            escaped = true;
            ++p;
        }
        ++p;
    }
    return p < end ? p + 1 : end;
}

// Past the value that begins at p.
const char* ValueEnd(const KeptText& kept, const char* p, const char* end)
{
    bool escaped = false;
    if (*p == '"')
        return StringEnd(p, end, escaped);
    if (*p == '{' || *p == '[')
        return kept.EndOf(p);
    while (p < end && *p != ',' && *p != ']' && *p != '}' && !IsBlankChar(*p))
        ++p;
    return p;
}

// An escape of a UTF-16 surrogate (\uD800 to \uDFFF) at p, past the backslash.
bool IsSurrogateEscape(const char* p)
{
    return p[0] == 'u' && (p[1] == 'd' || p[1] == 'D') && ((p[2] >= '8' && p[2] <= '9') || (p[2] >= 'a' && p[2] <= 'f') || (p[2] >= 'A' && p[2] <= 'F'));
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The number converts by the walk's rule (an integer without fraction or exponent, signed when
// negative, else a float), as the walk converts it.
bool NumberConverts(const char* begin, const char* end)
{
    bool integer = true;
    bool exponent = false;
    for (const char* p = begin; p < end; ++p)
        if (*p == '.')
            integer = false;
        else if (*p == 'e' || *p == 'E')
            integer = false, exponent = true;
    // A valid number this short always does: an integer of up to 18 characters fits 63 bits;
    // a float without exponent of up to 30 is below the float range's top, and above its
    // bottom when not zero.
    const auto length = end - begin;
    if ((integer && length <= 18) || (!integer && !exponent && length <= 30))
        return true;
    if (integer && *begin == '-') {
        int64_t v = 0;
        const auto r = std::from_chars(begin, end, v);
        return r.ec == std::errc() && r.ptr == end;
    }
    if (integer) {
        uint64_t v = 0;
        const auto r = std::from_chars(begin, end, v);
        return r.ec == std::errc() && r.ptr == end;
    }
    float v = 0.0f;
    const auto r = std::from_chars(begin, end, v);
    return r.ec == std::errc() && r.ptr == end;
}

// The bytes the scan of a kept text looks at: quotes, brackets and the start of a number.
constexpr std::array<bool, 256> kScanned = [] {
    std::array<bool, 256> scanned {};
    for (unsigned char c : std::string_view("\"{}[]-0123456789"))
        scanned[c] = true;
    return scanned;
}();

// One pass over a text simdjson found valid: where each object and array opens and ends, and
// whether the walk into the object model takes it whole. False (not sure) for a text that
// nests past the model's limit, holds a number the walk does not convert or an escaped
// surrogate: such a text is parsed at once, by the model's own route.
bool ScanKept(KeptText& kept)
{
    const char* text = kept.text.data();
    const size_t size = kept.text.size();
    std::vector<size_t> open;
    for (size_t i = 0; i < size;) {
        // Blanks, colons, commas and the letters of true, false and null pass at once.
        while (i < size && !kScanned[static_cast<unsigned char>(text[i])])
            ++i;
        if (i == size)
            break;
        const char c = text[i];
        if (c == '"') {
            for (++i; text[i] != '"'; ++i)
                if (text[i] == '\\') {
                    if (IsSurrogateEscape(text + i + 1))
                        return false;
                    ++i;
                }
            ++i;
        } else if (c == '{' || c == '[') {
            if (open.size() >= static_cast<size_t>(kMaxJsonNesting))
                return false;
            open.push_back(kept.opens.size());
            kept.opens.push_back(static_cast<uint32_t>(i));
            kept.ends.push_back(0);
            ++i;
        } else if (c == '}' || c == ']') {
            kept.ends[open.back()] = static_cast<uint32_t>(++i);
            open.pop_back();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const size_t start = i;
            while (i < size && IsNumberChar(text[i]))
                ++i;
            if (!NumberConverts(text + start, text + i))
                return false;
        } else {
            ++i;
        }
    }
    return true;
}

struct KeptMember {
    std::string_view key;
    std::string_view value;
};

// The members of a kept object in document order; false (nothing usable) when a key holds an
// escape or repeats: such an object is built instead, by the model's own rule.
bool KeptMembers(const KeptText& kept, std::string_view object, std::vector<KeptMember>& out)
{
    out.clear();
    const char* end = object.data() + object.size();
    const char* p = SkipBlankChars(object.data() + 1, end);
    while (p < end && *p == '"') {
        bool escaped = false;
        const char* keyEnd = StringEnd(p, end, escaped);
        if (escaped)
            return false;
        const std::string_view key(p + 1, static_cast<size_t>(keyEnd - p - 2));
        p = SkipBlankChars(SkipBlankChars(keyEnd, end) + 1, end); // past the colon
        const char* valueEnd = ValueEnd(kept, p, end);
        out.push_back({ key, std::string_view(p, static_cast<size_t>(valueEnd - p)) });
        p = SkipBlankChars(valueEnd, end);
        if (p < end && *p == ',')
            p = SkipBlankChars(p + 1, end);
    }
    if (out.size() <= detail::MemberIndex::kDirect) {
        for (size_t i = 1; i < out.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (out[i].key == out[j].key)
                    return false;
        return true;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(out.size());
    for (const KeptMember& m : out)
        if (!seen.insert(m.key).second)
            return false;
    return true;
}

void KeptElements(const KeptText& kept, std::string_view array, std::vector<std::string_view>& out)
{
    out.clear();
    const char* end = array.data() + array.size();
    const char* p = SkipBlankChars(array.data() + 1, end);
    while (p < end && *p != ']') {
        const char* valueEnd = ValueEnd(kept, p, end);
        out.emplace_back(p, static_cast<size_t>(valueEnd - p));
        p = SkipBlankChars(valueEnd, end);
        if (p < end && *p == ',')
            p = SkipBlankChars(p + 1, end);
    }
}

// A kept text's value, as the whole text's parse built it (the same walk and builder; the
// other routes only in case).
Json BuildKept(std::string_view text)
{
    {
        ModelBuilder builder({});
        if (WalkWithSimdjson(text, builder) == WalkResult::Done)
            return std::move(builder.Result());
    }
    Json fast;
    if (FastParser(text).Parse(fast))
        return fast;
    ModelBuilder builder({});
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
    return std::move(builder.Result());
}

void Build(JsonNode::Impl& impl)
{
    if (!impl.source)
        return;
    impl.value = BuildKept(impl.text);
    impl.source.reset();
    impl.text = {};
}

std::unique_ptr<JsonNode::Impl> KeptPart(const JsonNode::Impl& whole, std::string_view text)
{
    auto part = std::make_unique<JsonNode::Impl>();
    part->source = whole.source;
    part->text = text;
    return part;
}

} // namespace

JsonNode::Impl& JsonNode::impl() const
{
    Build(*m_impl);
    return *m_impl;
}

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
    if (!IsBlank(utf8)) {
        ModelBuilder builder(fileName);
        if (WalkWithSimdjson(utf8, builder) == WalkResult::Done)
            return Make(std::move(builder.Result()));
    }
    {
        Json fast;
        if (FastParser(utf8).Parse(fast))
            return Make(std::move(fast));
    }
    ModelBuilder builder(fileName);
    bool ok = false;
    try {
        ok = Json::sax_parse(utf8.begin(), utf8.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
    } catch (const nlohmann::detail::exception& e) {
        lang::Throw<JsonReadException>(Prefix(fileName) + lang::text::DecodeUtf8Lossy(e.what()));
    }
    if (!ok)
        lang::Throw<JsonReadException>(Prefix(fileName) + lang::text::DecodeUtf8Lossy(builder.ParseError()));
    return Make(std::move(builder.Result()));
}

JsonNode JsonNode::ParseDeferred(std::string_view utf8, std::u16string_view fileName)
{
    if (!IsBlank(utf8) && WithSimdjson(utf8, [](simdjson::dom::element, std::string_view) { return true; }) == WalkResult::Done) {
        auto kept = std::make_shared<KeptText>();
        kept->text.assign(utf8);
        if (ScanKept(*kept)) {
            // The value, without the blanks around it.
            const char* begin = SkipBlankChars(kept->text.data(), kept->text.data() + kept->text.size());
            const char* end = kept->text.data() + kept->text.size();
            while (IsBlankChar(end[-1]))
                --end;
            auto impl = std::make_unique<Impl>();
            impl->text = std::string_view(begin, static_cast<size_t>(end - begin));
            impl->source = std::move(kept);
            return JsonNode(std::move(impl));
        }
    }
    return Parse(utf8, fileName);
}

std::string JsonNode::Dump(bool indented) const { return DumpText(impl().value, indented); }

JsonNode::Kind JsonNode::kind() const
{
    if (m_impl->source) {
        switch (m_impl->text.front()) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::Text;
        case 't':
        case 'f':
            return Kind::Boolean;
        case 'n':
            return Kind::Null;
        default:
            break; // a number: its kind is the built value's
        }
    }
    switch (impl().value.type()) {
    case Json::value_t::boolean:
        return Kind::Boolean;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return Kind::Integer;
    case Json::value_t::number_float:
        return Kind::Float;
    case Json::value_t::binary:
        return IsNumberText(m_impl->value) ? Kind::Float : Kind::Null;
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
    const Json& v = impl().value;
    return v.is_object() || v.is_array() ? v.size() : 0;
}

std::vector<std::string> JsonNode::Keys() const
{
    std::vector<std::string> keys;
    if (impl().value.is_object())
        for (const auto& [key, value] : impl().value.items())
            keys.push_back(key);
    return keys;
}

namespace {

// The member of a kept object, when its members could be listed.
std::optional<std::optional<std::string_view>> KeptMemberText(const JsonNode::Impl& impl, std::string_view key)
{
    if (!impl.source || impl.text.front() != '{')
        return std::nullopt;
    thread_local std::vector<KeptMember> members;
    if (!KeptMembers(*impl.source, impl.text, members))
        return std::nullopt;
    for (const KeptMember& m : members)
        if (m.key == key)
            return std::optional<std::string_view>(m.value);
    return std::optional<std::string_view>();
}

} // namespace

bool JsonNode::HasMember(std::string_view key) const
{
    if (const auto kept = KeptMemberText(*m_impl, key))
        return kept->has_value();
    const Json& v = impl().value;
    return v.is_object() && v.find(std::string(key)) != v.end();
}

std::optional<JsonNode> JsonNode::Member(std::string_view key) const
{
    if (const auto kept = KeptMemberText(*m_impl, key)) {
        if (!*kept)
            return std::nullopt;
        return JsonNode(KeptPart(*m_impl, **kept));
    }
    const Json& v = impl().value;
    if (!v.is_object())
        return std::nullopt;
    auto it = v.find(std::string(key));
    if (it == v.end())
        return std::nullopt;
    return Make(*it);
}

void JsonNode::Set(std::string_view key, JsonNode value)
{
    Json& v = impl().value;
    if (!v.is_object())
        lang::Throw<lang::InvalidOperationException>(u"The JSON node is not an object.");
    v[std::string(key)] = std::move(value.impl().value);
}

bool JsonNode::Remove(std::string_view key)
{
    Json& v = impl().value;
    if (!v.is_object())
        lang::Throw<lang::InvalidOperationException>(u"The JSON node is not an object.");
    return v.erase(std::string(key)) > 0;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::TakeMembers()
{
    std::vector<std::pair<std::string, JsonNode>> out;
    if (m_impl->source && m_impl->text.front() == '{') {
        thread_local std::vector<KeptMember> members;
        if (KeptMembers(*m_impl->source, m_impl->text, members)) {
            out.reserve(members.size());
            for (const KeptMember& m : members)
                out.emplace_back(std::string(m.key), JsonNode(KeptPart(*m_impl, m.value)));
            *m_impl = Impl { Json::object(), nullptr, {} };
            return out;
        }
    }
    Json& v = impl().value;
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
    if (m_impl->source && m_impl->text.front() == '[') {
        thread_local std::vector<std::string_view> elements;
        KeptElements(*m_impl->source, m_impl->text, elements);
        out.reserve(elements.size());
        for (const std::string_view element : elements)
            out.push_back(JsonNode(KeptPart(*m_impl, element)));
        *m_impl = Impl { Json::array(), nullptr, {} };
        return out;
    }
    Json& v = impl().value;
    if (!v.is_array())
        return out;
    auto& elements = *v.get_ptr<Json::array_t*>();
    out.reserve(elements.size());
    for (auto& value : elements)
        out.push_back(Make(std::move(value)));
    elements.clear();
    return out;
}

std::optional<size_t> JsonNode::TakeMembersOfElements(std::vector<std::pair<std::string, JsonNode>>& out)
{
    if (m_impl->source && m_impl->text.front() == '[') {
        // Straight from the kept text: no node per element, no list per element's members.
        thread_local std::vector<std::string_view> elements;
        thread_local std::vector<KeptMember> members;
        KeptElements(*m_impl->source, m_impl->text, elements);
        out.reserve(out.size() + elements.size());
        std::optional<size_t> notObject;
        for (size_t i = 0; i < elements.size() && !notObject; ++i) {
            const std::string_view element = elements[i];
            if (element.front() != '{') {
                notObject = i;
            } else if (KeptMembers(*m_impl->source, element, members)) {
                for (const KeptMember& m : members)
                    out.emplace_back(std::string(m.key), JsonNode(KeptPart(*m_impl, m.value)));
            } else {
                JsonNode built(KeptPart(*m_impl, element));
                for (auto& member : built.TakeMembers())
                    out.push_back(std::move(member));
            }
        }
        *m_impl = Impl { Json::array(), nullptr, {} };
        return notObject;
    }
    std::vector<JsonNode> elements = TakeElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].IsObject())
            return i;
        for (auto& member : elements[i].TakeMembers())
            out.push_back(std::move(member));
    }
    return std::nullopt;
}

JsonNode JsonNode::At(size_t index) const
{
    const Json& v = impl().value;
    if (!v.is_array() || index >= v.size())
        lang::Throw<lang::ArgumentOutOfRangeException>();
    return Make(v[index]);
}

void JsonNode::Append(JsonNode value)
{
    Json& v = impl().value;
    if (!v.is_array())
        lang::Throw<lang::InvalidOperationException>(u"The JSON node is not an array.");
    v.push_back(std::move(value.impl().value));
}

std::optional<std::u16string> JsonNode::AsText() const
{
    const Json& v = impl().value;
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
        return lang::text::WidenAscii(FloatText(v.get<float>()));
    case Json::value_t::binary:
        if (IsNumberText(v))
            return lang::text::WidenAscii(NumberTextAsWritten(v));
        return std::nullopt;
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
