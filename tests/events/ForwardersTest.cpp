// The forwarder components through the stand-in's widgets, pointer events, physics notices and
// animation events, subscribed through the binding-table entries as the native core does.
#include "tests/events/EventsFixture.h"

#include "host/EventManager.h"
#include "host/events/DraggableEvents.h"
#include "host/events/EventTriggerDelegateExample.h"
#include "host/events/OnAnimationEventHandler.h"
#include "host/events/PhysicsForwarders.h"
#include "host/events/WidgetForwarders.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/eventsystems/BaseEventData.h"
#include "platform/eventsystems/EventTrigger.h"
#include "platform/eventsystems/ExecuteEvents.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace events_tests {
namespace {

using lang::Ref;
using platform::GameObject;

class ForwardersTest : public EventsTest {
protected:
    // A widget on a new scene object, its handle held as the native core holds it.
    template <class Widget>
    Ref<Widget> NewWidget(std::u16string name, int32_t& handle)
    {
        auto go = GameObject::Create(std::move(name));
        auto widget = go->AddComponent<Widget>();
        handle = Hold(widget);
        return widget;
    }
    // The values text of a message whose sender is `go`, first seen now or earlier.
    static std::string Sender(const Ref<GameObject>& go, bool fresh) { return (fresh ? "newobject,GameObject," : "object,GameObject,") + HandleOf(go); }
    static std::string Message(const std::string& name, int32_t nameLength, const std::string& values)
    {
        return name + "," + std::to_string(nameLength) + "," + values + "," + std::to_string(values.size());
    }

    // A widget added to a scene object, by its handle.
    template <class Widget>
    static int32_t WidgetOn(const Ref<GameObject>& go)
    {
        return Hold(go->AddComponent<Widget>());
    }

    // A collider on a new scene object of that layer.
    static Ref<platform::Collider> ColliderOn(int32_t layer, std::u16string name = u"Other")
    {
        auto go = GameObject::Create(std::move(name));
        go->SetLayer(layer);
        return go->AddComponent<platform::Collider>();
    }
};

TEST_F(ForwardersTest, AButtonSubscribedTwiceHasOneForwarderAndSendsOneClickMessage)
{
    int32_t h = 0;
    auto button = NewWidget<platform::Button>(u"Ok", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button)(h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button)(h);
    EXPECT_EQ(button->GetComponents<host::ButtonEvents>().size(), 1u);

    button->Press(); // before the start step: nothing is forwarded
    Step();
    EXPECT_TRUE(Messages().empty());
    button->Press();
    button->Press();
    auto go = button->gameObject();
    EXPECT_EQ(Messages(), (std::vector<std::string> { Message("onclick", 7, Sender(go, true)), Message("onclick", 7, Sender(go, false)) }));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ForwardersTest, EachWidgetSendsItsEventWithItsValue)
{
    int32_t h = 0;
    auto slider = NewWidget<platform::Slider>(u"Slider", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Slider)(h);
    auto toggle = NewWidget<platform::Toggle>(u"Toggle", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Toggle)(h);
    auto scrollbar = NewWidget<platform::Scrollbar>(u"Scrollbar", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Scrollbar)(h);
    auto dropdown = NewWidget<platform::Dropdown>(u"Dropdown", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Dropdown)(h);
    auto input = NewWidget<platform::InputField>(u"Input", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_InputField)(h);
    auto scroll = NewWidget<platform::ScrollRect>(u"Scroll", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_ScrollRect)(h);
    Step();

    slider->SetValue(0.25f);
    const std::string s = Sender(slider->gameObject(), true);
    toggle->SetIsOn(true);
    const std::string t = Sender(toggle->gameObject(), true);
    toggle->SetIsOn(false);
    scrollbar->SetValue(0.75f);
    const std::string b = Sender(scrollbar->gameObject(), true);
    dropdown->SetValue(2);
    const std::string d = Sender(dropdown->gameObject(), true);
    input->SetText(u"hé");
    const std::string i = Sender(input->gameObject(), true);
    input->EndEdit();
    scroll->SetNormalizedPosition({ 0.5f, 1.0f });
    const std::string r = Sender(scroll->gameObject(), true);

    const std::vector<std::string> got = Messages();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0], Message("onvaluechanged", 14, s + "|float,0.25"));
    EXPECT_EQ(got[1], Message("onvaluechanged", 14, t + "|float,1"));
    EXPECT_EQ(got[2], Message("onvaluechanged", 14, Sender(toggle->gameObject(), false) + "|float,false"));
    EXPECT_EQ(got[3], Message("onvaluechanged", 14, b + "|float,0.75"));
    EXPECT_EQ(got[4], Message("onvaluechanged", 14, d + "|float,2"));
    EXPECT_EQ(got.at(5), "onvaluechanged,14," + i + "|string,hé," + std::to_string(i.size() + 10));
    EXPECT_EQ(got.at(6), "onendedit,9," + Sender(input->gameObject(), false) + "|string,hé," + std::to_string(i.size() + 7));
    // The scroll position goes as a struct value, not as two numbers.
    EXPECT_EQ(got[7].rfind("onscroll,8," + r + "|newstruct,Vector2,", 0), 0u) << got[7];
}

