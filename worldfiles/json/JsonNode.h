// The JSON object model of the world files: a value (null, boolean, integer, float, text,
// array or object) that owns its children; objects keep their members in document order, a
// repeated member keeps its first place and takes the last value (found in constant time per
// member). Copies are deep. Parsing refuses nesting deeper than kMaxJsonNesting and invalid
// UTF-8; errors are JsonReadException with the JSON library's message. Integers are 64-bit,
// floats 32-bit (the world formats store single precision); a parsed number keeps its text as
// written, which the typed readers and AsText convert from, as they do reading the text
// itself; it is written as its float. One thread at a time per node (a node read from a kept
// text builds itself on first use).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace worldfiles {

class JsonNode {
public:
    enum class Kind { Null, Boolean, Integer, Float, Text, Array, Object };

    JsonNode();
    JsonNode(const JsonNode& other);
    JsonNode(JsonNode&& other) noexcept;
    JsonNode& operator=(const JsonNode& other);
    JsonNode& operator=(JsonNode&& other) noexcept;
    ~JsonNode();

    static JsonNode Bool(bool value);
    static JsonNode Integer(int64_t value);
    static JsonNode Float(float value);
    static JsonNode Text(std::u16string_view text);
    static JsonNode TextUtf8(std::string_view utf8);
    static JsonNode Object();
    static JsonNode Array();

    // `fileName`, when given, starts the error message.
    static JsonNode Parse(std::string_view utf8, std::u16string_view fileName = {});
    // The same node, with the same answers and the same failures at once, for a big text of
    // which few parts are used: the text is checked whole and kept, and a value is built from
    // it only when first used. Taking the members or elements out hands each one over still
    // unbuilt, so that a file of many records costs about its check until records are read.
    static JsonNode ParseDeferred(std::string_view utf8, std::u16string_view fileName = {});
    // Compact, or indented by two blanks.
    std::string Dump(bool indented) const;

    Kind kind() const;
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsArray() const { return kind() == Kind::Array; }
    // Members of an object or elements of an array; 0 for scalars.
    size_t Count() const;

    // Objects (InvalidOperationException on other kinds for the changes).
    std::vector<std::string> Keys() const;
    bool HasMember(std::string_view key) const;
    std::optional<JsonNode> Member(std::string_view key) const;
    // A new key goes last; an existing one keeps its place.
    void Set(std::string_view key, JsonNode value);
    bool Remove(std::string_view key);
    // Moves the members out, in order, without copying them; the object is left empty.
    // Nothing for other kinds.
    std::vector<std::pair<std::string, JsonNode>> TakeMembers();

    // Arrays: ArgumentOutOfRangeException past the end.
    JsonNode At(size_t index) const;
    void Append(JsonNode value);
    // Moves the elements out, in order, without copying them; the array is left empty.
    // Nothing for other kinds.
    std::vector<JsonNode> TakeElements();
    // For an array of objects: moves the members of every element out, in order, onto `out`,
    // as TakeElements and then TakeMembers of each would; the array is left empty. Stops at the
    // first element that is no object and gives its index. Nothing for other kinds.
    std::optional<size_t> TakeMembersOfElements(std::vector<std::pair<std::string, JsonNode>>& out);

    // Scalars as the object model converts them: the text of a text, of a number (as written
    // in the parsed text; a float made in code as it is written out) or of a boolean
    // ("True"/"False"), nothing for null; InvalidCastException for arrays and objects.
    std::optional<std::u16string> AsText() const;
    // Numbers, or texts that hold one (booleans also take true/false texts and numbers);
    // otherwise JsonReadException, with the reason (a format or overflow failure) inside.
    float AsFloat() const;
    int32_t AsInt32() const;
    bool AsBool() const;

    struct Impl;
    // The value, built first when it was still kept as text.
    Impl& impl() const;

private:
    explicit JsonNode(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace worldfiles
