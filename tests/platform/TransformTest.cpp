/*
 * Checks how transforms combine local values into world values, keep their children in order, and
 * pass activation and scene membership down the hierarchy. Expected positions are worked out by
 * hand and compared with a small tolerance, except in the last test, which recomputes them from
 * the local values and demands exact equality. The test of many children runs the same operations
 * on a plain vector and compares the two. SetParent keeps the world values unless its second
 * argument is false, and much of the arithmetic below rests on that difference.
 */
#include "EngineFixture.h"

#include "lang/TextCodec.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <functional>
#include <vector>

using namespace platform;
using namespace platform::testing;

namespace {

using TransformTest = EngineTest;

// The tolerance absorbs the rounding that rotations by sine and cosine bring in; comparing by
// component lets a failure name the axis.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Attaches with false, so the new object keeps its local values and moves with the parent. Without
// a parent it stays a root of the active scene.
lang::Ref<Transform> Make(const char16_t* name, const lang::Ref<Transform>& parent = nullptr)
{
    auto t = GameObject::Create(name)->transform();
    if (parent)
        t->SetParent(parent, false);
    return t;
}

} // namespace

TEST_F(TransformTest, WorldValuesComposeThroughParents)
{
    auto parent = Make(u"parent");
    parent->SetLocalPosition({ 10, 0, 0 });
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({ 2, 2, 2 });
    auto child = Make(u"child", parent);
    child->SetLocalPosition({ 0, 0, 1 });
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0)
    // and moved by 10. The two turns add up to 180 degrees, so the child faces back.
    ExpectNear(child->position(), { 12, 0, 0 });
    ExpectNear(child->forward(), Vector3::Back());
    ExpectNear(child->lossyScale(), { 2, 2, 2 });
    ExpectNear(child->TransformPoint({ 0, 0, 1 }), { 12, 0, -2 });
    ExpectNear(child->InverseTransformPoint({ 12, 0, -2 }), { 0, 0, 1 });
    ExpectNear(child->localToWorldMatrix().MultiplyPoint3x4(Vector3::Zero()), child->position());

    child->SetPosition({ 0, 5, 0 });
    ExpectNear(child->position(), { 0, 5, 0 });
    // The offset from the parent is (-10, 5, 0). Undoing the turn gives (0, 5, -10), and undoing
    // the scale of 2 gives (0, 2.5, -5).
    ExpectNear(child->localPosition(), { 0, 2.5f, -5 });
    child->SetRotation(Quaternion::Identity());
    EXPECT_TRUE(Quaternion::ApproxEquals(child->rotation(), Quaternion::Identity()));
    child->LookAt({ 0, 5, 10 });
    ExpectNear(child->forward(), Vector3::Forward());
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValues)
{
    auto a = Make(u"a");
    a->SetPosition({ 5, 0, 0 });
    auto b = Make(u"b");
    b->SetPosition({ 1, 1, 1 });
    // The world position is kept, so the local one becomes 1 - 5 = -4 in x. The two calls with
    // false below keep that local value instead, and the world position jumps to -4 and back to 1.
    b->SetParent(a);
    ExpectNear(b->position(), { 1, 1, 1 });
    ExpectNear(b->localPosition(), { -4, 1, 1 });
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), { -4, 1, 1 });
    b->SetParent(a, false);
    ExpectNear(b->position(), { 1, 1, 1 });
    EXPECT_EQ(b->root(), a);
    EXPECT_TRUE(b->IsChildOf(*a));
    EXPECT_FALSE(a->IsChildOf(*b));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(TransformTest, ChildrenAreOrderedAndFoundByName)
{
    auto root = Make(u"root");
    auto a = Make(u"A", root);
    auto b = Make(u"B", root);
    auto deep = Make(u"C", b);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_THROW(root->GetChild(2), lang::ThrownException);
    EXPECT_THROW(root->GetChild(-1), lang::ThrownException);
    EXPECT_EQ(root->Find(u"B"), b);
    EXPECT_EQ(root->Find(u"B/C"), deep);
    EXPECT_EQ(root->Find(u"C"), nullptr); // direct children only
    EXPECT_EQ(root->Find(u"X/C"), nullptr);
    // Moves b in front, which pushes a from index 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetParent(nullptr);
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_EQ(a->GetSiblingIndex(), 1); // the last root
    // Roots have a sibling order too: a moves ahead of root, and the scene's list of roots shows
    // it.
    a->SetSiblingIndex(0);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().front(), a->gameObject());
}

