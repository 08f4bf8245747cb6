// The descriptors and raise rules of the UI widgets, in one file: each widget is a few lines.
#include "platform/eventsystems/EventSystem.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/WidgetEvent.h"

#include <algorithm>

namespace platform {

namespace {

// Defines a widget's descriptor below the given base. The address of base goes into the
// definition, so pass a descriptor that lasts, as the StaticType methods here do with their
// function-local statics.
const lang::TypeInfo& UiType(const char* name, const lang::TypeInfo& base)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.UI", .name = name, .baseType = &base });
}

// Calls the listeners of an event, or does nothing when the event object was set to null. The
// setters below store the new state before they raise, so a listener that reads the widget sees
// the value it was handed, and one that sets that same value again ends at the equality check
// instead of recursing.
template <class Event, class... Args>
void Raise(const lang::Ref<Event>& event, Args&&... args)
{
    if (event)
        event->Invoke(std::forward<Args>(args)...);
}

} // namespace

// WidgetEvent adds no descriptor of its own, so this one stands for all its argument lists: a bool
// event and a float event look the same by descriptor.
const lang::TypeInfo& WidgetEventBase::StaticType()
{
    // The static runs the definition once, at the first call. The base's StaticType is called for
    // the argument, so a base is defined before the types derived from it, whatever order they are
    // asked for in.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Events",
        .name = "WidgetEvent", .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& Text::StaticType()
{
    static const lang::TypeInfo& type = UiType("Text", Behaviour::StaticType());
    return type;
}

// The base class does its own attaching first; after that the text is entered as a raycast
// graphic.
void Text::OnAttached()
{
    Behaviour::OnAttached();
    EventSystem::AddRaycastGraphic(*this);
}

const lang::TypeInfo& Selectable::StaticType()
{
    static const lang::TypeInfo& type = UiType("Selectable", Behaviour::StaticType());
    return type;
}

const lang::TypeInfo& Button::StaticType()
{
    static const lang::TypeInfo& type = UiType("Button", Selectable::StaticType());
    return type;
}

void Button::Press() { Raise(m_onClick); }

const lang::TypeInfo& Toggle::StaticType()
{
    static const lang::TypeInfo& type = UiType("Toggle", Selectable::StaticType());
    return type;
}

void Toggle::SetIsOn(bool isOn)
{
    if (isOn == m_isOn)
        return;
    m_isOn = isOn;
    Raise(m_onValueChanged, isOn);
}

const lang::TypeInfo& Slider::StaticType()
{
    static const lang::TypeInfo& type = UiType("Slider", Selectable::StaticType());
    return type;
}

void Slider::SetValue(float value)
{
    // The bounds are sorted first because std::clamp needs low <= high and SetRange accepts them
    // either way round: with a range of 10 to 0, a value of 12 becomes 10.
    const float clamped = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    if (clamped == m_value)
        return;
    m_value = clamped;
    Raise(m_onValueChanged, clamped);
}

// Both limits are stored before the present value is put through SetValue, which clamps it to the
// new range. With a value of 0, SetRange(1, 5) moves it to 1 and raises the event; a value already
// inside the range raises nothing.
void Slider::SetRange(float minValue, float maxValue)
{
    m_minValue = minValue;
    m_maxValue = maxValue;
    SetValue(m_value);
}

const lang::TypeInfo& Scrollbar::StaticType()
{
    static const lang::TypeInfo& type = UiType("Scrollbar", Selectable::StaticType());
    return type;
}

void Scrollbar::SetValue(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping: at 1, a request for 1.5 changes nothing and raises nothing.
    if (clamped == m_value)
        return;
    m_value = clamped;
    Raise(m_onValueChanged, clamped);
}

const lang::TypeInfo& Dropdown::StaticType()
{
    static const lang::TypeInfo& type = UiType("Dropdown", Selectable::StaticType());
    return type;
}

void Dropdown::SetValue(int32_t value)
{
    if (value == m_value)
        return;
    m_value = value;
    Raise(m_onValueChanged, value);
}

const lang::TypeInfo& InputField::StaticType()
{
    static const lang::TypeInfo& type = UiType("InputField", Selectable::StaticType());
    return type;
}

void InputField::SetText(std::u16string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    // Invoke takes its argument by value, so a listener that sets another text does not change
    // what the listeners after it receive in this raise.
    Raise(m_onValueChanged, m_text);
}

// Raises on each call, also when the text has not changed since the last one.
void InputField::EndEdit() { Raise(m_onEndEdit, m_text); }

const lang::TypeInfo& ScrollRect::StaticType()
{
    static const lang::TypeInfo& type = UiType("ScrollRect", Behaviour::StaticType());
    return type;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    // The event is raised once for a move on either axis or on both.
    if (position.x == m_position.x && position.y == m_position.y)
        return;
    m_position = position;
    Raise(m_onValueChanged, position);
}

} // namespace platform
