// Where copies go (at a pose, under a parent keeping the world pose or not, a destroyed parent
// counting as absent), a copy destroyed during its own creation, and the components a type
// requires.
#include "EngineFixture.h"

#include "lang/Cast.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/RequiredComponents.h"

#include <array>
#include <bit>

using namespace platform;
using namespace platform::testing;

namespace {

using InstantiatePlacementTest = EngineTest;

// An empty script that serves as a handle: Instantiate is given this component, and the copy's
// transform is reached through the component it returns.
class Piece : public ScriptComponent {
    MORVANE_OBJECT_TYPE(Piece)
public:
    MORVANE_COMPONENT_CLONE(Piece)
};

const lang::TypeInfo& Piece::StaticType()
{
    // A function-local static, so the type is defined once, on the first call, and its address
    // stays the same. Comparisons of types by pointer further down rely on that.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "Piece",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

// Destroys its own object as soon as it wakes, when told to.
class SelfDestroying : public ScriptComponent {
    MORVANE_OBJECT_TYPE(SelfDestroying)
public:
    MORVANE_COMPONENT_CLONE(SelfDestroying)
    static inline bool armed = false;
    // The flag is static and therefore shared by the original and its copies. It has to be set
    // after the original was added, or the original would destroy itself in its own Awake.
    void Awake() override
    {
        if (armed)
            EngineObject::DestroyImmediate(gameObject());
    }
};

const lang::TypeInfo& SelfDestroying::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "SelfDestroying",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

// The order in the list matters: the filter is added first, then the renderer, and the projector
// itself after both.
class Projector : public ScriptComponent {
    MORVANE_OBJECT_TYPE(Projector)
public:
    using RequiredComponents = Requires<MeshFilter, MeshRenderer>;
};

const lang::TypeInfo& Projector::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "Projector",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

// Keeps the order of the object's component list, so a comparison checks the order of adding as
// well as which types are there.
std::vector<const lang::TypeInfo*> TypesOf(const GameObject& go)
{
    std::vector<const lang::TypeInfo*> out;
    for (const auto& c : go.Components())
        out.push_back(&c->GetType());
    return out;
}

} // namespace

TEST_F(InstantiatePlacementTest, CopiesGoWhereTheFormSays)
{
    auto original = GameObject::Create(u"template");
    // The template has no parent, so its local and world positions are both (1, 2, 3).
    original->transform()->SetPosition({ 1, 2, 3 });
    original->transform()->SetLocalScale({ 2, 2, 2 });
    auto piece = original->AddComponent<Piece>();
    auto parent = GameObject::Create(u"parent")->transform();
    parent->SetPosition({ 10, 0, 0 });

    // Under a parent: local values kept, or with worldPositionStays the world pose.
    auto local = Instantiate(piece, parent, InstantiatePlacement::KeepWorldPose(false));
    // The parent only shifts by 10 along X. With local values kept, the copy therefore lands at
    // world x = 11; with the world pose kept, its local x must become 1 - 10 = -9.
    EXPECT_EQ(local->transform()->parent(), parent);
    EXPECT_EQ(local->transform()->localPosition(), (Vector3 { 1, 2, 3 }));
    auto world = Instantiate(piece, parent, InstantiatePlacement::KeepWorldPose(true));
    EXPECT_EQ(world->transform()->parent(), parent);
    // Keeping the world pose takes arithmetic on the parent's pose, so these checks allow a small
    // error, while the plain local copy above is compared exactly.
    EXPECT_LT(Vector3::Distance(world->transform()->position(), { 1, 2, 3 }), 1e-5f);
    EXPECT_LT(Vector3::Distance(world->transform()->localPosition(), { -9, 2, 3 }), 1e-5f);

    // At a pose: the values as given, bit for bit, a rotation not of unit length included.
    const Vector3 position { 0.1f, -7.25f, 1e30f };
    const Quaternion rotation { 3.0f, -0.5f, 0.0f, 2.0f };
    auto posed = Instantiate(piece, position, rotation);
    EXPECT_EQ(posed->transform()->parent(), nullptr);
    // Comparing bits is stricter than comparing floats, which treats 0.0 and -0.0 as equal.
    // Normalising the rotation or passing the position through a matrix could change bits and
    // would show here. bit_cast compiles only if the sizes match, so Vector3 must be exactly three
    // floats and Quaternion four.
    auto bits3 = [](Vector3 v) { return std::bit_cast<std::array<uint32_t, 3>>(v); };
    auto bits4 = [](Quaternion q) { return std::bit_cast<std::array<uint32_t, 4>>(q); };
    EXPECT_EQ(bits3(posed->transform()->localPosition()), bits3(position));
    EXPECT_EQ(bits4(posed->transform()->localRotation()), bits4(rotation));
    // The position is a world one even with a parent: x = 11 under a parent at 10, not 21.
    auto posedUnder = Instantiate(piece, Vector3 { 11, 1, 1 }, Quaternion::Identity(), parent);
    EXPECT_EQ(posedUnder->transform()->parent(), parent);
    EXPECT_LT(Vector3::Distance(posedUnder->transform()->position(), { 11, 1, 1 }), 1e-5f);

    // A destroyed parent counts as absent: the copy becomes a root at the original's pose.
    EngineObject::DestroyImmediate(parent->gameObject());
    // The reference itself is not null, it still points to the destroyed transform. Instantiate
    // has to test for destruction, not just for null.
    auto orphan = Instantiate(piece, parent, InstantiatePlacement::KeepWorldPose(true));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->transform()->parent(), nullptr);
    EXPECT_EQ(orphan->transform()->position(), (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(orphan->transform()->localScale(), (Vector3 { 2, 2, 2 }));
    // The form with a pose takes the same fallback, and with no parent the given position is the
    // local one unchanged.
    auto posedOrphan = Instantiate(piece, position, rotation, parent);
    EXPECT_EQ(posedOrphan->transform()->parent(), nullptr);
    EXPECT_EQ(posedOrphan->transform()->localPosition(), position);
}

TEST_F(InstantiatePlacementTest, ACopyDestroyedWhileItIsMadeIsAFailureOfItsOwn)
{
    auto original = GameObject::Create(u"template");
    // Added while the flag is still off, so the original wakes normally and is there to be copied.
    auto doomed = original->AddComponent<SelfDestroying>();
    SelfDestroying::armed = true;
    try {
        Instantiate(doomed);
        // Reached only when Instantiate returns, which would hand the caller a component whose
        // object is already destroyed.
        ADD_FAILURE() << "the copy destroyed itself, yet Instantiate answered";
    } catch (const lang::ThrownException& e) {
        // Compares the exact type by address, so an exception of a derived type would fail the
        // check even with the same message.
        EXPECT_EQ(&e.Object()->GetType(), &lang::Exception::StaticType());
        EXPECT_EQ(e.Object()->Message(), u"Instantiate failed: the copy was destroyed while it was being created.");
    }
    // The static flag outlives this test and has to be turned off again. The copy made next also
    // shows that the failure left the original usable.
    SelfDestroying::armed = false;
    EXPECT_NE(Instantiate(doomed), nullptr);
}

TEST_F(InstantiatePlacementTest, RequiredComponentsComeFirstWhereMissing)
{
    auto bare = GameObject::Create(u"bare");
    // The template form finds the required components from the class itself; the registration by
    // type comes only further down.
    bare->AddComponent<Projector>();
    EXPECT_EQ(TypesOf(*bare), (std::vector<const lang::TypeInfo*> { &Transform::StaticType(), &MeshFilter::StaticType(),
                                  &MeshRenderer::StaticType(), &Projector::StaticType() }));

    // By type, after registration; a filter already there is kept, the renderer added.
    ComponentTypes::Register<Projector>();
    auto withFilter = GameObject::Create(u"withFilter");
    auto filter = withFilter->AddComponent<MeshFilter>();
    auto added = withFilter->AddComponent(Projector::StaticType());
    // Adding by type information does not return a Projector statically, so a cast has to prove
    // what was made.
    EXPECT_NE(lang::TryCast<Projector>(added), nullptr);
    EXPECT_EQ(TypesOf(*withFilter), (std::vector<const lang::TypeInfo*> { &Transform::StaticType(), &MeshFilter::StaticType(),
                                        &MeshRenderer::StaticType(), &Projector::StaticType() }));
    // The same instance as before, not a new filter of the same type.
    EXPECT_EQ(withFilter->GetComponent<MeshFilter>(), filter);

    // A second projector needs nothing more.
    withFilter->AddComponent(Projector::StaticType());
    // Requirements are met once per object, not once per projector: two projectors share one
    // renderer.
    EXPECT_EQ(withFilter->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(withFilter->GetComponents<Projector>().size(), 2u);
}
