// The stand-in's event sources: widget event objects, drag delivery, physics notices and
// animation events reach every receiver in order, and a failing receiver does not stop the next.
#include "tests/platform/EngineFixture.h"

#include "lang/TextCodec.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/eventsystems/BaseEventData.h"
#include "platform/eventsystems/DragHandlers.h"
#include "platform/eventsystems/ExecuteEvents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMessageReceiver.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace platform::testing {
namespace {

using EventStandInsTest = EngineTest;

// A component that hears everything and notes it; `fail` makes it throw after noting.
class Listener final : public Component, public PhysicsMessageReceiver, public IDragHandler, public AnimationEventReceiver {
public:
    // The journal is held by plain pointer and written without a null check, so it has to outlive
    // every event sent to this listener.
    Listener(Journal* journal, std::string tag, bool fail) : m_journal(journal), m_tag(std::move(tag)), m_fail(fail) {}

    void OnTriggerStay(const lang::Ref<Collider>& other) override { Note("stay " + lang::text::EncodeUtf8(other->GetName())); }
    void OnDrag(const lang::Ref<PointerEventData>&) override { Note("drag"); }
    // Answers false for a function name it does not have, without noting anything, and true once
    // it has handled "Step".
    bool InvokeAnimationFunction(std::u16string_view name, const lang::Ref<AnimationEvent>& e) override
    {
        if (name != u"Step")
            return false;
        Note("step " + lang::text::EncodeUtf8(e->stringParameter));
        return true;
    }

private:
    void Note(const std::string& what)
    {
        // The note goes in before the throw, so the journal shows that a failing listener was
        // reached.
        m_journal->push_back(m_tag + ":" + what);
        if (m_fail)
            lang::Throw<lang::InvalidOperationException>(u"listener failed");
    }
    Journal* m_journal;
    std::string m_tag;
    bool m_fail;
};

TEST_F(EventStandInsTest, EveryReceiverHearsTheEventAndAFailureIsLoggedBeforeTheNext)
{
    Journal journal;
    auto go = GameObject::Create(u"Receiver");
    // The failing listener is added first: "b" hears an event only if the exception from "a" did
    // not end the delivery.
    go->AddComponent<Listener>(&journal, "a", true);
    go->AddComponent<Listener>(&journal, "b", false);
    auto other = GameObject::Create(u"Other")->AddComponent<Collider>();
    LogCapture capture;
    // The returned count of 2 includes the receiver that threw.
    EXPECT_EQ(Physics::SendTriggerStay(go, other), 2);
    EXPECT_EQ(ExecuteEvents::Drag(go, lang::MakeRef<PointerEventData>()), 2);
    EXPECT_EQ(AnimationEvents::FireText(go, u"Step", u"left"), 2);
    EXPECT_EQ(journal, (Journal { "a:stay Other", "b:stay Other", "a:drag", "b:drag", "a:step left", "b:step left" }));
    // One logged exception for each of the three events, all from "a".
    EXPECT_EQ(capture.Texts(LogType::Exception).size(), 3u);
}

TEST_F(EventStandInsTest, WidgetEventsRaiseOnChangeOnlyAndReplacingTheObjectDropsItsListeners)
{
    auto slider = GameObject::Create(u"S")->AddComponent<Slider>();
    std::vector<float> seen;
    int failing = 0;
    // The throwing listener is added first here too, so the values in seen prove that the second
    // one still runs.
    slider->onValueChanged()->AddListener([&](float) {
        ++failing;
        lang::Throw<lang::InvalidOperationException>();
    });
    slider->onValueChanged()->AddListener([&](float v) { seen.push_back(v); });
    LogCapture capture;
    slider->SetValue(0.25f);
    slider->SetValue(0.25f); // no change, no event
    // The clamped value differs from 0.25, so an event is raised, and it carries 1 rather than the
    // 7 passed in.
    slider->SetValue(7.0f);  // clamped to 1
    EXPECT_EQ(seen, (std::vector<float> { 0.25f, 1.0f }));
    // Three calls but two changes, hence two failures and two logged exceptions.
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(capture.Texts(LogType::Exception).size(), 2u);

    slider->SetOnValueChanged(lang::MakeRef<Slider::SliderEvent>());
    // A real change from 1 to 0.5, but the new event object has no listeners, so seen stays at two
    // values.
    slider->SetValue(0.5f);
    EXPECT_EQ(seen.size(), 2u);

    auto toggle = GameObject::Create(u"T")->AddComponent<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged()->AddListener([&](bool on) { states.push_back(on); });
    // A new toggle is off, so the first call is a change and the repeated one is not.
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(states, (std::vector<bool> { true, false }));
}

TEST_F(EventStandInsTest, LayerNamesAndRecordedNotices)
{
    EXPECT_EQ(LayerNames::LayerToName(0), u"Default");
    // A layer without a name gives an empty string, and so does 32 below, one past the last layer
    // number.
    EXPECT_EQ(LayerNames::LayerToName(9), u"");
    LayerNames::SetLayerName(9, u"Pickups");
    EXPECT_EQ(LayerNames::NameToLayer(u"Pickups"), 9);
    EXPECT_EQ(LayerNames::LayerToName(32), u"");
    // Takes the added name away again, after which the lookup answers -1 for not found.
    LayerNames::ResetForTests();
    EXPECT_EQ(LayerNames::NameToLayer(u"Pickups"), -1);

    Physics::SetRecording(true);
    auto go = GameObject::Create(u"Nobody");
    // No component on the object listens, so the count is 0, yet the notice is still recorded with
    // the names of both objects.
    EXPECT_EQ(Physics::SendTriggerEnter(go, GameObject::Create(u"Coin")->AddComponent<Collider>()), 0);
    const auto records = Physics::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].notice, PhysicsNotice::TriggerEnter);
    EXPECT_EQ(records[0].receiver, u"Nobody");
    EXPECT_EQ(records[0].other, u"Coin");
    // Recording is switched off and the list emptied here, so that later tests do not start with
    // this notice.
    Physics::SetRecording(false);
    Physics::ClearRecords();
}

} // namespace
} // namespace platform::testing
