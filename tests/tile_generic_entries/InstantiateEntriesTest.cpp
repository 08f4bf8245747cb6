// The five instantiate families over the 19 types, by index: fresh handles of copies of the
// template's own class, the pose handed on bit for bit, the parent's test before the template's,
// a null template as the platform's argument failure, a destroyed parent as none, a copy that
// destroys itself, and a full object store.
#include "tests/tile_generic_entries/GenericEntriesFixture.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace bindings::tests {
namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

// Calls the instantiate entries by table index and checks the returned handle, the reported
// exceptions, the log and the scene together. Call turns a family and a type into an index and
// picks the matching signature, so one loop can cover families whose entries take different
// arguments. SetUp makes one parent object whose handle serves the whole test. Tests that expect
// an exact list of reports call Forget after each round, because the next round compares the whole
// list again. Where a call must make nothing, root or child counts taken before it are compared
// after it.
const char* const kArgumentFailure = "_SetManagedException:System.ArgumentException";
const char* const kInvalidCast = "_SetManagedException:System.InvalidCastException";
const char* const kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";

// Adds a parent transform and its handle to the base fixture, and the one call helper that the
// tests share. The parent stays alive through m_parentObject and m_parent for the length of a
// test.
class InstantiateEntriesTest : public GenericEntriesTest {
protected:
    void SetUp() override
    {
        GenericEntriesTest::SetUp();
        m_parentObject = GameObject::Create(u"parent");
        m_parent = m_parentObject->transform();
        // Off the origin on purpose: local (1, 2, 3) under this parent is world (11, 2, 3), so a
        // test can tell a kept local position from a kept world position.
        m_parent->SetPosition({ 10, 0, 0 });
        m_parentHandle = Hold(m_parent);
    }

    // Calls the family's entry of the type; `parent` is used by the parented families.
    int32_t Call(const Family& family, const ComponentType& t, int32_t original, int32_t parent, int32_t worldPositionStays = 0,
        const MorvaneVector3* position = &kPosition, const MorvaneQuaternion* rotation = &kRotation)
    {
        // The index selects the type's entry within the family. The signature named in At below
        // has to belong to the same family, since the entry is called through it.
        int32_t index = family.IndexOf(t);
        // The tile index doubles as the family's identity here, so two families must not share
        // one.
        if (family.tile == kInstantiate.tile)
            return At<InstantiateFn>(index)(original);
        if (family.tile == kInstantiateAtPose.tile)
            return At<InstantiateAtPoseFn>(index)(original, position, rotation);
        if (family.tile == kInstantiateAtPoseUnderParent.tile)
            return At<InstantiateAtPoseUnderParentFn>(index)(original, position, rotation, parent);
        if (family.tile == kInstantiateUnderParent.tile)
            return At<InstantiateUnderParentFn>(index)(original, parent);
        // No test guards this last case: whatever is not one of the four families above is called
        // with this signature. A sixth family needs its own branch before it.
        return At<InstantiateKeepingPoseFn>(index)(original, parent, worldPositionStays);
    }
    // Relies on the order of the indices: the three families that take a parent start at this one,
    // and the two without a parent lie below it.
    static bool Parented(const Family& family) { return family.tile >= kInstantiateAtPoseUnderParent.tile; }

    // Chosen so that a detour through arithmetic would show: 0.1f has no exact binary form and
    // 3.0e30f dwarfs the other two. The rotation has a squared length of 9 + 0.25 + 0 + 4 = 13.25,
    // so normalising it would change its bits.
    static constexpr MorvaneVector3 kPosition { 0.1f, -7.25f, 3.0e30f };
    static constexpr MorvaneQuaternion kRotation { 3.0f, -0.5f, 0.0f, 2.0f }; // not of unit length

    lang::Ref<GameObject> m_parentObject;
    lang::Ref<Transform> m_parent;
    int32_t m_parentHandle = 0;
};

// For rules that hold in all five families. Tests about the parent or the pose list only the
// families that take one.
const Family kInstantiateFamilies[] = { kInstantiate, kInstantiateAtPose, kInstantiateAtPoseUnderParent, kInstantiateUnderParent,
    kInstantiateKeepingPose };

