// The 35 entries of event subscriptions and scene-object extensions, called by index as the
// native core calls them, with the failures they report.
#include "tests/events/EventsFixture.h"

#include "host/events/PhysicsForwarders.h"
#include "host/events/WidgetForwarders.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

#include <functional>

namespace events_tests {
namespace {

using lang::Ref;
using platform::GameObject;

class EventEntriesTest : public EventsTest {
public:
    // What the table's cases reach: entries by index, string handles and their texts.
    void* Entry(int32_t index) const { return m_core->TableEntry(index); }
    int32_t NewText(const char* utf8) { return NewString(utf8); }
    std::u16string Text(int32_t handle) { return TextOf(handle); }
};

// An entry of the table as its C function type, inside a case.
#define AT(name) reinterpret_cast<MorvaneFn_##name>(t.Entry(MORVANE_ENTRY_##name))

constexpr const char* kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kInvalidCast = "_SetManagedException:System.InvalidCastException";

TEST_F(EventEntriesTest, EdgeCasesOfTheEntries)
{
    struct Case {
        const char* what;
        std::function<void(EventEntriesTest&)> run; // calls entries and checks their effect
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        { "1843 twice leaves one button forwarder",
          [](EventEntriesTest& t) {
              auto button = GameObject::Create(u"B")->AddComponent<platform::Button>();
              const int32_t h = Hold(button);
              auto add = AT(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button);
              add(h);
              add(h);
              EXPECT_EQ(button->GetComponents<host::ButtonEvents>().size(), 1u);
          },
          {} },
        { "1854 with 8 over a collision forwarder with 3 keeps it and sets 8",
          [](EventEntriesTest& t) {
              auto go = GameObject::Create(u"C");
              auto add = AT(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32);
              add(Hold(go), 3);
              const auto first = go->GetComponent<host::OnCollisionHandler>();
              add(Hold(go), 8);
              EXPECT_EQ(go->GetComponent<host::OnCollisionHandler>(), first);
              EXPECT_EQ(first->layermask, 8);
              EXPECT_EQ(go->GetComponents<host::OnCollisionHandler>().size(), 1u);
          },
          {} },
        { "1857 removes the collision forwarder and leaves the trigger forwarder",
          [](EventEntriesTest& t) {
              auto go = GameObject::Create(u"D");
              AT(MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(Hold(go), 1);
              AT(MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(Hold(go), 1);
              AT(MorvaneEventManagerMethodRemoveOnCollisionHandlerFrom_varEngineEngine_GameObject)(Hold(go));
              Step();
              EXPECT_FALSE(go->GetComponent<host::OnCollisionHandler>());
              EXPECT_TRUE(go->GetComponent<host::OnTriggerHandler>());
          },
          {} },
        { "1844 with a slider is an invalid cast and attaches nothing",
          [](EventEntriesTest& t) {
              auto slider = GameObject::Create(u"S")->AddComponent<platform::Slider>();
              AT(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Toggle)(Hold(slider));
              EXPECT_TRUE(slider->GetComponents<platform::ScriptComponent>().empty());
          },
          { kInvalidCast } },
        { "1855 with a component where a scene object is expected is an invalid cast",
          [](EventEntriesTest& t) {
              auto button = GameObject::Create(u"X")->AddComponent<platform::Button>();
              AT(MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32)(Hold(button), 2);
              EXPECT_FALSE(button->GetComponent<host::OnTriggerHandler>());
          },
          { kInvalidCast } },
        { "1839 with handle 0 is a null reference",
          [](EventEntriesTest& t) { AT(MorvaneEventManagerMethodAddDraggableEventsHandler_goEngineEngine_GameObject)(0); },
          { kNullReference } },
        { "1853 with handle 0 is a null reference too",
          [](EventEntriesTest& t) { AT(MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_ScrollRect)(0); },
          { kNullReference } },
        { "1847 attaches a scrollbar forwarder, which no entry removes",
          [](EventEntriesTest& t) {
              auto bar = GameObject::Create(u"Bar")->AddComponent<platform::Scrollbar>();
              AT(MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Scrollbar)(Hold(bar));
              EXPECT_TRUE(bar->GetComponent<host::ScrollbarEvents>());
          },
          {} },
        { "1144 with 1.5,2,-3 gives the same text handle while the first is held",
          [](EventEntriesTest& t) {
              const platform::Vector3 v { 1.5f, 2.0f, -3.0f };
              const MorvaneVector3* p = reinterpret_cast<const MorvaneVector3*>(&v);
              auto serialize = AT(MorvaneHostExtensionMethodsMethodSerialize_vEngineEngine_Vector3);
              const int32_t first = serialize(p);
              EXPECT_EQ(t.Text(first), u"1.5,2,-3");
              EXPECT_EQ(serialize(p), first);
          },
          {} },
        { "1144 with a null address is a null reference",
          [](EventEntriesTest& t) { EXPECT_EQ(AT(MorvaneHostExtensionMethodsMethodSerialize_vEngineEngine_Vector3)(nullptr), 0); },
          { kNullReference } },
        { "1865 is 0 at start, 1 after 1866 with 1; 2 reads as true, 0 as false",
          [](EventEntriesTest& t) {
              auto get = AT(MorvaneInternalExtensionsPropertyGet_UseLoadingScreen);
              auto set = AT(MorvaneInternalExtensionsPropertySet_UseLoadingScreen);
              EXPECT_EQ(get(), 0);
              set(1);
              EXPECT_EQ(get(), 1);
              set(0);
              EXPECT_EQ(get(), 0);
              set(2);
              EXPECT_EQ(get(), 1);
          },
          {} },
        { "1863 with a name no descendant carries gives 0 and reports nothing; a hit gives the transform's handle",
          [](EventEntriesTest& t) {
              auto root = GameObject::Create(u"Root");
              auto leaf = GameObject::Create(u"Leaf");
              leaf->transform()->SetParent(root->transform());
              auto find = AT(MorvaneTransformExtensionsMethodFindDeepChild_parent_aNameEngineEngine_Transform_SystemSystem_String);
              EXPECT_EQ(find(Hold(root->transform()), t.NewText("Nobody")), 0);
              const int32_t found = find(Hold(root->transform()), t.NewText("Leaf"));
              EXPECT_EQ(bindings::ObjectStore::GetObject(found), leaf->transform());
          },
          {} },
        { "1863 with a null parent is a null reference",
          [](EventEntriesTest& t) {
              EXPECT_EQ(AT(MorvaneTransformExtensionsMethodFindDeepChild_parent_aNameEngineEngine_Transform_SystemSystem_String)(0, t.NewText("A")), 0);
          },
          { kNullReference } },
        { "the three constructors give a fresh handle every call",
          [](EventEntriesTest& t) {
              const int32_t a = AT(MorvaneEventManagerConstructor)();
              const int32_t b = AT(MorvaneEventManagerConstructor)();
              EXPECT_NE(a, b);
              EXPECT_EQ(bindings::ObjectStore::GetObject(a)->GetType().FullName(), "Morvane.EventManager");
              EXPECT_NE(AT(MorvaneTransformExtensionsConstructor)(), 0);
              EXPECT_NE(AT(MorvaneInternalExtensionsConstructor)(), 0);
          },
          {} },
        { "1867 takes a plain number: a live object's handle is 1, 0 and an empty slot are 0",
          [](EventEntriesTest& t) {
              auto exists = AT(MorvaneInternalExtensionsMethodExists_handleSystemSystem_Int32);
              EXPECT_EQ(exists(Hold(GameObject::Create(u"Alive"))), 1);
              EXPECT_EQ(exists(0), 0);
              EXPECT_EQ(exists(9999), 0);
          },
          {} },
        { "1871 gives the handle of the JSON text",
          [](EventEntriesTest& t) {
              auto go = GameObject::Create(u"Json");
              const int32_t text = AT(MorvaneInternalExtensionsMethodToJson_tEngineEngine_Object)(Hold(go));
              EXPECT_NE(t.Text(text).find(u"\"Json\""), std::u16string::npos);
          },
          {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_firstRecord = m_core->CallCount();
        platform::LogCapture quiet;
        c.run(*this);
        EXPECT_EQ(Reports(), c.reports);
    }
}

} // namespace
} // namespace events_tests
