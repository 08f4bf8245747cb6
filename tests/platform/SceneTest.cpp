/*
 * Exercises the life of scene objects through the engine's public calls: creation, lookup,
 * destruction, scene loads and copying. Recorder components write their callbacks to a Journal
 * that the test owns, and a test clears it just before the action it wants to observe, so the
 * comparison covers that action alone. Destroy, and a load asked for during a frame, take effect
 * when Engine::Step reaches the end of the frame, while DestroyImmediate and a load made between
 * frames act within the call. LogCapture is created before the calls whose warnings or errors are
 * compared.
 */
#include "EngineFixture.h"

#include "lang/String.h"

#include "platform/scene/ComponentTypes.h"
#include "platform/scene/FindObjects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using namespace platform::testing;

namespace {

using SceneTest = EngineTest;

// Keeps the order of the input, so comparing the result checks the order of the objects as well as
// their names.
std::vector<std::u16string> Names(const std::vector<lang::Ref<GameObject>>& objects)
{
    std::vector<std::u16string> out;
    for (auto& o : objects)
        out.push_back(o->GetName());
    return out;
}

} // namespace

TEST_F(SceneTest, DestroyedObjectsEqualNull)
{
    Journal journal;
    auto go = GameObject::Create(u"doomed");
    auto component = go->AddComponent<Recorder>(&journal, "r");
    // A reference typed as the base class, so the checks below show that a destroyed object equals
    // null even where the static type says nothing of engine objects.
    lang::Ref<lang::Object> asObject = go;
    EXPECT_TRUE(IsAlive(asObject));
    EXPECT_FALSE(EngineEquals(asObject, nullptr));
    // Drops the Awake and OnEnable entries written while the component was added; the list below
    // then holds this one frame only.
    journal.clear();
    EngineObject::Destroy(go);
    EXPECT_TRUE(IsAlive(asObject)) << "Destroy waits for the end of the frame";
    EXPECT_EQ(GameObject::Find(u"doomed"), go);
    // A whole frame in which no time passes. The component still gets its Start and one round of
    // callbacks, because the pending destroy is carried out after OnGUI.
    Engine::Step(0.0);
    EXPECT_EQ(journal, (Journal { "r:Start", "r:Update", "r:LateUpdate", "r:OnGUI", "r:OnDisable", "r:OnDestroy" }));
    EXPECT_FALSE(IsAlive(asObject));
    EXPECT_TRUE(EngineEquals(asObject, nullptr));
    EXPECT_TRUE(EngineEquals(nullptr, component));
    // The object made here is held by no variable, yet it stays in the scene: it is the single
    // root counted a few lines below, once "doomed" is gone.
    EXPECT_FALSE(EngineEquals(go, GameObject::Create(u"other")));
    EXPECT_TRUE(component->IsDestroyed());
    EXPECT_EQ(GameObject::Find(u"doomed"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
    // A destroyed object refuses new components; plain objects keep their own equality.
    EXPECT_THROW(go->AddComponent<Recorder>(&journal, "x"), lang::ThrownException);
    EXPECT_TRUE(EngineEquals(lang::Str(u"a"), lang::Str(u"a")));
    EXPECT_FALSE(IsAlive(nullptr));
}

// The delay counts game time advanced by Step, and the object goes in the frame that reaches it:
// 0.25 + 0.25 = 0.5. These values are exact in binary floating point, so rounding cannot move the
// boundary.
TEST_F(SceneTest, DelayedDestroyFollowsGameTime)
{
    auto go = GameObject::Create(u"later");
    EngineObject::Destroy(go, 0.5f);
    Engine::Step(0.25);
    EXPECT_FALSE(go->IsDestroyed());
    Engine::Step(0.25);
    EXPECT_TRUE(go->IsDestroyed());
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsRootsAcrossLoads)
{
    Journal journal;
    auto kept = GameObject::Create(u"kept");
    kept->AddComponent<Recorder>(&journal, "kept");
    auto keptChild = GameObject::Create(u"keptChild");
    keptChild->transform()->SetParent(kept->transform());
    auto dropped = GameObject::Create(u"dropped");
    dropped->AddComponent<Recorder>(&journal, "dropped");
    auto child = GameObject::Create(u"child");
    child->transform()->SetParent(dropped->transform());

    LogCapture capture;
    // The call is refused with a warning and child stays under dropped, which is why the load
    // below destroys it as well.
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_EQ(capture.Texts(LogType::Warning),
        (std::vector<std::string> { "DontDestroyOnLoad keeps root objects only; \"child\" has a parent." }));
    SceneManager::DontDestroyOnLoad(kept->GetComponent<Recorder>()); // a component stands for its object
    EXPECT_EQ(kept->scene(), SceneManager::GetKeptScene());
    EXPECT_EQ(keptChild->scene(), SceneManager::GetKeptScene());
    EXPECT_EQ(SceneManager::GetKeptScene().name(), u"DontDestroyOnLoad");

    int built = 0;
    // The builder fills the scene when it is loaded, not when it is registered. It captures built
    // by reference, so it may run only while this test is still on the stack.
    SceneManager::RegisterScene(u"Level", [&] {
        ++built;
        GameObject::Create(u"fromBuilder");
    });
    // Taken before the load so that the handle of the replaced scene can be seen to turn invalid.
    Scene before = SceneManager::GetActiveScene();
    journal.clear();
    // No frame is running, so the load is complete when the call returns; no Step is needed before
    // the checks.
    SceneManager::LoadScene(u"Level");
    // The kept object is missing from the list: a load neither disables nor destroys it.
    EXPECT_EQ(journal, (Journal { "dropped:OnDisable", "dropped:OnDestroy" }));
    EXPECT_TRUE(dropped->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_FALSE(before.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), u"Level");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Names(SceneManager::GetActiveScene().GetRootGameObjects()), (std::vector<std::u16string> { u"fromBuilder" }));
    // Find also searches the kept scene, by bare name or by path. A leading slash ties the first
    // name to a root, and keptChild has a parent, so the last of these lookups finds nothing.
    EXPECT_EQ(GameObject::Find(u"keptChild"), keptChild);
    EXPECT_EQ(GameObject::Find(u"kept/keptChild"), keptChild);
    EXPECT_EQ(GameObject::Find(u"/keptChild"), nullptr);
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd)
{
    Journal journal;
    struct Loader : ScriptComponent {
        // Asks for the load in the middle of the frame. This test registers no builder for "Next",
        // and the scene becomes the active one all the same.
        void Update() override { SceneManager::LoadScene(u"Next"); }
    };
    auto go = GameObject::Create(u"old");
    go->AddComponent<Loader>();
    go->AddComponent<Recorder>(&journal, "old");
    journal.clear();
    Engine::Step(0.0);
    // The old object still gets LateUpdate and OnGUI after the request; it is taken down only when
    // the frame's callbacks are done.
    EXPECT_EQ(journal, (Journal { "old:Start", "old:Update", "old:LateUpdate", "old:OnGUI", "old:OnDisable", "old:OnDestroy" }));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), u"Next");
}