TEST_F(InstantiateEntriesTest, EveryTypeIsCopiedIntoTwoFreshHandles)
{
    for (const auto& family : kInstantiateFamilies) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            auto original = Carrier(t);
            original->transform()->SetPosition({ 1, 2, 3 });
            int32_t handle = Hold(original);
            // Both calls use the same template handle, so two different results show that each
            // call stores a copy of its own instead of handing back the template or the earlier
            // copy.
            int32_t first = Call(family, t, handle, m_parentHandle);
            int32_t second = Call(family, t, handle, m_parentHandle);
            ASSERT_NE(first, 0);
            EXPECT_NE(second, 0);
            EXPECT_NE(first, second);
            EXPECT_NE(first, handle);
            EXPECT_NE(second, handle);
            auto copy = HeldAs<platform::Component>(first);
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, original);
            // Types are compared by address, so a copy cut down to a base class would fail even
            // though it could still be held as a component.
            EXPECT_EQ(&copy->GetType(), t.type);
            // The component's whole scene object is copied with it, and the copy's name is the
            // template's with "(Clone)" added.
            EXPECT_EQ(copy->gameObject()->GetName(), u"template(Clone)");
            EXPECT_EQ(copy->transform()->parent(), Parented(family) ? m_parent : nullptr);
            EXPECT_TRUE(Reports().empty());
            Forget();
        }
    }
}

TEST_F(InstantiateEntriesTest, ANullTemplateIsThePlatformsArgumentFailure)
{
    for (const auto& family : kInstantiateFamilies) {
        // Families with a parent run once with no parent and once with a real one, so the null
        // template must fail the same way in both. The others never receive the argument and leave
        // the loop after the first pass.
        for (int32_t parent : { 0, m_parentHandle }) {
            for (const auto& t : AllTypes()) {
                SCOPED_TRACE(std::string(family.name) + " of " + t.name + " under " + std::to_string(parent));
                int32_t roots = RootCount();
                // Has to exist before the call, since the text looked for below is logged while
                // the entry runs.
                platform::LogCapture capture;
                EXPECT_EQ(Call(family, t, 0, parent), 0);
                EXPECT_EQ(Reports(), (std::vector<std::string> { kArgumentFailure }));
                EXPECT_EQ(RootCount(), roots);
                EXPECT_EQ(m_parent->childCount(), 0);
                auto logged = capture.Texts(platform::LogType::Log);
                // Searches the log instead of comparing it as a whole, so further log texts do not
                // fail the test.
                EXPECT_NE(std::find(logged.begin(), logged.end(), "mcodeheap get null object !!, might be a problem"), logged.end());
                Forget();
            }
            if (!Parented(family))
                break;
        }
    }
    // The failure names the null template.
    At<InstantiateFn>(kInstantiate.tile)(0);
    // Reports gives only the class of an exception, so the message is read from the exception
    // object itself.
    auto exception = LastReportedException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->Message(), u"The object to instantiate is null or destroyed.");
}

TEST_F(InstantiateEntriesTest, ATemplateOfAnotherClassIsAnInvalidCastAndNothingIsCopied)
{
    struct Case {
        std::string entryType;
        std::string templateType; // empty: a text; "GameObject": a scene object
    };
    // Covers siblings, a base passed to the entry of a derived class, unrelated classes, and
    // objects that are no components at all. The pair of TileHouse and Tile fails in this
    // direction and passes in the opposite one, which the next test covers.
    const Case cases[] = {
        { "TileLight", "TileSpotLight" }, // both derive from Tile directly
        { "TileHouse", "Tile" },
        { "TileHouse", "TileComposite" },
        { "TileSpotLight", "TileLight" },
        { "Decal", "Tile" },
        { "Tile", "Decal" },
        { "TileWarp", "Decal" },
        { "TileDoor", "" },
        { "Decal", "GameObject" },
        { "Tile", "GameObject" },
    };
    for (const auto& family : kInstantiateFamilies) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(family.name) + ": " + c.templateType + " to " + c.entryType);
            // Left without a value because each of the three branches below sets it.
            int32_t original;
            if (c.templateType.empty())
                original = NewString("a text");
            else if (c.templateType == "GameObject")
                original = Hold(GameObject::Create(u"plain"));
            else
                original = Hold(Carrier(TypeNamed(c.templateType)));
            // Counted once the template exists, so that only an object made by the call itself
            // could change the number.
            int32_t roots = RootCount();
            EXPECT_EQ(Call(family, TypeNamed(c.entryType), original, m_parentHandle), 0);
            EXPECT_EQ(Reports(), (std::vector<std::string> { kInvalidCast }));
            EXPECT_EQ(RootCount(), roots);
            EXPECT_EQ(m_parent->childCount(), 0);
            Forget();
        }
    }
}