TEST_F(ForwardersTest, TheStartStepReplacesTheWidgetsEventAndItsFormerListeners)
{
    int32_t h = 0;
    auto button = NewWidget<platform::Button>(u"Replace", h);
    int former = 0;
    button->onClick()->AddListener([&] { ++former; });
    const Ref<platform::Button::ButtonClickedEvent> before = button->onClick();
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button)(h);
    Step();
    EXPECT_NE(button->onClick(), before);
    EXPECT_EQ(button->onClick()->ListenerCount(), 1);
    button->Press();
    EXPECT_EQ(former, 0) << "the scene's own listener went with the former event object";
    EXPECT_EQ(Messages().size(), 1u);

    // The input field replaces both of its events.
    auto input = NewWidget<platform::InputField>(u"Field", h);
    const auto endEdit = input->onEndEdit();
    const auto change = input->onValueChanged();
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_InputField)(h);
    Step();
    EXPECT_NE(input->onEndEdit(), endEdit);
    EXPECT_NE(input->onValueChanged(), change);
}

TEST_F(ForwardersTest, ARemovedForwardersWidgetCallsNothingAndAddingAgainInstallsAFreshEvent)
{
    int32_t h = 0;
    auto button = NewWidget<platform::Button>(u"Gone", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button)(h);
    Step();
    const auto installed = button->onClick();
    ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Button)(h);
    Step();
    EXPECT_FALSE(button->GetComponent<host::ButtonEvents>());
    EXPECT_EQ(button->onClick(), installed) << "the installed event object stays on the widget";
    button->Press();
    EXPECT_TRUE(Messages().empty());

    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button)(h);
    Step();
    EXPECT_NE(button->onClick(), installed);
    button->Press();
    EXPECT_EQ(Messages().size(), 1u);
}

