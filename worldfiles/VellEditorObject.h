// A placed map object: its transform, its unique number within the map (the key of its tile
// record) and its editor layer. In "_main.json" it is written by VellEditorObjectJSONConverter
// as {"l", "n", "t"} (WorldConverters.h); its field table serves only a list without that
// converter. Plain value.
#pragma once

#include "platform/math/Vector3.h"
#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <set>
#include <string>

namespace worldfiles {

class VellEditorObject {
public:
    platform::Vector3 position {};
    platform::Vector3 rotationEuler {};
    platform::Vector3 scale {};
    int32_t tileNumber = 0;
    std::optional<std::u16string> layerName = std::u16string();

    virtual ~VellEditorObject() = default;
    VellEditorObject() = default;
    VellEditorObject(const VellEditorObject&) = default;
    VellEditorObject& operator=(const VellEditorObject&) = default;
    VellEditorObject(VellEditorObject&&) = default;
    VellEditorObject& operator=(VellEditorObject&&) = default;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorObject>& Fields();

    // Position, rotation and scale are all finite numbers.
    bool HasFiniteTransform() const;
};

// The readers of the map files refuse a placed object whose position, rotation or scale is
// not finite (NaN, infinite, or beyond the float range in its text): one error line per tile
// number and file, naming both; the rest of the file loads.
class NonFiniteTransforms {
public:
    explicit NonFiniteTransforms(std::u16string file) : m_file(std::move(file)) {}
    // True when the object is refused (its error line written the first time for its number).
    bool Refuse(const VellEditorObject& object);

private:
    std::u16string m_file;
    std::set<int32_t> m_reported;
};

} // namespace worldfiles
