/*
 * Connects widgets to the host's event channel. At Start each forwarder finds the widget on its
 * own scene object, builds a fresh event object with NewEvent and installs it through the widget's
 * setter. When the widget later raises that event, the listener calls the forwarder's handler,
 * which wraps the value as an object and passes it to HostEvents::SendToCpp. Listeners on the
 * widget's earlier event object are not carried over to the new one, so code adding its own must
 * do so after Start.
 */
#include "host/events/WidgetForwarders.h"

#include "host/HostEvents.h"
#include "host/events/ForwarderListener.h"
#include "lang/Box.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace host {

namespace {

// Each call defines a type; the static inside the macro below limits that to once per forwarder
// class.
const lang::TypeInfo& ForwarderType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = name,
                              .baseType = &platform::ScriptComponent::StaticType() });
}

// The widget of the forwarder's own scene object; none is a null reference.
template <class Widget>
Widget& OwnWidget(const platform::Component& forwarder)
{
    // Returns a plain reference for use within Start only; no forwarder stores its widget.
    return lang::deref(forwarder.GetComponent<Widget>());
}

// A new event object whose only listener is the forwarder's handler.
template <class Event, class... Args, class Forwarder, class Handler>
lang::Ref<Event> NewEvent(const lang::Ref<Forwarder>& forwarder, Handler handler)
{
    // Callers name Event and the argument types, while Forwarder and Handler are deduced. With no
    // argument types the listener is void(), as for the button; SliderEvent with float gives
    // void(float).
    auto event = lang::MakeRef<Event>();
    // The listener locks its weak reference for the length of the call, so the forwarder cannot be
    // freed while its handler is sending.
    event->AddListener(ForwarderListener<Args...>(forwarder, handler));
    return event;
}

} // namespace