TEST_F(SceneTest, FindSeesActiveObjectsOnly)
{
    auto a = GameObject::Create(u"A");
    auto b = GameObject::Create(u"B");
    b->transform()->SetParent(a->transform());
    auto hidden = GameObject::Create(u"Hidden");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find(u"B"), b);
    EXPECT_EQ(GameObject::Find(u"A/B"), b);
    EXPECT_EQ(GameObject::Find(u"/A/B"), b);
    EXPECT_EQ(GameObject::Find(u"Hidden"), nullptr);
    // Names are compared with regard to case, so "b" does not find "B".
    EXPECT_EQ(GameObject::Find(u"b"), nullptr);
    // Deactivating the parent hides the child from Find through activeInHierarchy, while the
    // child's own activeSelf flag stays true.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find(u"B"), nullptr);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(SceneTest, ComponentsInOrderAndByType)
{
    auto go = GameObject::Create(u"object");
    auto first = go->AddComponent<Recorder>(nullptr, "1");
    // Lookup ignores the enabled flag: the disabled component is still the first one found below.
    first->SetEnabled(false);
    auto second = go->AddComponent<Recorder>(nullptr, "2");
    EXPECT_EQ(go->Components().front(), go->transform());
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponents<Recorder>(), (std::vector<lang::Ref<Recorder>> { first, second }));
    // Asking by a base type gives the first component derived from it. The Transform stands
    // earlier in the list but is no ScriptComponent, so it is passed over.
    EXPECT_EQ(go->GetComponent(ScriptComponent::StaticType()), first);
    EXPECT_EQ(go->GetComponent(Transform::StaticType()), go->transform());
    EXPECT_EQ(first->GetName(), u"object");
    EXPECT_EQ(first->transform(), go->transform());
    EXPECT_EQ(ScriptComponent::StaticType().FullName(), "Engine.ScriptComponent");
    EXPECT_EQ(GameObject::StaticType().EncodedName(), "GameObject");
    EXPECT_TRUE(Transform::StaticType().IsAssignableTo(EngineObject::StaticType()));

    auto child = GameObject::Create(u"child");
    child->transform()->SetParent(go->transform());
    auto deep = child->AddComponent<Recorder>(nullptr, "deep");
    // The search starts at the object itself, which is where deep sits. Once that object is
    // inactive, the component is found only when inactive objects are asked for with true.
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), deep);
    child->SetActive(false);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(true), deep);

    EngineObject::DestroyImmediate(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    LogCapture capture;
    // The refusal is logged as an error and leaves the Transform alive, so an object keeps its
    // Transform for as long as it lives.
    EngineObject::DestroyImmediate(go->transform());
    EXPECT_FALSE(go->transform()->IsDestroyed());
    EXPECT_EQ(capture.Texts(LogType::Error),
        (std::vector<std::string> { "A Transform cannot be destroyed on its own; destroy its GameObject instead." }));
    // Layer 40 is not accepted and the former value 0 stays; it is neither clamped nor wrapped.
    go->SetLayer(40);
    EXPECT_EQ(go->layer(), 0);
    go->SetLayer(5);
    EXPECT_EQ(go->layer(), 5);
}