// The engine destroys a removed forwarder at the end of the frame: an add in that frame makes
// a new one, and after the frame exactly one forwards the next event. (The scrollbar's
// forwarder has no remove.)
TEST_F(ForwardersTest, RemovedAndAddedAgainInOneFrameLeavesOneLiveForwarder)
{
    using Go = Ref<GameObject>;
    struct Kind {
        const char* name;
        std::function<int32_t(const Go&)> subject; // the handle the entries take
        std::function<void(int32_t)> add, remove;
        std::function<size_t(const Go&)> live;
        std::function<void(const Go&)> fire;
    };
    auto self = [](const Go& go) { return Hold(go); };
    auto other = [](const Go& go) { return go->GetComponent<platform::Collider>(); };
    const Kind kinds[] = {
        { "button", &WidgetOn<platform::Button>, ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button),
          ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Button),
          [](const Go& go) { return go->GetComponents<host::ButtonEvents>().size(); },
          [](const Go& go) { go->GetComponent<platform::Button>()->Press(); } },
        { "toggle", &WidgetOn<platform::Toggle>, ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Toggle),
          ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Toggle),
          [](const Go& go) { return go->GetComponents<host::ToggleEvents>().size(); },
          [](const Go& go) { go->GetComponent<platform::Toggle>()->SetIsOn(true); } },
        { "slider", &WidgetOn<platform::Slider>, ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Slider),
          ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Slider),
          [](const Go& go) { return go->GetComponents<host::SliderEvents>().size(); },
          [](const Go& go) { go->GetComponent<platform::Slider>()->SetValue(0.5f); } },
        { "dropdown", &WidgetOn<platform::Dropdown>, ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Dropdown),
          ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Dropdown),
          [](const Go& go) { return go->GetComponents<host::DropdownEvents>().size(); },
          [](const Go& go) { go->GetComponent<platform::Dropdown>()->SetValue(1); } },
        { "input field", &WidgetOn<platform::InputField>, ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_InputField),
          ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_InputField),
          [](const Go& go) { return go->GetComponents<host::InputFieldEvents>().size(); },
          [](const Go& go) { go->GetComponent<platform::InputField>()->EndEdit(); } },
        { "scroll view", &WidgetOn<platform::ScrollRect>, ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_ScrollRect),
          ENTRY(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_ScrollRect),
          [](const Go& go) { return go->GetComponents<host::ScrollRectEvents>().size(); },
          [](const Go& go) { go->GetComponent<platform::ScrollRect>()->SetNormalizedPosition({ 0.5f, 0.5f }); } },
        { "drag", self, ENTRY(MorvaneEventManagerMethodAddDraggableEventsHandler_goEngineEngine_GameObject),
          ENTRY(MorvaneEventManagerMethodRemoveDraggableEventsHandler_goEngineEngine_GameObject),
          [](const Go& go) { return go->GetComponents<host::DraggableEvents>().size(); },
          [](const Go& go) { platform::ExecuteEvents::Drag(go, lang::MakeRef<platform::PointerEventData>()); } },
        { "collision", self,
          [this](int32_t h) { ENTRY(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 6); },
          ENTRY(MorvaneEventManagerMethodRemoveOnCollisionHandlerFrom_varEngineEngine_GameObject),
          [](const Go& go) { return go->GetComponents<host::OnCollisionHandler>().size(); },
          [other](const Go& go) { platform::Physics::SendCollisionEnter(go, lang::MakeRef<platform::Collision>(other(go))); } },
        { "trigger", self,
          [this](int32_t h) { ENTRY(MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 6); },
          ENTRY(MorvaneEventManagerMethodRemoveOnTriggerHandlerFrom_varEngineEngine_GameObject),
          [](const Go& go) { return go->GetComponents<host::OnTriggerHandler>().size(); },
          [other](const Go& go) { platform::Physics::SendTriggerEnter(go, other(go)); } },
        { "controller hit", self,
          [this](int32_t h) {
              ENTRY(MorvaneEventManagerMethodAddOnControllerColliderHitHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 6);
          },
          ENTRY(MorvaneEventManagerMethodRemoveOnControllerColliderHitHandleFrom_varEngineEngine_GameObject),
          [](const Go& go) { return go->GetComponents<host::OnControllerColliderHitHandler>().size(); },
          [other](const Go& go) {
              auto controller = go->AddComponent<platform::CharacterController>();
              platform::Physics::SendControllerColliderHit(go, lang::MakeRef<platform::ControllerColliderHit>(controller, other(go)));
          } },
        { "animation", self, ENTRY(MorvaneEventManagerMethodAddOnAnimationEventHandlerTo_varEngineEngine_GameObject),
          ENTRY(MorvaneEventManagerMethodRemoveAnimationEventHandlerFrom_varEngineEngine_GameObject),
          [](const Go& go) { return go->GetComponents<host::OnAnimationEventHandler>().size(); },
          [](const Go& go) { platform::AnimationEvents::FireText(go, u"OnAnimationEvent", u"x"); } },
    };
    for (const Kind& kind : kinds) {
        auto go = GameObject::Create(u"Subject");
        go->AddComponent<platform::Collider>(); // the other party of the physics notices, on layer 6
        go->SetLayer(6);
        const int32_t h = kind.subject(go);
        kind.add(h);
        Step();
        kind.remove(h);
        kind.add(h);
        Step();
        Step();
        EXPECT_EQ(kind.live(go), 1u) << kind.name;
        const size_t before = Messages().size();
        kind.fire(go);
        EXPECT_EQ(Messages().size(), before + 1) << kind.name;
        // Removing again removes it.
        kind.remove(h);
        Step();
        EXPECT_EQ(kind.live(go), 0u) << kind.name;
        kind.fire(go);
        EXPECT_EQ(Messages().size(), before + 1) << kind.name;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ForwardersTest, AForwarderWithoutItsWidgetFailsAtItsStartStep)
{
    auto go = GameObject::Create(u"Bare");
    go->AddComponent<host::SliderEvents>();
    platform::LogCapture capture;
    Step();
    const auto lines = capture.Texts(platform::LogType::Exception);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("System.NullReferenceException", 0), 0u) << lines[0];
    // A slider added later is not subscribed to.
    auto slider = go->AddComponent<platform::Slider>();
    slider->SetValue(0.5f);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ForwardersTest, DragNotificationsSendThePointerEventData)
{
    auto go = GameObject::Create(u"Handle");
    ENTRY(MorvaneEventManagerMethodAddDraggableEventsHandler_goEngineEngine_GameObject)(Hold(go));
    ENTRY(MorvaneEventManagerMethodAddDraggableEventsHandler_goEngineEngine_GameObject)(Hold(go));
    EXPECT_EQ(go->GetComponents<host::DraggableEvents>().size(), 1u);
    auto data = lang::MakeRef<platform::PointerEventData>();
    EXPECT_EQ(platform::ExecuteEvents::BeginDrag(go, data), 1);
    const std::string d = HandleOf(data);
    platform::ExecuteEvents::Drag(go, data);
    platform::ExecuteEvents::EndDrag(go, data);
    const std::string g = Sender(go, false);
    EXPECT_EQ(Messages(), (std::vector<std::string> {
                              Message("onbegindrag", 11, g + "|newobject,EventSystems.PointerEventData," + d),
                              Message("ondrag", 6, g + "|object,EventSystems.PointerEventData," + d),
                              Message("onenddrag", 9, g + "|object,EventSystems.PointerEventData," + d),
                          }));
    ENTRY(MorvaneEventManagerMethodRemoveDraggableEventsHandler_goEngineEngine_GameObject)(Hold(go));
    Step();
    EXPECT_EQ(platform::ExecuteEvents::Drag(go, data), 0);
}