// Children leave a parent of many children in constant time; the order seen afterwards must be
// exactly the order of a list the leavers were erased from, through every way of leaving.
TEST_F(TransformTest, ManyChildrenLeavingKeepTheOrderOfTheRest)
{
    auto root = Make(u"root");
    auto other = Make(u"other");
    std::vector<lang::Ref<Transform>> model;
    for (int i = 0; i < 300; ++i)
        model.push_back(Make(std::u16string(u"c" + lang::text::WidenAscii(std::to_string(i))).c_str(), root));
    // Reads the model by reference, so it sees the edits made between its calls. The ASSERT leaves
    // the lambda when the counts differ, before GetChild is asked for an index out of range.
    auto expectModel = [&] {
        ASSERT_EQ(root->childCount(), static_cast<int32_t>(model.size()));
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(root->GetChild(static_cast<int32_t>(i)), model[i]);
            EXPECT_EQ(model[i]->GetSiblingIndex(), static_cast<int32_t>(i));
        }
    };
    // Every third leaves for another parent, a few are destroyed, some come back at the end.
    std::vector<lang::Ref<Transform>> kept;
    // The 100 children with an index divisible by 3 leave one after another with no look at the
    // order in between, so the check afterwards meets all the gaps at once.
    for (size_t i = 0; i < model.size(); ++i) {
        if (i % 3 == 0)
            model[i]->SetParent(other, false);
        else
            kept.push_back(model[i]);
    }
    model = kept;
    expectModel();
    EXPECT_EQ(other->childCount(), 100);
    // Erasing moves the rest up, so index 10 names a new child every time and five neighbours are
    // destroyed.
    for (int k = 0; k < 5; ++k) {
        EngineObject::DestroyImmediate(model[10]->gameObject());
        model.erase(model.begin() + 10);
    }
    auto back = other->GetChild(0);
    back->SetParent(root, false);
    model.push_back(back);
    model[4]->SetSiblingIndex(0);
    // Mirrors the move to the front: after the insertion the old entry stands at index 5, which is
    // the one erased.
    model.insert(model.begin(), model[4]);
    model.erase(model.begin() + 5);
    for (int k = 0; k < 40; ++k) { // leaving again after the list was read
        model.back()->SetParent(nullptr);
        model.pop_back();
    }
    // c299 was the last child before c0 came back behind it, so it is among the 40 that have just
    // left.
    EXPECT_EQ(root->Find(u"c299"), nullptr);
    expectModel();
}

TEST_F(TransformTest, CyclesAreRefused)
{
    auto parent = Make(u"parent");
    auto child = Make(u"child", parent);
    auto grandChild = Make(u"grandChild", child);
    LogCapture capture;
    // One attempt goes through a descendant two levels down, the next through the object itself.
    // Both are refused with the same error and leave the parent unset.
    parent->SetParent(grandChild);
    parent->SetParent(parent);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(capture.Texts(LogType::Error), (std::vector<std::string>(2,
        "Cannot make \"parent\" a child of itself, of one of its descendants or of a destroyed object.")));
}

TEST_F(TransformTest, ReparentingChangesActivation)
{
    Journal journal;
    auto hidden = Make(u"hidden");
    hidden->gameObject()->SetActive(false);
    auto shown = Make(u"shown");
    auto object = Make(u"object", shown);
    object->gameObject()->AddComponent<Recorder>(&journal, "r");
    object->SetParent(hidden);
    object->SetParent(shown);
    // Awake and the first OnEnable come from adding the component. Moving under the inactive
    // parent disables it and moving back enables it again; Awake is not repeated.
    EXPECT_EQ(journal, (Journal { "r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable" }));
    // Moving under a kept object moves the object to the kept scene.
    SceneManager::DontDestroyOnLoad(hidden->gameObject());
    object->SetParent(hidden);
    EXPECT_EQ(object->gameObject()->scene(), SceneManager::GetKeptScene());
    // Destroying the parent takes the moved object with it, while shown had already lost it when
    // it was reparented.
    EngineObject::DestroyImmediate(hidden->gameObject());
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_EQ(shown->childCount(), 0);
}