// GetComponent asked again and again answers as a walk over the components would: after a
// component of the type is added, after the one found is destroyed, and for each type apart.
TEST_F(SceneTest, ComponentsAskedAgainFollowTheirObject)
{
    auto go = GameObject::Create(u"object");
    // Both questions come before anything is added, so an answer of "none" remembered too long
    // would show as a wrong null after AddComponent.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<ScriptComponent>(), nullptr);
    auto first = go->AddComponent<Recorder>(nullptr, "1");
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "added after a none";
    EXPECT_EQ(go->GetComponent<ScriptComponent>(), first) << "by its base";
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform()) << "another type";
    auto second = go->AddComponent<Recorder>(nullptr, "2");
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "a later one is not the first";
    EngineObject::DestroyImmediate(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), second) << "the first destroyed";
    EXPECT_EQ(go->GetComponent<ScriptComponent>(), second);
    EngineObject::Destroy(second);
    EXPECT_EQ(go->GetComponent<Recorder>(), second) << "until the end of the frame";
    // Carries out the pending destroys without running a frame, so no callbacks of a frame come
    // between the two lookups.
    EngineObject::ProcessPendingDestroys();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "all destroyed";
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

namespace {

// A component that can be copied. The copy carries value and the journal pointer along, so its
// Awake reports to the same journal as the original; the journal is not owned and must outlive
// both.
class Settings : public ScriptComponent {
public:
    explicit Settings(Journal* journal) : m_journal(journal) {}
    MORVANE_COMPONENT_CLONE(Settings)
    void Awake() override
    {
        // Awake sees the whole copy already built.
        auto child = transform()->Find(u"child");
        m_journal->push_back("Awake " + std::to_string(value) + (child ? " with child" : " without child"));
    }
    int value = 0;

private:
    Journal* m_journal;
};

// Has no clone macro, so Instantiate leaves it out with a warning. It defines no type of its own
// either, which is why that warning names Engine.ScriptComponent.
class NotCopyable : public ScriptComponent {
};

} // namespace

