// The identity of a map (its name and the folder prefix of its files) and its three kinds:
// interior map, exterior map, pattern. The kind is the record's type, never read from a file:
// "IsInteriorMap" is written and skipped on reading. Equality is by name and path, both
// required (ordinal): a record missing either equals no record, itself included; of two
// possibly missing records, two missing ones are equal. Each kind has its list file (external
// rule; a missing file gives an empty list). Plain values; one thread at a time, the main
// thread for the loads and saves.
#pragma once

#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>
#include <vector>

namespace worldfiles {

class VellEditorMapInteriorName;
class VellEditorMapExteriorName;

class VellEditorMapName {
public:
    std::optional<std::u16string> name;
    std::optional<std::u16string> path;
    // Editor state; never written or read.
    bool isATempEditorMap = false;

    VellEditorMapName() = default;
    VellEditorMapName(std::optional<std::u16string> name, std::optional<std::u16string> path)
        : name(std::move(name)), path(std::move(path)) {}
    virtual ~VellEditorMapName() = default;
    VellEditorMapName(const VellEditorMapName&) = default;
    VellEditorMapName& operator=(const VellEditorMapName&) = default;
    VellEditorMapName(VellEditorMapName&&) = default;
    VellEditorMapName& operator=(VellEditorMapName&&) = default;

    static const lang::TypeInfo& StaticType();
    virtual const lang::TypeInfo& GetType() const { return StaticType(); }
    static const FieldTable<VellEditorMapName>& Fields();

    bool IsInteriorMap() const;
    // This record as an interior or exterior name; null when it is of another kind.
    const VellEditorMapInteriorName* AsInterior() const;
    const VellEditorMapExteriorName* AsExterior() const;

    // Null-aware equality of possibly missing records.
    static bool Equals(const VellEditorMapName* a, const VellEditorMapName* b);
    friend bool operator==(const VellEditorMapName& a, const VellEditorMapName& b) { return Equals(&a, &b); }
};

class VellEditorMapInteriorName final : public VellEditorMapName {
public:
    using VellEditorMapName::VellEditorMapName;
    static const lang::TypeInfo& StaticType();
    const lang::TypeInfo& GetType() const override { return StaticType(); }

    // "uteMyMapsInterior.json".
    static std::vector<VellEditorMapInteriorName> LoadVellEditorMapInteriorName();
    static void SaveVellEditorMapInteriorName(const std::vector<VellEditorMapInteriorName>& list);
};

class VellEditorMapExteriorName final : public VellEditorMapName {
public:
    using VellEditorMapName::VellEditorMapName;
    static const lang::TypeInfo& StaticType();
    const lang::TypeInfo& GetType() const override { return StaticType(); }

    // "uteMyMapsExterior.json".
    static std::vector<VellEditorMapExteriorName> LoadVellEditorMapExteriorName();
    static void SaveVellEditorMapExteriorName(const std::vector<VellEditorMapExteriorName>& list);
};

class VellEditorPatternName final : public VellEditorMapName {
public:
    using VellEditorMapName::VellEditorMapName;
    static const lang::TypeInfo& StaticType();
    const lang::TypeInfo& GetType() const override { return StaticType(); }

    // "uteMyPatterns.json".
    static std::vector<VellEditorPatternName> LoadVellEditorPatternName();
    static void SaveVellEditorPatternName(const std::vector<VellEditorPatternName>& list);
};

// All of list1 in order, then each entry of list2 that equals no entry of list1, in order
// (entries of list2 are not compared with each other).
template <class T>
std::vector<T> MergeTwoVellEditorMapNameLists(const std::vector<T>& list1, const std::vector<T>& list2)
{
    std::vector<T> merged = list1;
    for (const T& candidate : list2) {
        bool found = false;
        for (const T& existing : list1)
            if (VellEditorMapName::Equals(&existing, &candidate)) {
                found = true;
                break;
            }
        if (!found)
            merged.push_back(candidate);
    }
    return merged;
}

} // namespace worldfiles