// The world values kept between reads follow every change of the transform or of one above
// it: each read equals, bit for bit, the composition of the local values made afresh.
TEST_F(TransformTest, KeptWorldValuesFollowChangesAbove)
{
    auto top = Make(u"top");
    auto middle = Make(u"middle", top);
    auto leaf = Make(u"leaf", middle);
    auto other = Make(u"other");
    other->SetLocalPosition({ -3, 7, 2 });
    other->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    leaf->SetLocalPosition({ 0.5f, 1.25f, -2 });
    leaf->SetLocalRotation(Quaternion::Euler(0, 33, 0));
    leaf->SetLocalScale({ 1, 3, 1 });
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        // From the root down, in the order the parents compose.
        std::vector<lang::Ref<Transform>> chain;
        // Built anew for every check, because some of the changes give the leaf other ancestors.
        for (auto t = leaf; t; t = t->parent())
            chain.insert(chain.begin(), t);
        Matrix4x4 above = Matrix4x4::TRS(chain[0]->localPosition(), chain[0]->localRotation(), chain[0]->localScale());
        Quaternion rotation = chain[0]->localRotation();
        Vector3 scale = chain[0]->localScale();
        for (size_t i = 1; i < chain.size(); ++i) {
            // The leaf's own matrix is left out: its local position is sent as a point through the
            // matrices above it. Float products depend on their grouping, so exact equality holds
            // only if the steps follow the same order as the transform's own.
            if (i + 1 < chain.size())
                above = above * Matrix4x4::TRS(chain[i]->localPosition(), chain[i]->localRotation(), chain[i]->localScale());
            rotation = rotation * chain[i]->localRotation();
            scale = Vector3::Scale(scale, chain[i]->localScale());
        }
        const Vector3 position = chain.size() > 1 ? above.MultiplyPoint3x4(leaf->localPosition()) : leaf->localPosition();
        const Vector3 got = leaf->position();
        EXPECT_EQ(got.x, position.x);
        EXPECT_EQ(got.y, position.y);
        EXPECT_EQ(got.z, position.z);
        const Quaternion r = leaf->rotation();
        EXPECT_TRUE(r.x == rotation.x && r.y == rotation.y && r.z == rotation.z && r.w == rotation.w);
        const Vector3 s = leaf->lossyScale();
        EXPECT_TRUE(s.x == scale.x && s.y == scale.y && s.z == scale.z);
    };
    // This first read gives the transforms world values to keep, which the first change below must
    // then make stale.
    check("nothing moved");
    // The changes build on one another, so their order matters: "the other moved" reaches the leaf
    // only because the middle hangs under other at that moment.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        { "the top moved", [&] { top->SetLocalPosition({ 10, 0, 4 }); } },
        { "the top turned", [&] { top->SetLocalEulerAngles({ 0, 90, 0 }); } },
        { "the top scaled", [&] { top->SetLocalScale({ 2, 0.5f, 2 }); } },
        { "the middle placed in the world", [&] { middle->SetPosition({ 1, 2, 3 }); } },
        { "the middle turned in the world", [&] { middle->SetRotation(Quaternion::Euler(5, 0, 45)); } },
        { "the middle rotated", [&] { middle->Rotate({ 0, 15, 0 }); } },
        { "the middle under another, the world kept", [&] { middle->SetParent(other, true); } },
        { "the other moved", [&] { other->Translate({ 1, 0, 0 }); } },
        { "the middle back under the top, the locals kept", [&] { middle->SetParent(top, false); } },
        { "the middle a root", [&] { middle->SetParent(nullptr, true); } },
        { "the leaf moved", [&] { leaf->SetLocalPosition({ 4, 4, 4 }); } },
    };
    for (const auto& [what, change] : changes) {
        // With a check after every single change, a stale value is reported under the change that
        // caused it.
        change();
        check(what);
    }
}
