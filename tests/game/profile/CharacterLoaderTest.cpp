/*
 * Dresses the diver prefab from stored keys and compares its meshes, colours and active eyes with
 * the shared character asset. Keys are written before the dressing call, because the loader takes
 * the look from them when the prefab comes up. The global new and delete operators are replaced
 * for the whole program by counting versions over malloc and free, so one test can compare the
 * count before and after a loop of mesh switches.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/profile/ProfileFixture.h"

// The replacement pair below is matched; the compiler cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of this test program is counted, so a test can show that a step makes none.
namespace {
// Atomic because any thread may allocate. It is initialised at compile time, so allocations made
// before main by other static objects are counted correctly.
std::atomic<long> allocations{0};
}
// A request for 0 bytes asks malloc for 1, since malloc(0) may return null while new must return a
// valid pointer. A real failure throws, as callers of this form expect.
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The size is ignored: free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The other forms too, so no block is made by one allocator and freed by the other.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Counts like the throwing form, but passes a null from malloc on to the caller.
    ++allocations;
    return std::malloc(n ? n : 1);
}
// Forwards to the single-object form, which does the counting, so an array is counted once.
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
// Called by the language itself when a constructor throws inside a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using game::CharacterLoader;
using game::CharacterManager;

class CharacterLoaderTest : public profiletest::ProfileFixture {
  protected:
    // The diver prefab on its own, in a level-like scene or in "Menu".
    CharacterLoader& dress(const std::string& scene = "DiveTest") {
        // The scene's name matters: the loader fills its lists of owned items only in "Menu".
        loadPrefab("Diver", scene);
        return *at("Body").getComponent<CharacterLoader>();
    }
    // Looked up on each call, so a restart and a new dressing leave no stale reference here.
    engine::Object& model() { return at("Body/Player"); }
    engine::Object& head() { return at(std::string("Body/Player/") + CharacterLoader::headPath); }
};

// The starter look is outfit 87, hair 52 and hat 0. Stored colours count from 1, so the first
// colour is element 0.
TEST_F(CharacterLoaderTest, ANewPlayerWearsTheStarterLook) {
    dress();
    EXPECT_TRUE(model().find("Eyes_Male")->activeSelf());
    EXPECT_FALSE(model().find("Eyes_Female")->activeSelf());
    EXPECT_EQ(meshOf(*model().find("Model")), cm().outfits[87]);
    EXPECT_EQ(colourOf(*model().find("Model")), cm().skinColor[0].color);
    EXPECT_EQ(meshOf(*head().find("Hair")), cm().hairs[52]);
    EXPECT_EQ(colourOf(*head().find("Hair")), cm().hairColor[0].color);
    EXPECT_EQ(colourOf(*model().find("Eyebrows")), cm().hairColor[0].color);
    EXPECT_EQ(meshOf(*head().find("Hat")), cm().hats[0]);
}

TEST_F(CharacterLoaderTest, HairRuleUnderHatsAndOutfits) {
    struct Case {
        int hatHair, outfitHair, hair;
        bool underHat;
    };
    // Either flag swaps the hair for the flat mesh worn under a hat, and any value but 0 sets a
    // flag, as HatHair 2 shows. Hair 54 is the exception: it keeps its own mesh even with a flag
    // set.
    const Case cases[] = {{1, 0, 54, false}, {1, 0, 52, true},  {0, 1, 52, true},
                          {0, 1, 54, false}, {0, 0, 12, false}, {2, 0, 12, true}};
    for (const Case& c : cases) {
        // A fresh store for each case, so a flag from the previous one cannot linger.
        restart();
        firstStart();
        prefs().setInt("HatHair", c.hatHair);
        prefs().setInt("OutfitHair", c.outfitHair);
        prefs().setInt("Hair", c.hair);
        dress();
        EXPECT_EQ(meshOf(*head().find("Hair")), c.underHat ? cm().hatHairs[0] : cm().hairs[c.hair])
            << "HatHair " << c.hatHair << ", OutfitHair " << c.outfitHair << ", Hair " << c.hair;
    }
}

TEST_F(CharacterLoaderTest, EveryGenderButOneShowsTheFemaleEyes) {
    // Only gender 1 has the male eyes. 2 is the regular other value, while 0 and 7 show that
    // unknown values take the same branch.
    for (int gender : {2, 0, 7}) {
        restart();
        firstStart();
        prefs().setInt("Gender", gender);
        dress();
        EXPECT_FALSE(model().find("Eyes_Male")->activeSelf()) << gender;
        EXPECT_TRUE(model().find("Eyes_Female")->activeSelf()) << gender;
    }
}

TEST_F(CharacterLoaderTest, StoredIndicesOutOfRangeReadAsTheFirstStartLook) {
    // Each value is just outside its range: skin runs from 1 to 3, hair colour from 1 to 10, hair
    // from 0 to 54, and outfit and hat from 0 to the list's size less one.
    prefs().setInt("SkinColor", 4);
    prefs().setInt("HairColor", 0);
    prefs().setInt("Hair", 55);
    prefs().setInt("Outfit", -1);
    prefs().setInt("Hat", static_cast<int>(cm().hats.size()));
    dress();
    EXPECT_EQ(colourOf(*model().find("Model")), cm().skinColor[0].color);
    EXPECT_EQ(colourOf(*head().find("Hair")), cm().hairColor[0].color);
    EXPECT_EQ(meshOf(*head().find("Hair")), cm().hairs[52]);
    EXPECT_EQ(meshOf(*model().find("Model")), cm().outfits[87]);
    EXPECT_EQ(meshOf(*head().find("Hat")), cm().hats[0]);
}

TEST_F(CharacterLoaderTest, OwnedListsOnlyInTheMenuAndOnlyForOne) {
    // Only the value 1 marks an item as owned, so outfit 3 with its 2 stays out of the list and
    // hat 4 gets in.
    prefs().setInt("Outfit3", 2);
    prefs().setInt("Hat4", 1);
    EXPECT_TRUE(dress().indexOutfit.empty());
    restart();
    firstStart();
    prefs().setInt("Outfit3", 2);
    prefs().setInt("Hat4", 1);
    CharacterLoader& menu = dress("Menu");
    // The three hairs, both starter outfits and hat 0 are listed without any key of their own.
    EXPECT_EQ(menu.indexHairs, (std::vector<int>{52, 53, 54}));
    EXPECT_EQ(menu.indexOutfit, (std::vector<int>{87, 88}));
    EXPECT_EQ(menu.indexHats, (std::vector<int>{0, 4}));
}

TEST_F(CharacterLoaderTest, AHundredMeshSwitchesAllocateNothing) {
    dress();
    engine::Object& body = *model().find("Model");
    // Gathered before the count is read, so that only the loop lies between the two readings.
    const size_t variants = engine::SkinnedMeshLibrary::loadedCount();
    const CharacterManager& m = cm();
    const long before = allocations.load();
    // The remainder keeps the index within the 89 outfits: after 88 it starts again at 0, and the
    // last turn, 99, shows outfit 10.
    for (int i = 0; i < 100; ++i) CharacterManager::ChangeSkinnedMesh(body, m.outfits[i % 89]);
    EXPECT_EQ(allocations.load(), before);
    EXPECT_EQ(engine::SkinnedMeshLibrary::loadedCount(), variants);
    // The body shows the asset's own variant, not a copy of it.
    EXPECT_EQ(meshOf(body).get(), cm().outfits[99 % 89].get());
}

// These sizes bound the stored indices: 55 hairs allow 0 to 54, and 89 outfits allow 0 to 88. A
// shorter list would put the starter outfits 87 and 88 out of reach.
TEST(CharacterData, TheAssetHoldsEveryVariantTheKeysCanName) {
    const CharacterManager& m = CharacterManager::shared();
    EXPECT_EQ(m.hairs.size(), 55u);
    EXPECT_EQ(m.outfits.size(), 89u);
    EXPECT_EQ(m.skinColor.size(), 3u);
    EXPECT_EQ(m.hairColor.size(), 10u);
    EXPECT_FALSE(m.hats.empty());
}

}  // namespace