TEST_F(ForwardersTest, TriggersAreForwardedOnlyForTheExactLayerNumber)
{
    auto go = GameObject::Create(u"Zone");
    const int32_t h = Hold(go);
    const std::string g = Sender(go, false);
    ENTRY(MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 8);
    auto on8 = ColliderOn(8);
    auto on9 = ColliderOn(9);
    auto on0 = ColliderOn(0);
    platform::Physics::SendTriggerEnter(go, on8);
    platform::Physics::SendTriggerStay(go, on9);
    platform::Physics::SendTriggerExit(go, on0);
    const std::string c8 = HandleOf(on8);
    ENTRY(MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 9);
    EXPECT_EQ(go->GetComponents<host::OnTriggerHandler>().size(), 1u);
    platform::Physics::SendTriggerStay(go, on8);
    platform::Physics::SendTriggerExit(go, on9);
    EXPECT_EQ(Messages(), (std::vector<std::string> {
                              Message("ontriggerenter", 14, g + "|newobject,Collider," + c8),
                              Message("ontriggerexit", 13, g + "|newobject,Collider," + HandleOf(on9)),
                          }));
}

TEST_F(ForwardersTest, RemovingTheCollisionForwarderKeepsTheTriggerForwarderAndTheOtherWayRound)
{
    auto go = GameObject::Create(u"Both");
    const int32_t h = Hold(go);
    ENTRY(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 3);
    ENTRY(MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 3);
    ENTRY(MorvaneEventManagerMethodRemoveOnCollisionHandlerFrom_varEngineEngine_GameObject)(h);
    Step();
    EXPECT_FALSE(go->GetComponent<host::OnCollisionHandler>());
    EXPECT_TRUE(go->GetComponent<host::OnTriggerHandler>());
    ENTRY(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 3);
    ENTRY(MorvaneEventManagerMethodRemoveOnTriggerHandlerFrom_varEngineEngine_GameObject)(h);
    Step();
    EXPECT_TRUE(go->GetComponent<host::OnCollisionHandler>());
    EXPECT_FALSE(go->GetComponent<host::OnTriggerHandler>());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ForwardersTest, ContactsAndControllerHitsSendTheirRecordsAsFreshObjectsEachTime)
{
    auto go = GameObject::Create(u"Player");
    const int32_t h = Hold(go);
    const std::string g = Sender(go, false);
    ENTRY(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 4);
    ENTRY(MorvaneEventManagerMethodAddOnControllerColliderHitHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 4);
    auto wall = ColliderOn(4, u"Wall");
    auto first = lang::MakeRef<platform::Collision>(wall);
    auto second = lang::MakeRef<platform::Collision>(wall);
    platform::Physics::SendCollisionEnter(go, first);
    platform::Physics::SendCollisionStay(go, second);
    platform::Physics::SendCollisionExit(go, lang::MakeRef<platform::Collision>(ColliderOn(5)));
    auto controller = go->AddComponent<platform::CharacterController>();
    auto hit = lang::MakeRef<platform::ControllerColliderHit>(controller, wall);
    platform::Physics::SendControllerColliderHit(go, hit);
    EXPECT_NE(HandleOf(first), HandleOf(second));
    EXPECT_EQ(Messages(), (std::vector<std::string> {
                              Message("oncollisionenter", 16, g + "|newobject,Collision," + HandleOf(first)),
                              Message("oncollisionstay", 15, g + "|newobject,Collision," + HandleOf(second)),
                              Message("oncontrollercolliderhit", 23, g + "|newobject,ControllerColliderHit," + HandleOf(hit)),
                          }));
}

