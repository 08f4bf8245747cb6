// The four component families over the 19 types, by index: a receiver that names nothing is a
// null reference before its class is tested, a receiver of the wrong class an invalid cast;
// searches on the object, in its active descendants and by subclass; adds that always make a
// new component, the decal bringing its mesh filter and renderer; a full object store.
#include "tests/tile_generic_entries/GenericEntriesFixture.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace bindings::tests {
namespace {

using platform::GameObject;

// Drives the get-component and add-component entries through the native core's table and compares
// the handles they return with objects the tests hold themselves. Call turns a family and a type
// into a table index; Hold makes the receiver's handle and Held reads a result back. Failures are
// judged by the recorded reports: tests that expect none end by checking that Reports is empty,
// while the two that expect some empty the record between cases with Forget. All handles live in
// one shared object store, so the same object must come back under the same number whichever
// family found it.
const char* const kInvalidCast = "_SetManagedException:System.InvalidCastException";
// The text before the colon is the callback that the report went through, the text after it the
// exception's class. A null reference has a callback of its own, so the two constants differ on
// both sides of the colon.
const char* const kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";

// These four share the shape of ReceiverFn, one handle in and one handle out, which lets a single
// loop drive them all.
const Family kComponentFamilies[] = { kOfComponentsObject, kInChildren, kOfSceneObject, kAdd };

// The first tile index identifies a family, since no two families start at the same entry. True
// for 5934 and 6023, whose receiver is a scene object; the other two take a component.
bool OnSceneObject(const Family& family) { return family.tile == kOfSceneObject.tile || family.tile == kAdd.tile; }

class ComponentEntriesTest : public GenericEntriesTest {
protected:
    // For example, kInChildren with TileDoor (ordinal 8) calls entry 6214 + 8 = 6222, and with
    // Decal entry 6256.
    int32_t Call(const Family& family, const ComponentType& t, int32_t self) { return At<ReceiverFn>(family.IndexOf(t))(self); }
};

TEST_F(ComponentEntriesTest, AReceiverThatNamesNothingIsANullReference)
{
    const int32_t unused = 9876; // a handle no object was given
    for (const auto& family : kComponentFamilies) {
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            EXPECT_EQ(Call(family, t, 0), 0);
            EXPECT_EQ(Call(family, t, unused), 0);
            // One report for each of the two calls, and no invalid cast among them: a handle
            // without an object must stop the entry before it looks at any class.
            EXPECT_EQ(Reports(), (std::vector<std::string> { kNullReference, kNullReference }));
            // Without this the next pair would be compared with a list that still holds this
            // pair's reports.
            Forget();
        }
    }
}

TEST_F(ComponentEntriesTest, AReceiverOfTheWrongClassIsAnInvalidCast)
{
    auto go = GameObject::Create(u"object");
    // The object really carries a tile, so an entry that skipped the receiver check could find
    // something and return a handle other than 0.
    auto tile = TypeNamed("Tile").add(*go);
    for (const auto& family : kComponentFamilies) {
        // A scene object to the families on a component, a component (its transform, a tile) to
        // those on a scene object, a text to all.
        std::vector<int32_t> wrong = { NewString("text") };
        // Scene-object families end up with three wrong receivers (text, transform, tile),
        // component families with two (text, scene object).
        if (OnSceneObject(family)) {
            wrong.push_back(Hold(go->transform()));
            wrong.push_back(Hold(tile));
        } else {
            wrong.push_back(Hold(go));
        }
        for (const auto& t : AllTypes()) {
            SCOPED_TRACE(std::string(family.name) + " of " + t.name);
            // Read before the calls so that an add which creates its component first and rejects
            // the receiver afterwards shows up as a larger count.
            size_t before = go->Components().size();
            for (int32_t h : wrong)
                EXPECT_EQ(Call(family, t, h), 0);
            // The expected list takes its length from the receivers, so each wrong handle must
            // give exactly one report.
            EXPECT_EQ(Reports(), std::vector<std::string>(wrong.size(), kInvalidCast));
            EXPECT_EQ(go->Components().size(), before);
            Forget();
        }
    }
}