TEST_F(InstantiateEntriesTest, SubclassesPassTheEntriesOfTheirBases)
{
    // Each pair names the entry's type first and the template's type second, the template being of
    // a class derived from the entry's.
    const std::pair<const char*, const char*> cases[] = {
        { "Tile", "TileHouse" }, { "TileComposite", "TileHouse" }, { "Tile", "TileSpotLight" }, { "Tile", "TileWarp" } };
    for (const auto& family : kInstantiateFamilies) {
        for (const auto& [entryType, templateType] : cases) {
            SCOPED_TRACE(std::string(family.name) + ": " + templateType + " to " + entryType);
            int32_t copy = Call(family, TypeNamed(entryType), Hold(Carrier(TypeNamed(templateType))), m_parentHandle);
            ASSERT_NE(copy, 0);
            // The copy keeps the template's own class: a TileHouse passed to the Tile entry comes
            // back as a TileHouse, not as a plain Tile.
            EXPECT_EQ(&Held(copy)->GetType(), TypeNamed(templateType).type);
            EXPECT_TRUE(Reports().empty());
        }
    }
}

TEST_F(InstantiateEntriesTest, TheParentIsTestedBeforeTheTemplate)
{
    // Only these three families have a parent to test, so the order of the two tests cannot be
    // seen in the others.
    const Family parented[] = { kInstantiateAtPoseUnderParent, kInstantiateUnderParent, kInstantiateKeepingPose };
    for (const auto& family : parented) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            int32_t original = Hold(Carrier(t));
            // Taken after the template is made and shared by the three calls that follow, none of
            // which may add a root.
            int32_t roots = RootCount();
            // The scene object that carries a transform is no transform.
            EXPECT_EQ(Call(family, t, original, Hold(m_parentObject)), 0);
            // A parent that names no transform wins over a null template and over a wrong one.
            EXPECT_EQ(Call(family, t, 0, Hold(m_parentObject)), 0);
            // Here both arguments are of a wrong class, and the single report for this call shows
            // that the entry stops at the first failure.
            EXPECT_EQ(Call(family, t, NewString("no template"), NewString("no parent")), 0);
            // The second call is the telling one. A null template alone would report the argument
            // failure, so an invalid cast in its place means that the parent was tested first.
            EXPECT_EQ(Reports(), (std::vector<std::string> { kInvalidCast, kInvalidCast, kInvalidCast }));
            EXPECT_EQ(RootCount(), roots);
            EXPECT_EQ(m_parentObject->transform()->childCount(), 0);
            Forget();
        }
    }
}