TEST_F(ForwardersTest, TheCollisionTraceLinesWhileTheSwitchIsOn)
{
    platform::LayerNames::SetLayerName(8, u"Enemies");
    auto go = GameObject::Create(u"Hero");
    const int32_t h = Hold(go);
    ENTRY(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(h, 8);
    go->GetComponent<host::OnCollisionHandler>()->DEBUGCOLLISIONS = true;
    auto enemy = ColliderOn(8, u"Orc");
    auto rock = ColliderOn(0, u"Rock");
    platform::LogCapture capture;
    platform::Physics::SendCollisionEnter(go, lang::MakeRef<platform::Collision>(enemy));
    platform::Physics::SendCollisionStay(go, lang::MakeRef<platform::Collision>(enemy));
    platform::Physics::SendCollisionExit(go, lang::MakeRef<platform::Collision>(rock));
    EXPECT_EQ(capture.Texts(platform::LogType::Log), (std::vector<std::string> {
                                                         "OnCollisionEnter onHero with=Orc (Engine.GameObject) asked layermask=Enemies",
                                                         "OnCollisionEnter onHero with=Orc (Engine.GameObject) on layer=Enemies, sending",
                                                         "OnCollisionStay onHero with=Orc (Engine.GameObject)",
                                                         "OnCollisionStay onHero with=Orc (Engine.GameObject) on layer, sending",
                                                         "OnCollisionExit onHero with=Rock (Engine.GameObject)",
                                                     }));
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(ForwardersTest, AnimationEventsCallingOnAnimationEventSendTheirText)
{
    auto go = GameObject::Create(u"Dancer");
    const int32_t h = Hold(go);
    ENTRY(MorvaneEventManagerMethodAddOnAnimationEventHandlerTo_varEngineEngine_GameObject)(h);
    ENTRY(MorvaneEventManagerMethodAddOnAnimationEventHandlerTo_varEngineEngine_GameObject)(h);
    EXPECT_EQ(platform::AnimationEvents::FireText(go, u"OnAnimationEvent", u"step|left"), 1);
    platform::LogCapture capture;
    EXPECT_EQ(platform::AnimationEvents::FireText(go, u"OnFootstep", u"ignored"), 0);
    EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 1u);
    EXPECT_EQ(Messages(), (std::vector<std::string> { Message("onanimationevent", 16, Sender(go, false) + "|string,step|left") }));
    ENTRY(MorvaneEventManagerMethodRemoveAnimationEventHandlerFrom_varEngineEngine_GameObject)(h);
    Step();
    EXPECT_FALSE(go->GetComponent<host::OnAnimationEventHandler>());
}

TEST_F(ForwardersTest, AFailedSendIsLoggedByThePlatformAndTheForwarderHandlesTheNextEvent)
{
    int32_t h = 0;
    auto button = NewWidget<platform::Button>(u"Full", h);
    ENTRY(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button)(h);
    Step();
    int after = 0;
    button->onClick()->AddListener([&] { ++after; });
    // The object store is reached by name: without it the send fails.
    lang::AssemblyLoader::Instance().Unload("Assemblies-Morvane3D");
    host::NativeScriptBindingsObjectStore::ResetForTests();
    platform::LogCapture capture;
    button->Press();
    EXPECT_EQ(capture.Texts(platform::LogType::Exception).size(), 1u);
    EXPECT_EQ(after, 1) << "the next listener still ran";
    EXPECT_TRUE(Messages().empty());
    bindings::RegisterAssembly();
    button->Press();
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ForwardersTest, TheEventTriggerSampleAddsOnePointerDownEntryThatChecksItsData)
{
    auto go = GameObject::Create(u"Trigger");
    auto trigger = go->AddComponent<platform::EventTrigger>();
    go->AddComponent<host::EventTriggerDelegateExample>();
    Step();
    ASSERT_EQ(trigger->triggers.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(trigger->triggers[0].eventID), 2);
    platform::LogCapture capture;
    EXPECT_EQ(trigger->Raise(platform::EventTriggerType::PointerDown, lang::MakeRef<platform::PointerEventData>()), 1);
    EXPECT_TRUE(capture.Texts(platform::LogType::Exception).empty());
    trigger->Raise(platform::EventTriggerType::PointerDown, lang::MakeRef<platform::BaseEventData>());
    EXPECT_EQ(capture.Texts(platform::LogType::Exception).size(), 1u) << "other event data fails the check";
    EXPECT_EQ(trigger->Raise(platform::EventTriggerType::PointerUp, lang::MakeRef<platform::PointerEventData>()), 0);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace events_tests
