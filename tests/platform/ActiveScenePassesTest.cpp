// The per-frame passes over the active objects (the animation phase and the UI raycast) and
// the walk they share: after each change of a tricky scene (inactive parents over active
// children, a kept scene, a template, moved siblings and roots, objects moved out of an
// inactive subtree, copies, destroyed objects, everything switched off), they find exactly
// what a full scan of every object finds, in the same order.
#include "EngineFixture.h"

#include "platform/animation/Animator.h"
#include "platform/eventsystems/EventSystem.h"
#include "platform/scene/FindObjects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/widgets/Text.h"

#include "lang/TextCodec.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::testing;

namespace {

using Names = std::vector<std::string>;

// Objects are compared by name, so that a failed check prints readable lists. Names need not be
// unique: a copied child keeps the name of its original.
std::string Name(const GameObject& object) { return lang::text::EncodeUtf8(object.GetName()); }

// Every scene object, as a full scan lists it: roots of the active scene, then the kept
// ones, each tree parents first.
std::vector<lang::Ref<GameObject>> FullScan()
{
    std::vector<lang::Ref<GameObject>> out;
    // Inactive objects are listed too; the callers filter them. This plain scan is the yardstick
    // for the shared walk, so it must not be built on that walk.
    for (const auto& root : SceneManager::AllRootObjects())
        for (const auto& object : root->Hierarchy())
            out.push_back(object);
    return out;
}

Names ScannedActive()
{
    Names out;
    // Asks each object whether it is active in the hierarchy, which is false for an active child
    // of an inactive parent.
    for (const auto& object : FullScan())
        if (object->activeInHierarchy())
            out.push_back(Name(*object));
    return out;
}

Names WalkedActive()
{
    Names out;
    // The walk gives its objects in calling order, and the names are stored just so, which makes
    // the comparison with the scan cover order as well as content.
    ForEachActiveObject([&](const lang::Ref<GameObject>& object) { out.push_back(Name(*object)); });
    return out;
}

// What the raycast at the origin must hit, top-most first: active objects with an enabled
// raw image or text whose rectangle holds the point, later in the scan drawn over earlier.
Names ScannedHits()
{
    Names out;
    for (const auto& object : FullScan()) {
        if (!object->activeInHierarchy())
            continue;
        // One flag for the whole object, so a raw image and a text together still make a single
        // hit.
        bool target = false;
        for (const auto& c : object->Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (dynamic_cast<RawImage*>(b) || dynamic_cast<Text*>(b)))
                target = target || b->isActiveAndEnabled();
        const auto rect = object->GetComponent<RectTransform>();
        // Putting each hit in front turns the scan order round: A, A1, C1 becomes C1, A1, A, with
        // the object drawn last on top.
        if (target && rect && rect->ContainsScreenPoint({ 0.0f, 0.0f }))
            out.insert(out.begin(), Name(*object));
    }
    return out;
}

// Each pass has a pair of helpers, one that runs it and one that works out its result by a full
// scan. The tests compare both with each other and with lists written by hand, so an error common
// to both is still noticed.
class ActiveScenePassesTest : public EngineTest {
protected:
    // Every object gets the same rectangle over the origin, so position never decides a hit; only
    // activity, enabled graphics and order do. An animator or graphic can be left out to tell the
    // two passes apart.
    lang::Ref<GameObject> Make(const char* name, const lang::Ref<GameObject>& parent, bool graphic = true, bool animator = true)
    {
        auto object = GameObject::Create(lang::text::WidenAscii(name));
        if (parent)
            object->transform()->SetParent(parent->transform(), false);
        object->AddComponent<RectTransform>(); // 100 x 100 around the origin
        if (graphic)
            object->AddComponent<RawImage>();
        if (animator)
            AddAnimator(object);
        // The map keeps a reference to the object, even after it is destroyed in the scene. A
        // second object of the same name would replace the first here.
        m_objects[name] = object;
        return object;
    }
    void AddAnimator(const lang::Ref<GameObject>& object)
    {
        auto animator = object->AddComponent<Animator>();
        // The clip is one second long, so seconds and normalized time are the same number: a step
        // of 0.25 moves the state by 0.25.
        animator->AddState(u"Run", lang::MakeRef<AnimationClip>(u"RunClip", 1.0f));
        animator->Play(u"Run", 0, 0.0f);
    }
    // An unknown name throws, where the map's own operator would quietly add a null reference.
    lang::Ref<GameObject>& operator[](const char* name) { return m_objects.at(name); }

    Names Hits() const
    {
        std::vector<RaycastResult> results;
        auto data = lang::MakeRef<PointerEventData>();
        data->position = { 0.0f, 0.0f };
        m_system->RaycastAll(data, results);
        Names out;
        int32_t index = 0;
        for (const auto& r : results) {
            // The indices run downwards from the top-most hit: 0, then -1, then -2.
            EXPECT_EQ(r.index, index--);
            out.push_back(Name(*r.gameObject));
        }
        return out;
    }