TEST_F(InstantiateEntriesTest, AnAbsentOrDestroyedParentGivesACopyWithoutOne)
{
    auto gone = GameObject::Create(u"gone")->transform();
    // The handle is taken while the transform is alive and the object is destroyed afterwards.
    // This gives a non-zero handle to a destroyed parent, which is a different input from handle
    // 0.
    int32_t goneHandle = Hold(gone);
    platform::EngineObject::DestroyImmediate(gone->gameObject());
    const Family parented[] = { kInstantiateAtPoseUnderParent, kInstantiateUnderParent, kInstantiateKeepingPose };
    for (const auto& family : parented) {
        for (int32_t parent : { 0, goneHandle }) {
            // Only the last family receives this word. The other two ignore it and simply run
            // twice.
            for (int32_t stays : { 0, 1 }) {
                const auto& t = TypeNamed("TileDoor");
                auto original = Carrier(t);
                original->transform()->SetPosition({ 1, 2, 3 });
                int32_t copy = Call(family, t, Hold(original), parent, stays);
                ASSERT_NE(copy, 0);
                auto placed = HeldAs<platform::Component>(copy)->transform();
                EXPECT_EQ(placed->parent(), nullptr);
                // The family with a pose places the copy at that pose, while the other two keep
                // the template's position. Without a parent local and world values are the same,
                // so the word above makes no difference to the result.
                if (family.tile == kInstantiateAtPoseUnderParent.tile)
                    EXPECT_EQ(placed->localPosition(), (Vector3 { kPosition.x, kPosition.y, kPosition.z }));
                else
                    EXPECT_EQ(placed->position(), (Vector3 { 1, 2, 3 }));
            }
        }
    }
    // No round calls Forget, so this one check covers the reports of all the rounds above.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(InstantiateEntriesTest, WorldPositionStaysIsAnyNonZeroWord)
{
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        auto original = Carrier(t);
        original->transform()->SetPosition({ 1, 2, 3 });
        int32_t handle = Hold(original);
        // The values 2 and -1 separate a test for non-zero from a comparison with 1 or a test for
        // a positive number.
        for (int32_t stays : { 1, 2, -1 }) {
            auto copy = HeldAs<platform::Component>(Call(kInstantiateKeepingPose, t, handle, m_parentHandle, stays));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->transform()->parent(), m_parent);
            // To stay at world x = 1 under a parent at x = 10, the copy needs a local x of -9. The
            // position is worked out again through the parent, hence the small tolerance.
            EXPECT_LT(Vector3::Distance(copy->transform()->position(), { 1, 2, 3 }), 1e-5f);
        }
        // 0 keeps the local values, as the entry without the word does.
        auto local = HeldAs<platform::Component>(Call(kInstantiateKeepingPose, t, handle, m_parentHandle, 0));
        // The entry without the word has to give the same result as the word 0, so both copies go
        // through the same checks.
        auto plain = HeldAs<platform::Component>(Call(kInstantiateUnderParent, t, handle, m_parentHandle));
        for (const auto& copy : { local, plain }) {
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->transform()->parent(), m_parent);
            EXPECT_EQ(copy->transform()->localPosition(), (Vector3 { 1, 2, 3 }));
            EXPECT_EQ(copy->transform()->position(), (Vector3 { 11, 2, 3 }));
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(InstantiateEntriesTest, ThePoseGoesOnExactlyAsItStandsInNativeMemory)
{
    // Compares the raw 32-bit words, because a float comparison takes 0.0f and -0.0f as equal and
    // would miss a changed sign. The cast compiles only if the native and the platform type have
    // the same size.
    auto bits3 = [](const auto& v) { return std::bit_cast<std::array<uint32_t, 3>>(v); };
    auto bits4 = [](const auto& v) { return std::bit_cast<std::array<uint32_t, 4>>(v); };
    for (const auto& family : { kInstantiateAtPose, kInstantiateAtPoseUnderParent }) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            // Local copies, so that a write by the entry would show when they are compared with
            // the constants below.
            MorvaneVector3 position = kPosition;
            MorvaneQuaternion rotation = kRotation;
            // Without a parent the copy's own values are the native ones, bit for bit.
            auto copy = HeldAs<platform::Component>(Call(family, t, Hold(Carrier(t)), 0, 0, &position, &rotation));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(bits3(copy->transform()->localPosition()), bits3(position));
            EXPECT_EQ(bits4(copy->transform()->localRotation()), bits4(rotation));
            // The native values are only read.
            EXPECT_EQ(std::memcmp(&position, &kPosition, sizeof position), 0);
            EXPECT_EQ(std::memcmp(&rotation, &kRotation, sizeof rotation), 0);
        }
    }
    // Under a parent the pose is the world pose.
    const MorvaneVector3 at { 12, 1, 1 };
    const MorvaneQuaternion turn { 0, 0, 0, 1 };
    auto under = HeldAs<platform::Component>(
        At<InstantiateAtPoseUnderParentFn>(kInstantiateAtPoseUnderParent.tile)(Hold(Carrier(TypeNamed("Tile"))), &at, &turn, m_parentHandle));
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->transform()->parent(), m_parent);
    // A pose taken as local would end at world x = 10 + 12 = 22, far outside the tolerance.
    EXPECT_LT(Vector3::Distance(under->transform()->position(), { 12, 1, 1 }), 1e-5f);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(InstantiateEntriesTest, ANullPoseAddressIsANullReferenceAndNothingIsRead)
{
    for (const auto& family : { kInstantiateAtPose, kInstantiateAtPoseUnderParent }) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            int32_t original = Hold(Carrier(t));
            int32_t roots = RootCount();
            // One address is missing at a time while the other is valid, so each of the two is
            // shown to be tested by itself.
            EXPECT_EQ(Call(family, t, original, m_parentHandle, 0, nullptr, &kRotation), 0);
            EXPECT_EQ(Call(family, t, original, m_parentHandle, 0, &kPosition, nullptr), 0);
            EXPECT_EQ(Reports(), (std::vector<std::string> { kNullReference, kNullReference }));
            EXPECT_EQ(RootCount(), roots);
            EXPECT_EQ(m_parent->childCount(), 0);
            Forget();
        }
    }
    // The class tests come first.
    EXPECT_EQ(At<InstantiateAtPoseFn>(kInstantiateAtPose.tile + 10)(Hold(Carrier(TypeNamed("Tile"))), nullptr, nullptr), 0);
    EXPECT_EQ(At<InstantiateAtPoseUnderParentFn>(kInstantiateAtPoseUnderParent.tile)(Hold(Carrier(TypeNamed("Tile"))), nullptr, nullptr,
                  Hold(m_parentObject)),
        0);
    // Both calls also pass null pose addresses. The first has a template of another class and the
    // second a parent that is no transform, and neither adds a null reference report, so a failed
    // class test ends the call before the pose is looked at.
    EXPECT_EQ(Reports(), (std::vector<std::string> { kInvalidCast, kInvalidCast }));
}

