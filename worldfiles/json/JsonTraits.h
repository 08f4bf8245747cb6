// How each member type of a world record is written and read: booleans, 32-bit integers,
// floats, texts (std::optional<std::u16string>: none is JSON null), tile kinds (their number),
// 2- and 3-component vectors ({"x", "y", "z"} objects), meshes (through a converter), lists
// (JSON arrays; null reads as an empty list), optional values, shared records (null is none)
// and records that have a field table (T::Fields(), json/FieldTable.h) or a converter in the
// list. Reading is lenient as the world files need it: numbers given as texts and texts given
// as numbers are converted; integers must fit 32 bits; null is refused for numbers, booleans,
// vectors and records.
// Member names match exactly, else ignoring ASCII case.
#pragma once

#include "lang/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "worldfiles/TileType.h"
#include "worldfiles/json/JsonOut.h"
#include "worldfiles/json/ValueReader.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {
class Mesh;
}

namespace worldfiles {

template <class T>
struct JsonTraits;

template <class T>
concept HasFieldTable = requires { T::Fields(); T::StaticType(); };

// Readers of the plain types (defined in JsonTraits.cpp).
const ValueReader& BoolReader();
const ValueReader& Int32Reader();
const ValueReader& FloatReader();
const ValueReader& TextReader(); // std::u16string
const ValueReader& TileTypeReader();
const ValueReader& Vector2Reader();
const ValueReader& Vector3Reader();
const ValueReader& MeshReader(); // lang::Ref<platform::Mesh>
void WriteVector2(JsonOut& out, platform::Vector2 v);
void WriteVector3(JsonOut& out, platform::Vector3 v);
void WriteMesh(JsonOut& out, const lang::Ref<platform::Mesh>& mesh);

template <>
struct JsonTraits<bool> {
    static void Write(JsonOut& out, bool v) { out.Bool(v); }
    static const ValueReader& Reader() { return BoolReader(); }
};

template <>
struct JsonTraits<int32_t> {
    static void Write(JsonOut& out, int32_t v) { out.Integer(v); }
    static const ValueReader& Reader() { return Int32Reader(); }
};

template <>
struct JsonTraits<float> {
    static void Write(JsonOut& out, float v) { out.Float(v); }
    static const ValueReader& Reader() { return FloatReader(); }
};

template <>
struct JsonTraits<std::u16string> {
    static void Write(JsonOut& out, const std::u16string& v) { out.Text(std::u16string_view(v)); }
    static const ValueReader& Reader() { return TextReader(); }
};

template <>
struct JsonTraits<TileType> {
    static void Write(JsonOut& out, TileType v) { out.Integer(static_cast<int32_t>(v)); }
    static const ValueReader& Reader() { return TileTypeReader(); }
};

template <>
struct JsonTraits<platform::Vector2> {
    static void Write(JsonOut& out, platform::Vector2 v) { WriteVector2(out, v); }
    static const ValueReader& Reader() { return Vector2Reader(); }
};

template <>
struct JsonTraits<platform::Vector3> {
    static void Write(JsonOut& out, platform::Vector3 v) { WriteVector3(out, v); }
    static const ValueReader& Reader() { return Vector3Reader(); }
};

template <>
struct JsonTraits<lang::Ref<platform::Mesh>> {
    static void Write(JsonOut& out, const lang::Ref<platform::Mesh>& v) { WriteMesh(out, v); }
    static const ValueReader& Reader() { return MeshReader(); }
};

// A value that may be absent, held in `Holder` (an optional or a shared record): JSON null
// empties the holder; any other value is the inner type's, read into a fresh value.
template <class T, class Holder>
class NullableReader final : public ValueReader {
public:
    static const NullableReader& Instance()
    {
        static const NullableReader r;
        return r;
    }
    std::string_view Expected() const override { return Inner().Expected(); }
    void Null(void* t, ReadContext&) const override { Self(t).reset(); }
    void Bool(void* t, bool v, ReadContext& c) const override { Inner().Bool(Fresh(t), v, c); }
    void Integer(void* t, int64_t v, ReadContext& c) const override { Inner().Integer(Fresh(t), v, c); }
    void Unsigned(void* t, uint64_t v, ReadContext& c) const override { Inner().Unsigned(Fresh(t), v, c); }
    void Float(void* t, float v, std::string_view raw, ReadContext& c) const override { Inner().Float(Fresh(t), v, raw, c); }
    void Text(void* t, std::string_view v, ReadContext& c) const override { Inner().Text(Fresh(t), v, c); }
    ReadTarget BeginObject(void* t, ReadFrame& f, ReadContext& c) const override { return Inner().BeginObject(Fresh(t), f, c); }
    ReadTarget BeginArray(void* t, ReadFrame& f, ReadContext& c) const override { return Inner().BeginArray(Fresh(t), f, c); }

private:
    static const ValueReader& Inner() { return JsonTraits<T>::Reader(); }
    static Holder& Self(void* t) { return *static_cast<Holder*>(t); }
    static void* Fresh(void* t)
    {
        if constexpr (std::is_same_v<Holder, std::optional<T>>)
            return &Self(t).emplace();
        else
            return (Self(t) = std::make_shared<T>()).get();
    }
};

// None is JSON null; any other value is the inner type's.
template <class T>
using OptionalReader = NullableReader<T, std::optional<T>>;

template <class T>
struct JsonTraits<std::optional<T>> {
    static void Write(JsonOut& out, const std::optional<T>& v)
    {
        if (v)
            JsonTraits<T>::Write(out, *v);
        else
            out.Null();
    }
    static const ValueReader& Reader() { return OptionalReader<T>::Instance(); }
};

// A shared record (a row that several holders point to): null is JSON null; any other value
// is read into a new record.
template <class T>
using SharedReader = NullableReader<T, std::shared_ptr<T>>;

template <class T>
struct JsonTraits<std::shared_ptr<T>> {
    static void Write(JsonOut& out, const std::shared_ptr<T>& v)
    {
        if (v)
            JsonTraits<T>::Write(out, *v);
        else
            out.Null();
    }
    static const ValueReader& Reader() { return SharedReader<T>::Instance(); }
};

// A list costs one allocation of its exact size: when the array's count is known as it
// begins, the elements are read into the target list made that size; else into the frame's
// scratch list, which keeps its capacity from one array of that depth to the next, and moved
// into the target list at the end of the array.
template <class T>
class ListReader final : public ValueReader {
public:
    static const ListReader& Instance()
    {
        static const ListReader r;
        return r;
    }
    std::string_view Expected() const override { return "an array"; }
    void Null(void* t, ReadContext&) const override { Self(t).clear(); }
    ReadTarget BeginArray(void* t, ReadFrame& f, ReadContext&) const override
    {
        Self(t).clear();
        if (f.knownCount >= 0)
            Self(t).reserve(static_cast<size_t>(f.knownCount));
        else
            Items(f).clear();
        return { this, t };
    }
    ReadTarget Element(void* t, ReadFrame& f, ReadContext&) const override
    {
        return { &JsonTraits<T>::Reader(), &(f.knownCount >= 0 ? Self(t) : Items(f)).emplace_back() };
    }
    void EndArray(void* t, ReadFrame& f, ReadContext&) const override
    {
        if (f.knownCount >= 0)
            return;
        std::vector<T>& items = Items(f);
        Self(t).assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        items.clear();
    }

private:
    struct Scratch final : FrameScratch {
        std::vector<T> items;
    };
    static std::vector<T>& Self(void* t) { return *static_cast<std::vector<T>*>(t); }
    static std::vector<T>& Items(ReadFrame& f)
    {
        if (f.scratch && f.scratch->owner == &Instance())
            return static_cast<Scratch*>(f.scratch.get())->items;
        auto made = std::make_unique<Scratch>();
        made->owner = &Instance();
        auto* scratch = made.get();
        f.scratch = std::move(made);
        return scratch->items;
    }
};

template <class T>
struct JsonTraits<std::vector<T>> {
    static void Write(JsonOut& out, const std::vector<T>& v)
    {
        out.BeginArray();
        for (const T& item : v)
            JsonTraits<T>::Write(out, item);
        out.EndArray();
    }
    static const ValueReader& Reader() { return ListReader<T>::Instance(); }
};

// A record: its converter when the list has one for exactly its type, else its field table.
template <class T>
class RecordReader final : public ValueReader {
public:
    static const RecordReader& Instance()
    {
        static const RecordReader r;
        return r;
    }
    std::string_view Expected() const override { return "an object"; }
    ReadTarget BeginObject(void* t, ReadFrame& f, ReadContext& c) const override
    {
        if (const JsonConverter* converter = c.ConverterFor(T::StaticType()))
            return converter->ObjectReader().BeginObject(t, f, c);
        return { this, t };
    }
    ReadTarget Member(void* t, std::string_view key, ReadFrame&, ReadContext&) const override
    {
        return T::Fields().ReadTargetOf(*static_cast<T*>(t), key);
    }
};

template <class T>
    requires HasFieldTable<T>
struct JsonTraits<T> {
    static void Write(JsonOut& out, const T& v)
    {
        if (const JsonConverter* converter = out.ConverterFor(T::StaticType()))
            converter->WriteJson(out, &v);
        else
            T::Fields().WriteObject(out, v);
    }
    static const ValueReader& Reader() { return RecordReader<T>::Instance(); }
};

} // namespace worldfiles