TEST_F(SceneTest, InstantiateCopiesTheHierarchy)
{
    Journal journal;
    auto original = GameObject::Create(u"Template");
    original->transform()->SetPosition({ 1, 2, 3 });
    original->SetTag(u"Enemy");
    auto settings = original->AddComponent<Settings>(&journal);
    settings->value = 7;
    original->AddComponent<NotCopyable>();
    auto child = GameObject::Create(u"child");
    child->transform()->SetParent(original->transform());
    child->transform()->SetLocalPosition({ 0, 1, 0 });
    child->SetLayer(3);
    auto inactive = GameObject::Create(u"inactive");
    inactive->transform()->SetParent(child->transform());
    inactive->SetActive(false);
    // The original's Awake ran inside AddComponent, before value was set and before the child
    // existed. Its entry is removed here so that only the copy's Awake remains to be compared.
    journal.clear();

    LogCapture capture;
    auto copy = Instantiate(original);
    EXPECT_EQ(journal, (Journal { "Awake 7 with child" }));
    EXPECT_EQ(capture.Texts(LogType::Warning), (std::vector<std::string> {
        "Instantiate: a component of type Engine.ScriptComponent cannot be copied; the copy of \"Template\" goes without it." }));
    EXPECT_EQ(copy->GetName(), u"Template(Clone)");
    EXPECT_EQ(copy->tag(), u"Enemy");
    EXPECT_EQ(copy->transform()->position(), (Vector3 { 1, 2, 3 }));
    auto childCopy = copy->transform()->Find(u"child");
    ASSERT_NE(childCopy, nullptr);
    EXPECT_NE(childCopy, child->transform());
    // The copied parent stands at (1, 2, 3) and the child's local offset is (0, 1, 0), which gives
    // (1, 3, 3).
    EXPECT_EQ(childCopy->position(), (Vector3 { 1, 3, 2 + 1 }));
    EXPECT_EQ(childCopy->gameObject()->layer(), 3);
    auto inactiveCopy = childCopy->Find(u"inactive");
    ASSERT_NE(inactiveCopy, nullptr);
    EXPECT_FALSE(inactiveCopy->gameObject()->activeSelf());
    EXPECT_EQ(copy->GetComponent<Settings>()->value, 7);
    EXPECT_NE(copy->GetComponent<Settings>(), settings);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_EQ(original->transform()->childCount(), 1);

    // Copying a component copies its object; with a parent the local values are kept.
    auto holder = GameObject::Create(u"holder");
    holder->transform()->SetPosition({ 10, 0, 0 });
    // Returns the copied component rather than its object. The local position (1, 2, 3) is kept
    // under the holder at x = 10, so the world position becomes (11, 2, 3).
    auto settingsCopy = Instantiate(settings, holder->transform());
    ASSERT_NE(settingsCopy, nullptr);
    EXPECT_EQ(settingsCopy->transform()->parent(), holder->transform());
    EXPECT_EQ(settingsCopy->transform()->localPosition(), (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(settingsCopy->transform()->position(), (Vector3 { 11, 2, 3 }));

    EngineObject::DestroyImmediate(original);
    // A destroyed original is refused in the same way as a null reference.
    EXPECT_THROW(Instantiate(original), lang::ThrownException);
    EXPECT_THROW(Instantiate(lang::Ref<GameObject>()), lang::ThrownException);
}

namespace {

// Has a runtime type of its own, declared by the macro and defined below, so that it can be added
// and searched for by that type.
class Marker : public ScriptComponent {
    MORVANE_OBJECT_TYPE(Marker)
};

// The local static runs DefineType once, on the first call. Later calls return the same object, so
// types can be compared by address, as the test below does.
const lang::TypeInfo& Marker::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "Marker",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

} // namespace

TEST_F(SceneTest, ComponentsByRuntimeTypeAndSceneSearches)
{
    auto first = GameObject::Create(u"first");
    // Must stay ahead of Register: adding by runtime type throws until the type is registered,
    // whereas the templated AddComponent takes the type directly.
    EXPECT_THROW(first->AddComponent(Marker::StaticType()), lang::ThrownException);
    ComponentTypes::Register<Marker>();
    auto added = first->AddComponent(Marker::StaticType());
    EXPECT_EQ(&added->GetType(), &Marker::StaticType());
    EXPECT_TRUE(lang::cast<Marker>(added)->IsAwake());

    auto kept = GameObject::Create(u"kept");
    auto keptMarker = kept->AddComponent<Marker>();
    SceneManager::DontDestroyOnLoad(kept);
    auto hidden = GameObject::Create(u"hidden");
    auto hiddenMarker = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // The active scene is searched before the kept one, so keptMarker comes last although it was
    // added before hiddenMarker. The inactive object counts only when true is passed, which makes
    // three.
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<lang::Ref<Marker>> { lang::cast<Marker>(added), keptMarker }));
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(FindObjectOfType<Marker>(), added);
    EngineObject::DestroyImmediate(first);
    EXPECT_EQ(FindObjectOfType<Marker>(), keptMarker);
}