    // The owners of the animators the animation phase moves on, in a full scan's order.
    static Names Advanced()
    {
        // Times are noted for the animators of inactive objects too, so that one moved on by
        // mistake is seen.
        std::vector<std::pair<lang::Ref<Animator>, float>> before;
        for (const auto& object : FullScan())
            for (const auto& animator : object->GetComponents<Animator>())
                before.emplace_back(animator, animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
        // This really advances the scene's animators, so calling the helper twice would move them
        // twice.
        Animator::AdvanceAll(0.25f);
        Names out;
        for (const auto& [animator, time] : before) {
            const float now = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
            // The time is not wrapped at 1: after eight advances of 0.25 it stands at 2.0, so the
            // difference is still 0.25. Quarters are exact in binary, and a moved animator never
            // compares equal.
            if (now != time) {
                EXPECT_FLOAT_EQ(now - time, 0.25f);
                out.push_back(Name(*animator->gameObject()));
            }
        }
        return out;
    }
    // The animators a full scan finds enabled on active objects.
    static Names ScannedAnimators()
    {
        Names out;
        // The search returns animators on active objects, so only their own enabled switch is left
        // to check.
        for (const auto& animator : FindObjectsOfType<Animator>())
            if (animator->enabled())
                out.push_back(Name(*animator->gameObject()));
        return out;
    }

    lang::Ref<EventSystem> m_system;
    std::map<std::string, lang::Ref<GameObject>> m_objects;
};

TEST_F(ActiveScenePassesTest, FindWhatAFullScanFindsInItsOrder)
{
    // The event system's object has no rectangle, graphic or animator. It appears in the lists of
    // active objects and in no other.
    m_system = GameObject::Create(u"ES")->AddComponent<EventSystem>();
    auto a = Make("A", nullptr);
    auto a1 = Make("A1", a, false);
    a1->AddComponent<Text>();
    // A1a stays active with its image and animator both off, so it is walked but neither hit nor
    // advanced.
    Make("A1a", a1)->GetComponent<RawImage>()->SetEnabled(false);
    (*this)["A1a"]->GetComponent<Animator>()->SetEnabled(false);
    auto a2 = Make("A2", a);
    Make("A2a", a2);
    a2->SetActive(false); // hides A2a, which is active itself
    auto b = Make("B", nullptr);
    Make("B1", b);
    b->SetActive(false);
    // C has neither graphic nor animator, yet the passes must still go through it to reach C1.
    auto c = Make("C", nullptr, false, false);
    Make("C1", c)->AddComponent<Text>(); // a raw image and a text: one hit
    auto k = Make("K", nullptr);
    Make("K1", k, true, false);
    // K leaves the active scene for the kept objects, so it and K1 come after all the scene's
    // roots, even those created later.
    SceneManager::DontDestroyOnLoad(k);
    // A template is never active: its graphic and animator count nowhere.
    auto t = GameObject::CreateTemplate(u"T");
    t->AddComponent<RectTransform>();
    t->AddComponent<RawImage>();
    AddAnimator(t);

    // The steps build on each other: every change starts from the scene the step before it left,
    // so moving or removing one alters what the later lists must hold. The hits are listed
    // top-most first, the other two lists in scan order.
    const struct {
        const char* what;
        std::function<void()> change;
        Names active, hits, advanced;
    } steps[] = {
        { "as built", [] {},
            { "ES", "A", "A1", "A1a", "C", "C1", "K", "K1" },
            { "K1", "K", "C1", "A1", "A" },
            { "A", "A1", "C1", "K" } },
        { "an inactive parent activated shows its active child", [&] { (*this)["A2"]->SetActive(true); },
            { "ES", "A", "A1", "A1a", "A2", "A2a", "C", "C1", "K", "K1" },
            { "K1", "K", "C1", "A2a", "A2", "A1", "A" },
            { "A", "A1", "A2", "A2a", "C1", "K" } },
        { "a root deactivated hides its whole tree", [&] { (*this)["A"]->SetActive(false); },
            { "ES", "C", "C1", "K", "K1" },
            { "K1", "K", "C1" },
            { "C1", "K" } },
        { "reactivated, with a sibling moved first", [&] {
              (*this)["A"]->SetActive(true);
              (*this)["A2"]->transform()->SetAsFirstSibling();
          },
            { "ES", "A", "A2", "A2a", "A1", "A1a", "C", "C1", "K", "K1" },
            { "K1", "K", "C1", "A1", "A2a", "A2", "A" },
            { "A", "A2", "A2a", "A1", "C1", "K" } },
        { "moved out of an inactive tree", [&] { (*this)["B1"]->transform()->SetParent((*this)["C"]->transform(), false); },
            { "ES", "A", "A2", "A2a", "A1", "A1a", "C", "C1", "B1", "K", "K1" },
            { "K1", "K", "B1", "C1", "A1", "A2a", "A2", "A" },
            { "A", "A2", "A2a", "A1", "C1", "B1", "K" } },
        { "a graphic enabled and an animator disabled", [&] {
              (*this)["A1a"]->GetComponent<RawImage>()->SetEnabled(true);
              (*this)["A1"]->GetComponent<Animator>()->SetEnabled(false);
          },
            { "ES", "A", "A2", "A2a", "A1", "A1a", "C", "C1", "B1", "K", "K1" },
            { "K1", "K", "B1", "C1", "A1a", "A1", "A2a", "A2", "A" },
            { "A", "A2", "A2a", "C1", "B1", "K" } },
        { "a subtree destroyed", [&] { EngineObject::DestroyImmediate((*this)["A2"]); },
            { "ES", "A", "A1", "A1a", "C", "C1", "B1", "K", "K1" },
            { "K1", "K", "B1", "C1", "A1a", "A1", "A" },
            { "A", "C1", "B1", "K" } },
        { "roots reordered", [&] { (*this)["C"]->transform()->SetAsFirstSibling(); },
            { "C", "C1", "B1", "ES", "A", "A1", "A1a", "K", "K1" },
            { "K1", "K", "A1a", "A1", "A", "B1", "C1" },
            { "C1", "B1", "A", "K" } },
        { "a copy of a tree joins the active scene's roots", [&] { Instantiate((*this)["A1"])->SetName(u"A1copy"); },
            { "C", "C1", "B1", "ES", "A", "A1", "A1a", "A1copy", "A1a", "K", "K1" },
            { "K1", "K", "A1a", "A1copy", "A1a", "A1", "A", "B1", "C1" },
            { "C1", "B1", "A", "K" } },
        { "every graphic and animator switched off", [&] {
              // The full scan reaches inactive objects as well, so B, which is off at this point,
              // also loses its image and animator. The next step therefore has to enable them
              // again after activating it.
              for (const auto& object : FullScan()) {
                  for (const auto& image : object->GetComponents<RawImage>())
                      image->SetEnabled(false);
                  for (const auto& text : object->GetComponents<Text>())
                      text->SetEnabled(false);
                  for (const auto& animator : object->GetComponents<Animator>())
                      animator->SetEnabled(false);
              }
          },
            { "C", "C1", "B1", "ES", "A", "A1", "A1a", "A1copy", "A1a", "K", "K1" }, {}, {} },
        { "one graphic and one animator on again, in a reactivated tree", [&] {
              (*this)["B"]->SetActive(true);
              (*this)["B"]->GetComponent<RawImage>()->SetEnabled(true);
              (*this)["B"]->GetComponent<Animator>()->SetEnabled(true);
          },
            { "C", "C1", "B1", "ES", "A", "A1", "A1a", "B", "A1copy", "A1a", "K", "K1" }, { "B" }, { "B" } },
        { "a text alone on an object that was inactive when it was added", [&] {
              // The object is switched off before its components are added, so they never were
              // active when they joined. Activating it afterwards must be enough for both passes
              // to find them.
              auto late = GameObject::Create(u"Late");
              late->SetActive(false);
              late->AddComponent<RectTransform>();
              late->AddComponent<Text>();
              AddAnimator(late);
              late->SetActive(true);
          },
            { "C", "C1", "B1", "ES", "A", "A1", "A1a", "B", "A1copy", "A1a", "Late", "K", "K1" }, { "Late", "B" }, { "B", "Late" } },
    };
    // Each result is checked against the list and the scan. The animators come last because
    // Advanced changes their times, and it is called once a step, so each one moves by a single
    // 0.25.
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(WalkedActive(), step.active) << step.what;
        EXPECT_EQ(WalkedActive(), ScannedActive()) << step.what;
        EXPECT_EQ(Hits(), step.hits) << step.what;
        EXPECT_EQ(Hits(), ScannedHits()) << step.what;
        EXPECT_EQ(ScannedAnimators(), step.advanced) << step.what;
        EXPECT_EQ(Advanced(), step.advanced) << step.what;
    }
}

TEST_F(ActiveScenePassesTest, TheFrameLoopAdvancesOnlyAnimatorsThatAreOnAndActive)
{
    // The animation phase of a frame sees an animator enabled in the frame before, and stops
    // seeing one whose object was destroyed.
    auto root = GameObject::Create(u"Root");
    auto child = GameObject::Create(u"Child");
    child->transform()->SetParent(root->transform(), false);
    AddAnimator(child);
    // The child stays active itself and its animator enabled; only the parent is off, and that
    // alone must keep the time at 0.
    root->SetActive(false);
    Engine::Step(0.5);
    auto animator = child->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    root->SetActive(true);
    Engine::Step(0.5);
    // Only a rise is asked for, not its size; the value is kept for the comparison after the
    // object is gone.
    const float once = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(once, 0.0f);
    // The local reference keeps the animator readable after its object is destroyed, so an
    // unchanged time shows that the frame step no longer reaches it.
    EngineObject::DestroyImmediate(child);
    Engine::Step(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, once);
}

} // namespace