// #Name turns the class name into the registered type name, so renaming a class also renames its
// type.
#define MORVANE_FORWARDER_TYPE(Name)                                 \
    const lang::TypeInfo& Name::StaticType()                         \
    {                                                                \
        static const lang::TypeInfo& type = ForwarderType(#Name);    \
        return type;                                                 \
    }
MORVANE_FORWARDER_TYPE(ButtonEvents)
MORVANE_FORWARDER_TYPE(ToggleEvents)
MORVANE_FORWARDER_TYPE(SliderEvents)
MORVANE_FORWARDER_TYPE(ScrollbarEvents)
MORVANE_FORWARDER_TYPE(DropdownEvents)
MORVANE_FORWARDER_TYPE(InputFieldEvents)
MORVANE_FORWARDER_TYPE(ScrollRectEvents)
#undef MORVANE_FORWARDER_TYPE

void ButtonEvents::Start()
{
    platform::Button& button = OwnWidget<platform::Button>(*this);
    // SelfRef supplies the counted reference from which the listener takes its weak one; a bare
    // this pointer would not do.
    button.SetOnClick(NewEvent<platform::Button::ButtonClickedEvent>(SelfRef<ButtonEvents>(), [](ButtonEvents& f) { f.OnClick(); }));
}

// A click has no value, so the list is empty and the receiver has only the event name and the
// sender.
void ButtonEvents::OnClick() { HostEvents::SendToCpp(u"onClick", gameObject(), {}); }

void ToggleEvents::Start()
{
    platform::Toggle& toggle = OwnWidget<platform::Toggle>(*this);
    // The lambda receives the forwarder as a parameter instead of capturing it, which keeps the
    // weak link the only tie from the widget back to this component.
    toggle.SetOnValueChanged(NewEvent<platform::Toggle::ToggleEvent, bool>(SelfRef<ToggleEvents>(),
                                                                          [](ToggleEvents& f, bool v) { f.OnValueChanged(v); }));
}

// Plain values must be boxed to travel as objects, and the box type is what the receiver sees:
// here bool, not a number.
void ToggleEvents::OnValueChanged(bool value) { HostEvents::SendToCpp(u"onValueChanged", gameObject(), { lang::BoxValue<bool>(value) }); }

void SliderEvents::Start()
{
    platform::Slider& slider = OwnWidget<platform::Slider>(*this);
    // The float type argument has to agree with what SliderEvent passes to its listeners.
    slider.SetOnValueChanged(NewEvent<platform::Slider::SliderEvent, float>(SelfRef<SliderEvents>(),
                                                                           [](SliderEvents& f, float v) { f.OnValueChanged(v); }));
}

void SliderEvents::OnValueChanged(float value) { HostEvents::SendToCpp(u"onValueChanged", gameObject(), { lang::BoxValue<float>(value) }); }

void ScrollbarEvents::Start()
{
    platform::Scrollbar& scrollbar = OwnWidget<platform::Scrollbar>(*this);
    scrollbar.SetOnValueChanged(NewEvent<platform::Scrollbar::ScrollEvent, float>(SelfRef<ScrollbarEvents>(),
                                                                                 [](ScrollbarEvents& f, float v) { f.OnValueChanged(v); }));
}

// Same event name and box type as the slider's, so only the sender object tells the two apart.
void ScrollbarEvents::OnValueChanged(float value) { HostEvents::SendToCpp(u"onValueChanged", gameObject(), { lang::BoxValue<float>(value) }); }

void DropdownEvents::Start()
{
    platform::Dropdown& dropdown = OwnWidget<platform::Dropdown>(*this);
    dropdown.SetOnValueChanged(NewEvent<platform::Dropdown::DropdownEvent, int32_t>(SelfRef<DropdownEvents>(),
                                                                                   [](DropdownEvents& f, int32_t v) { f.OnValueChanged(v); }));
}

// Sent as a boxed 32-bit integer: a reported 2 arrives as the number 2, not as the text of an
// entry.
void DropdownEvents::OnValueChanged(int32_t value) { HostEvents::SendToCpp(u"onValueChanged", gameObject(), { lang::BoxValue<int32_t>(value) }); }

void InputFieldEvents::Start()
{
    platform::InputField& field = OwnWidget<platform::InputField>(*this);
    // One reference serves both subscriptions. It ends with Start, and the listeners keep only
    // weak ones.
    const auto self = SelfRef<InputFieldEvents>();
    // End of editing and change of text are separate event objects, so each setter needs its own;
    // installing one leaves the other untouched.
    field.SetOnEndEdit(NewEvent<platform::InputField::SubmitEvent, std::u16string>(
        self, [](InputFieldEvents& f, const std::u16string& text) { f.OnEndEdit(text); }));
    field.SetOnValueChanged(NewEvent<platform::InputField::OnChangeEvent, std::u16string>(
        self, [](InputFieldEvents& f, const std::u16string& text) { f.OnValueChanged(text); }));
}

// Text goes through lang::Str, not BoxValue, since a language string is already an object.
void InputFieldEvents::OnEndEdit(const std::u16string& text) { HostEvents::SendToCpp(u"onEndEdit", gameObject(), { lang::Str(text) }); }

void InputFieldEvents::OnValueChanged(const std::u16string& text)
{
    HostEvents::SendToCpp(u"onValueChanged", gameObject(), { lang::Str(text) });
}

void ScrollRectEvents::Start()
{
    platform::ScrollRect& scrollRect = OwnWidget<platform::ScrollRect>(*this);
    scrollRect.SetOnValueChanged(NewEvent<platform::ScrollRect::ScrollRectEvent, platform::Vector2>(
        SelfRef<ScrollRectEvents>(), [](ScrollRectEvents& f, platform::Vector2 v) { f.OnScroll(v); }));
}

// This event is named "OnScroll", unlike the "onValueChanged" of the other value widgets. Both
// axes travel in one boxed Vector2, so a position of (0.25, 1) is a single value in the list, not
// two.
void ScrollRectEvents::OnScroll(platform::Vector2 position)
{
    HostEvents::SendToCpp(u"OnScroll", gameObject(), { lang::BoxValue<platform::Vector2>(position) });
}

} // namespace host
