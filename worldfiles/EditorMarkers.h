// The markers by which saved parameter records describe their fields to the world editor:
// editable, button, reset, label field, slider range, list choice, where a value is shown in
// the scene, text colour and the switch a field depends on. They are constant metadata: each
// field's markers stand in its record's field table (json/FieldTable.h), one kind at most once
// per field, and are read by record type and field name; nothing at run time reads them and
// they are never saved. Values are immutable except VellAttRange::Topic; any thread may read.
#pragma once

#include "lang/TypeInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace worldfiles {

struct VellAtt {};
struct VellAttButton {};
struct VellAttReset {};
struct VellAttListChoose {};

class VellAttLabel {
public:
    explicit VellAttLabel(std::u16string labelFieldName) : m_labelFieldName(std::move(labelFieldName)) {}
    const std::u16string& labelFieldName() const { return m_labelFieldName; }

private:
    std::u16string m_labelFieldName;
};

class VellAttRange {
public:
    VellAttRange(float min, float max, float step) : m_min(min), m_max(max), m_step(step) {}
    float min() const { return m_min; }
    float max() const { return m_max; }
    float step() const { return m_step; }
    const std::optional<std::u16string>& Topic() const { return m_topic; }
    void SetTopic(std::optional<std::u16string> topic) { m_topic = std::move(topic); }

private:
    float m_min;
    float m_max;
    float m_step;
    std::optional<std::u16string> m_topic;
};

class VellShowAt {
public:
    // `persistent` is true exactly when the text is "true" (ordinal: "True" gives false).
    VellShowAt(std::u16string fieldName, std::u16string_view persistent);
    VellShowAt(std::u16string fieldName, std::u16string labelName, std::u16string_view persistent);
    const std::u16string& fieldName() const { return m_fieldName; }
    // None in the two-argument form.
    const std::optional<std::u16string>& labelName() const { return m_labelName; }
    bool persistent() const { return m_persistent; }

private:
    std::u16string m_fieldName;
    std::optional<std::u16string> m_labelName;
    bool m_persistent;
};

class VellTextColor {
public:
    explicit VellTextColor(std::u16string colorName) : m_colorName(std::move(colorName)) {}
    const std::u16string& colorName() const { return m_colorName; }

private:
    std::u16string m_colorName;
};

class VellCond {
public:
    explicit VellCond(std::u16string boolFieldName) : m_boolFieldName(std::move(boolFieldName)) {}
    const std::u16string& boolFieldName() const { return m_boolFieldName; }

private:
    std::u16string m_boolFieldName;
};

// The markers of one field; an absent kind is not on the field.
struct FieldMarkers {
    std::optional<VellAtt> att;
    std::optional<VellAttButton> button;
    std::optional<VellAttReset> reset;
    std::optional<VellAttLabel> label;
    std::optional<VellAttRange> range;
    std::optional<VellAttListChoose> listChoose;
    std::optional<VellShowAt> showAt;
    std::optional<VellTextColor> textColor;
    std::optional<VellCond> cond;

    // Builders: Markers().Att().Range({ -180, 180, 5 }).
    FieldMarkers& Att() { att = VellAtt {}; return *this; }
    FieldMarkers& Button() { button = VellAttButton {}; return *this; }
    FieldMarkers& Reset() { reset = VellAttReset {}; return *this; }
    FieldMarkers& Label(std::u16string labelFieldName) { label.emplace(std::move(labelFieldName)); return *this; }
    FieldMarkers& Range(float min, float max, float step) { range.emplace(min, max, step); return *this; }
    FieldMarkers& ListChoose() { listChoose = VellAttListChoose {}; return *this; }
    FieldMarkers& ShowAt(VellShowAt marker) { showAt.emplace(std::move(marker)); return *this; }
    FieldMarkers& TextColor(std::u16string colorName) { textColor.emplace(std::move(colorName)); return *this; }
    FieldMarkers& Cond(std::u16string boolFieldName) { cond.emplace(std::move(boolFieldName)); return *this; }

    bool Empty() const
    {
        return !att && !button && !reset && !label && !range && !listChoose && !showAt && !textColor && !cond;
    }
};

inline FieldMarkers Markers() { return {}; }

// The markers of a field of a record type whose field table has been built (tables register
// themselves when first built; FieldTableOf<T>() builds one). Null for an unknown type or
// field, or a field without markers.
class EditorMarkers {
public:
    static const FieldMarkers* Find(const lang::TypeInfo& recordType, std::string_view fieldName);
    // Called by field tables as they are built; main thread.
    using Lookup = const FieldMarkers* (*)(std::string_view fieldName);
    static void Register(const lang::TypeInfo& recordType, Lookup lookup);
};

} // namespace worldfiles
