// The two find families over the 19 types, by index: nothing found is 0 without a report, the
// first loaded object of the type or of a subclass, inactive objects only on request, and the
// handle the native core already holds.
#include "tests/tile_generic_entries/GenericEntriesFixture.h"

namespace bindings::tests {
namespace {

using platform::GameObject;

// Loads objects into the scene, calls the two find families by table index and checks which
// component the returned handle names. Find takes no argument, while FindInactive passes a word
// that decides whether inactive objects count, so most cases run both and compare them. The engine
// is reset inside the loops over loaded types to leave one candidate per round, and handles are
// removed so that the next round or call starts without them. A miss must be a plain 0, which is
// why each test ends with an empty report list.
class FindEntriesTest : public GenericEntriesTest {
protected:
    // For example, TileCamera (ordinal 4) is entry 695 + 4 = 699, while Decal is entry 761.
    int32_t Find(const ComponentType& t) { return At<FindFn>(kFindFirst.IndexOf(t))(); }
    int32_t FindInactive(const ComponentType& t, int32_t includeInactive)
    {
        return At<FindInactiveFn>(kFindFirstInactive.IndexOf(t))(includeInactive);
    }
};

TEST_F(FindEntriesTest, NothingLoadedIsZeroAndNoReport)
{
    // Templates are outside every scene: finds never see them.
    auto templateRoot = GameObject::CreateTemplate(u"template");
    // Every type is on the template before the first find, so each search would have a candidate
    // if templates were not skipped.
    for (const auto& t : AllTypes())
        t.add(*templateRoot);
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Find(t), 0);
        EXPECT_EQ(FindInactive(t, 0), 0);
        // Asking for inactive objects does not bring templates in either.
        EXPECT_EQ(FindInactive(t, 1), 0);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FindEntriesTest, EachTypeIsFoundUnderOneHandle)
{
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        // Drops the previous type's carrier, so the new one is the only object that can match.
        platform::Engine::ResetForTests();
        auto component = Carrier(t);
        int32_t first = Find(t);
        ASSERT_NE(first, 0);
        EXPECT_EQ(Held(first), component);
        EXPECT_EQ(Find(t), first);
        EXPECT_EQ(FindInactive(t, 0), first);
        EXPECT_EQ(FindInactive(t, 1), first);
        // Releases the handle that the find created, so that the next one is created by the test
        // and the finds have to pick it up.
        ObjectStore::Remove(first);
        // A handle the native core holds already comes back.
        int32_t held = Hold(component);
        EXPECT_EQ(Find(t), held);
        // The word is 7 to show that the argument is read as zero or nonzero, not compared with 1.
        EXPECT_EQ(FindInactive(t, 7), held);
        ObjectStore::Remove(held);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FindEntriesTest, InactiveObjectsCountOnlyWhenAsked)
{
    for (const auto& t : AllTypes()) {
        SCOPED_TRACE(t.name);
        platform::Engine::ResetForTests();
        auto parent = GameObject::Create(u"parent");
        auto component = Carrier(t, u"child");
        component->transform()->SetParent(parent->transform());
        parent->SetActive(false); // the child is inactive in the hierarchy
        EXPECT_EQ(Find(t), 0);
        EXPECT_EQ(FindInactive(t, 0), 0);
        // Every nonzero word means yes, a negative one included.
        for (int32_t word : { 1, 2, -1 }) {
            int32_t found = FindInactive(t, word);
            EXPECT_EQ(Held(found), component);
            // Makes the next word start without an existing handle for the component.
            ObjectStore::Remove(found);
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FindEntriesTest, SearchesFindSubclassesOnly)
{
    struct Case {
        const char* entryType;
        const char* loaded;
        bool found;
    };
    // TileHouse is found through its bases, but a TileComposite is not found through TileHouse.
    // Decal and TileDecal are tried both ways round and are unrelated.
    const Case cases[] = {
        { "Tile", "TileHouse", true },
        { "TileComposite", "TileHouse", true },
        { "Tile", "TileSpotLight", true },
        { "Tile", "TileWarp", true },
        { "TileLight", "TileSpotLight", false },
        { "TileDirectionalLight", "TileSpotLight", false },
        { "TileHouse", "TileComposite", false },
        { "Decal", "TileDecal", false },
        { "TileDecal", "Decal", false },
        { "Tile", "Decal", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loaded) + " through " + c.entryType);
        // Several rows load the same type, so a leftover from an earlier row could be found in
        // place of this row's component.
        platform::Engine::ResetForTests();
        auto component = Carrier(TypeNamed(c.loaded));
        const auto& t = TypeNamed(c.entryType);
        int32_t plain = Find(t);
        int32_t inactive = FindInactive(t, 1);
        // The loaded object is active, so the flag must make no difference, for hits and misses
        // alike.
        EXPECT_EQ(plain, inactive);
        if (c.found)
            EXPECT_EQ(Held(plain), component);
        else
            EXPECT_EQ(plain, 0);
        // A miss gave 0, which is no handle to release.
        if (plain)
            ObjectStore::Remove(plain);
    }
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace bindings::tests