// Destroys its object while it wakes, as the copy is made.
class Doomed : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Doomed)
public:
    MORVANE_COMPONENT_CLONE(Doomed)
    static inline bool armed = false;
    // The flag is shared by all instances, so arming it affects any Doomed that wakes in the
    // meantime. Unarmed, waking does nothing, which lets the template carry the component and
    // survive.
    void Awake() override
    {
        if (armed)
            platform::EngineObject::DestroyImmediate(gameObject());
    }
};

const lang::TypeInfo& Doomed::StaticType()
{
    // The local static is set up on the first call only, so the type is defined once and later
    // calls return the same object.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "Doomed",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

TEST_F(InstantiateEntriesTest, ACopyDestroyedDuringItsCreationIsAFailureButNoNullReference)
{
    for (const auto& family : kInstantiateFamilies) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            auto original = Carrier(t);
            original->gameObject()->AddComponent<Doomed>();
            // Armed only after the component sits on the template and disarmed right after the
            // call. Otherwise the template, or that of the next round, could be destroyed in place
            // of the copy.
            Doomed::armed = true;
            EXPECT_EQ(Call(family, t, Hold(original), m_parentHandle), 0);
            Doomed::armed = false;
            // A plain System.Exception, neither the argument failure of a null template nor a null
            // reference, and reported once.
            EXPECT_EQ(Reports(), (std::vector<std::string> { "_SetManagedException:System.Exception" }));
            EXPECT_EQ(m_parent->childCount(), 0);
            Forget();
        }
    }
}

TEST_F(InstantiateEntriesTest, AFullObjectStoreLeavesTheCopyInTheSceneAndReportsNothing)
{
    std::vector<int32_t> templates;
    // The templates have to be held before the store is filled, as no slot is left for them
    // afterwards. They are looked up by ordinal below, so the order of AllTypes must match the
    // ordinals.
    for (const auto& t : AllTypes())
        templates.push_back(Hold(Carrier(t)));
    std::vector<int32_t> fillers;
    // Fills the store to its last slot, so that the first handle an entry asks for is already
    // refused.
    while (ObjectStore::Count() < ObjectStore::Capacity())
        fillers.push_back(ObjectStore::Store(lang::Str(u"filler")));
    for (const auto& family : kInstantiateFamilies) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            // Counted afresh in each round, because the copies of earlier rounds stay in the
            // scene.
            int32_t roots = RootCount();
            int32_t children = m_parent->childCount();
            platform::LogCapture capture;
            EXPECT_EQ(Call(family, t, templates[static_cast<size_t>(t.ordinal)], m_parentHandle), 0);
            EXPECT_TRUE(Reports().empty());
            if (Parented(family)) {
                // The copy exists although the call returned 0. Children are appended, so the old
                // count is the index of the new one.
                ASSERT_EQ(m_parent->childCount(), children + 1);
                EXPECT_EQ(&m_parent->GetChild(children)->gameObject()->GetComponent(*t.type)->GetType(), t.type);
            } else {
                EXPECT_EQ(RootCount(), roots + 1);
            }
            auto errors = capture.Texts(platform::LogType::Error);
            // The refused copy is logged exactly once, under the full name of its own type.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), "no more objects available to store object=" + t.type->FullName()), 1);
        }
    }
    // Gives the slots back, so that code running after this test can store objects again.
    for (int32_t h : fillers)
        ObjectStore::Remove(h);
}

} // namespace
} // namespace bindings::tests