TEST_F(ComponentEntriesTest, GetComponentFindsTheTypeOnTheObjectUnderOneHandle)
{
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        auto go = GameObject::Create(u"object");
        auto component = t.add(*go);
        int32_t own = Call(kOfComponentsObject, t, Hold(component));
        EXPECT_EQ(own, Hold(component)); // its own handle, taken once
        int32_t viaTransform = Call(kOfComponentsObject, t, Hold(go->transform()));
        EXPECT_EQ(viaTransform, own);
        EXPECT_EQ(Call(kInChildren, t, Hold(go->transform())), own);
        int32_t goHandle = Hold(go);
        // Counted after the receiver has its handle; from here on only the two gets could take
        // another slot.
        int32_t count = ObjectStore::Count();
        EXPECT_EQ(Call(kOfSceneObject, t, goHandle), own);
        EXPECT_EQ(Call(kOfSceneObject, t, goHandle), own);
        EXPECT_EQ(ObjectStore::Count(), count) << "a second get takes no further handle";
        // An object without the type answers 0.
        auto bare = GameObject::Create(u"bare");
        EXPECT_EQ(Call(kOfSceneObject, t, Hold(bare)), 0);
        EXPECT_EQ(Call(kOfComponentsObject, t, Hold(bare->transform())), 0);
        EXPECT_EQ(Call(kInChildren, t, Hold(bare->transform())), 0);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ComponentEntriesTest, ChildrenAreSearchedWhileActive)
{
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        // The top object carries only its transform, so any hit from it must come from further
        // down the hierarchy.
        auto top = GameObject::Create(u"top");
        auto component = Carrier(t, u"child");
        auto child = component->gameObject();
        child->transform()->SetParent(top->transform());
        int32_t receiver = Hold(top->transform());
        EXPECT_EQ(Held(Call(kInChildren, t, receiver)), component);
        // The same receiver that succeeds with the children search gives 0 here, which shows that
        // this family stays on the object itself.
        EXPECT_EQ(Call(kOfComponentsObject, t, receiver), 0);
        EXPECT_EQ(Call(kOfSceneObject, t, Hold(top)), 0);
        child->SetActive(false);
        EXPECT_EQ(Call(kInChildren, t, receiver), 0);
        // A grandchild under an inactive child is left out too.
        child->SetActive(true);
        auto grandchild = Carrier(t, u"grandchild");
        grandchild->transform()->SetParent(child->transform());
        // Takes the child's own component away at once, while the child object stays as the link
        // to the grandchild. If it were still there, the search could stop at the child and never
        // prove that it goes deeper.
        platform::EngineObject::DestroyImmediate(component);
        EXPECT_EQ(Held(Call(kInChildren, t, receiver)), grandchild);
        // The grandchild's own active flag is untouched; it drops out because an ancestor is
        // inactive.
        child->SetActive(false);
        EXPECT_EQ(Call(kInChildren, t, receiver), 0);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ComponentEntriesTest, SearchesFindTheTypeAndItsSubclasses)
{
    struct Case {
        const char* entryType;
        const char* carried;
        bool found;
    };
    // Inheritance is tried in both directions: a TileHouse answers to TileComposite and Tile, but
    // a TileComposite does not answer to TileHouse. The light and decal rows show that similar
    // names do not make a subclass.
    const Case cases[] = {
        { "Tile", "TileDoor", true },
        { "TileDoor", "TileDoor", true },
        { "TileComposite", "TileHouse", true },
        { "Tile", "TileHouse", true },
        { "TileLight", "TileSpotLight", false },
        { "TileDirectionalLight", "TileSpotLight", false },
        { "TileSpotLight", "TileSpotLight", true },
        { "TileHouse", "TileComposite", false },
        { "Tile", "Decal", false },
        { "Decal", "TileDecal", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " through " + c.entryType);
        auto go = GameObject::Create(u"object");
        auto component = TypeNamed(c.carried).add(*go);
        const auto& t = TypeNamed(c.entryType);
        // Where a hit is expected, the component gets its handle before the searches run, so they
        // must return that same number and not merely an equal object.
        int32_t expected = c.found ? Hold(component) : 0;
        EXPECT_EQ(Call(kOfSceneObject, t, Hold(go)), expected);
        EXPECT_EQ(Call(kOfComponentsObject, t, Hold(go->transform())), expected);
        EXPECT_EQ(Call(kInChildren, t, Hold(go->transform())), expected);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ComponentEntriesTest, AddMakesANewComponentEveryTime)
{
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        auto go = GameObject::Create(u"object");
        // Put on directly, not through the entry, so that an add which returned an existing
        // component would be caught by the handle comparisons below.
        auto existing = t.add(*go);
        int32_t existingHandle = Hold(existing);
        int32_t first = Call(kAdd, t, Hold(go));
        int32_t second = Call(kAdd, t, Hold(go));
        ASSERT_NE(first, 0);
        ASSERT_NE(second, 0);
        EXPECT_NE(first, second);
        EXPECT_NE(first, existingHandle);
        EXPECT_NE(second, existingHandle);
        for (int32_t h : { first, second }) {
            auto added = HeldAs<platform::Component>(h);
            ASSERT_NE(added, nullptr);
            // Compares the addresses of the type descriptors, so a subclass or base of the wanted
            // type would not pass.
            EXPECT_EQ(&added->GetType(), t.type);
            EXPECT_EQ(added->gameObject(), go);
        }
        size_t carried = std::count_if(go->Components().begin(), go->Components().end(),
            [&](const auto& c) { return &c->GetType() == t.type; });
        // One placed directly plus two from the entry. Only the exact type is counted, so the mesh
        // parts that come with a decal do not change the number.
        EXPECT_EQ(carried, 3u);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ComponentEntriesTest, AddingADecalBringsItsMeshFilterAndRenderer)
{
    const auto& decal = TypeNamed("Decal");
    auto bare = GameObject::Create(u"bare");
    int32_t added = Call(kAdd, decal, Hold(bare));
    ASSERT_NE(added, 0);
    std::vector<const lang::TypeInfo*> types;
    for (const auto& c : bare->Components())
        types.push_back(&c->GetType());
    // The order matters as well as the content: the mesh filter and renderer are in place before
    // the decal itself is appended.
    EXPECT_EQ(types, (std::vector<const lang::TypeInfo*> { &platform::Transform::StaticType(), &platform::MeshFilter::StaticType(),
                         &platform::MeshRenderer::StaticType(), decal.type }));
    // The returned handle must name the decal, not one of the parts added along with it.
    EXPECT_EQ(Held(added), bare->GetComponent(*decal.type));

    // Where they are already, none is added; a tile brings nothing.
    int32_t again = Call(kAdd, decal, Hold(bare));
    // The second call still makes a second decal; only the mesh filter and renderer are shared, as
    // the counts of 1 below show.
    EXPECT_NE(again, added);
    EXPECT_EQ(bare->GetComponents<platform::MeshFilter>().size(), 1u);
    EXPECT_EQ(bare->GetComponents<platform::MeshRenderer>().size(), 1u);
    auto plain = GameObject::Create(u"plain");
    Call(kAdd, TypeNamed("TileDecal"), Hold(plain));
    EXPECT_EQ(plain->GetComponent<platform::MeshFilter>(), nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ComponentEntriesTest, AFullObjectStoreLeavesTheAddedComponentWithoutAHandle)
{
    auto go = GameObject::Create(u"object");
    // Must come before the store is filled, because afterwards there would be no slot left for the
    // receiver's own handle.
    int32_t receiver = Hold(go);
    std::vector<int32_t> fillers;
    // Ends only because every stored string takes a slot of its own; each handle is kept so that
    // it can be released at the end.
    while (ObjectStore::Count() < ObjectStore::Capacity())
        fillers.push_back(ObjectStore::Store(lang::Str(u"filler")));
    // All types pile up on one object. The error text must name the type asked for, which works
    // because Tile comes first in the table and TileComposite before TileHouse, so a search meets
    // the base before its subclass.
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        // A fresh capture for each type keeps the count of two below from including errors of
        // earlier types.
        platform::LogCapture capture;
        EXPECT_EQ(Call(kAdd, t, receiver), 0);
        // The component is created before its handle is requested, so it stays on the object
        // although the caller got 0.
        EXPECT_NE(go->GetComponent(*t.type), nullptr);
        EXPECT_EQ(Call(kOfSceneObject, t, receiver), 0);
        auto errors = capture.Texts(platform::LogType::Error);
        // One error from the add and one from the get, which finds the component but cannot give
        // it a handle either.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "no more objects available to store object=" + t.type->FullName()), 2);
    }
    // Running out of slots is only logged; no exception reaches the managed side.
    EXPECT_TRUE(Reports().empty());
    // Gives the slots back so that the store is not left full when the test ends.
    for (int32_t h : fillers)
        ObjectStore::Remove(h);
}

} // namespace
} // namespace bindings::tests
