// The one static field table of a record type: each field's JSON name (its member name), how
// it takes part (saved; ignored, kept only for its markers; or written but ignored on
// reading), how it is written and read, and its editor markers. The table drives the
// serializer (fields written in table order, matched by name on reading) and the marker
// lookups of EditorMarkers. A record declares
//     static const lang::TypeInfo& StaticType();
//     static const FieldTable<Record>& Fields();
// and builds its table once in Fields(); a derived record without members of its own uses
// its base's table. Tables are immutable once built; main thread builds them first.
#pragma once

#include "worldfiles/EditorMarkers.h"
#include "worldfiles/json/JsonTraits.h"

#include <string_view>
#include <vector>

namespace worldfiles {

enum class FieldMode { Saved, Ignored, WrittenNotRead };

template <class R>
struct Field {
    std::string_view name;
    FieldMode mode = FieldMode::Saved;
    void (*write)(JsonOut& out, const R& record) = nullptr;
    ReadTarget (*read)(R& record) = nullptr;
    FieldMarkers markers;
};

namespace detail {
template <class M>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
    using Class = C;
    using Value = V;
};
bool NamesEqualIgnoringAsciiCase(std::string_view a, std::string_view b);
} // namespace detail

// A saved field: written under its name, read back by name. R is the record whose table
// holds it (a derived record may list its base's members).
template <auto Member, class R = typename detail::MemberPointer<decltype(Member)>::Class>
Field<R> SavedField(std::string_view name, FieldMarkers markers = {})
{
    using V = typename detail::MemberPointer<decltype(Member)>::Value;
    return Field<R> { name, FieldMode::Saved, [](JsonOut& out, const R& r) { JsonTraits<V>::Write(out, r.*Member); },
                      [](R& r) { return ReadTarget { &JsonTraits<V>::Reader(), &(r.*Member) }; }, std::move(markers) };
}

// A field that is never saved (scene references, label texts): present for its markers only.
template <class R>
Field<R> IgnoredField(std::string_view name, FieldMarkers markers = {})
{
    return Field<R> { name, FieldMode::Ignored, nullptr, nullptr, std::move(markers) };
}

// A value that is written (a read-only property) and skipped on reading.
template <class R>
Field<R> WrittenField(std::string_view name, void (*write)(JsonOut&, const R&))
{
    return Field<R> { name, FieldMode::WrittenNotRead, write, nullptr, {} };
}

template <class R>
class FieldTable {
public:
    using Record = R;

    FieldTable(const lang::TypeInfo& type, std::vector<Field<R>> fields) : m_fields(std::move(fields))
    {
        s_table = this;
        EditorMarkers::Register(type, &LookupMarkers);
    }
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    const std::vector<Field<R>>& fields() const { return m_fields; }

    // The field of that name, the exact name first, else ignoring ASCII case; any mode.
    const Field<R>* Find(std::string_view name) const
    {
        for (const auto& f : m_fields)
            if (f.name == name)
                return &f;
        for (const auto& f : m_fields)
            if (detail::NamesEqualIgnoringAsciiCase(f.name, name))
                return &f;
        return nullptr;
    }

    const FieldMarkers* MarkersOf(std::string_view name) const
    {
        for (const auto& f : m_fields)
            if (f.name == name)
                return f.markers.Empty() ? nullptr : &f.markers;
        return nullptr;
    }

    void WriteObject(JsonOut& out, const R& record) const
    {
        out.BeginObject();
        for (const auto& f : m_fields)
            if (f.mode != FieldMode::Ignored) {
                out.Key(f.name);
                f.write(out, record);
            }
        out.EndObject();
    }

    // Where a member of that name goes; members that are not saved fields are skipped.
    ReadTarget ReadTargetOf(R& record, std::string_view key) const
    {
        const Field<R>* f = Find(key);
        if (!f || f->mode != FieldMode::Saved)
            return {};
        return f->read(record);
    }

private:
    static const FieldMarkers* LookupMarkers(std::string_view name) { return s_table ? s_table->MarkersOf(name) : nullptr; }

    std::vector<Field<R>> m_fields;
    static inline const FieldTable* s_table = nullptr;
};

// The markers of a field of T, building T's table first.
template <HasFieldTable T>
const FieldMarkers* FindMarkers(std::string_view fieldName)
{
    return T::Fields().MarkersOf(fieldName);
}

} // namespace worldfiles
