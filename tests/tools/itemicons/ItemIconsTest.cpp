#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <functional>
#include <map>
#include <set>

#include "tests/engine/render/GltfFixture.h"
#include "tests/engine/render/XvfbEnvironment.h"
#include "tests/support/DataCopy.h"
#include "tools/itemicons/IconStudio.h"

namespace {

// Pixels a person sees in a list tile: not the backdrop, which the icon leaves clear.
int drawn(const engine::Bitmap& b) {
    int n = 0;
    for (size_t i = 3; i < b.rgba.size(); i += 4) n += b.rgba[i] != 0;
    return n;
}

// The colours of the drawn pixels: a lit, shaded figure shows many, a flat fill one.
size_t colours(const engine::Bitmap& b) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < b.rgba.size(); i += 4)
        if (b.rgba[i + 3] != 0)
            seen.insert(uint32_t(b.rgba[i]) << 16 | uint32_t(b.rgba[i + 1]) << 8 | b.rgba[i + 2]);
    return seen.size();
}

class ItemIcons : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::XvfbEnvironment::problem().empty()) << test::XvfbEnvironment::problem();
    }
};

// Every item of the real data: its icon shows a figure of many colours on a clear ground, and
// no two items, of any kind, share one picture.
TEST_F(ItemIcons, EveryItemShowsAPictureOfItsOwn) {
    const std::vector<itemicons::Icon> icons = itemicons::renderIcons(DIVER_DATA_DIR);
    std::map<std::string, int> perKind;
    std::map<std::vector<uint8_t>, std::string> byPicture;
    for (const itemicons::Icon& icon : icons) {
        SCOPED_TRACE(icon.name + ", " + icon.item);
        ++perKind[icon.name.substr(0, icon.name.find_first_of("0123456789"))];
        ASSERT_FALSE(icon.picture.empty());
        const int area = icon.picture.width * icon.picture.height;
        EXPECT_GT(drawn(icon.picture), area / 20) << "mostly clear";
        EXPECT_LT(drawn(icon.picture), area) << "no clear ground left";
        EXPECT_GE(colours(icon.picture), 16u) << "flat";
        const auto [at, fresh] = byPicture.emplace(icon.picture.rgba, icon.item);
        EXPECT_TRUE(fresh) << "the same picture as " << at->second;
    }
    const std::map<std::string, int> counts{
        {"iconHair", 55}, {"iconOutfit", 89}, {"iconHat", 30}, {"iconTrick", 12}};
    EXPECT_EQ(perKind, counts);
}

// A bad item stops the run naming the look file, the item, its figure file, the piece and the
// field, where it would otherwise have drawn a blank or white icon.
TEST_F(ItemIcons, ABadItemFailsByName) {
    using test::FigurePiece;
    const auto figure = [](std::string name, std::vector<FigurePiece> pieces,
                           test::GltfEdit edit = {}) {
        return [=](test::DataCopy& data) {
            const std::string file = "meshes/figures/character/" + name + ".glb";
            test::writeFigureGltf(test::ownFile(data.path(), file).string(), pieces, {}, edit);
        };
    };
    struct Case {
        const char* what;
        std::function<void(test::DataCopy&)> spoil;
        std::vector<std::string> named;
    };
    const FigurePiece hair{"", "hair", "", "sphere", glm::vec3(0.26f), glm::vec3(0, 0.2f, 0)};
    FigurePiece blob = hair;
    blob.mesh = "blob";
    const Case cases[] = {
        {"a piece of no known shape",
         figure("Hair3", {hair, blob}),
         {"CharacterManager.json: hairs[3] (character/Hair3): ", "Hair3.glb: piece 1 (hair): mesh",
          "\"blob\""}},
        {"a piece without its colour",
         figure("Hat4", {FigurePiece{"", "hat", "", "cylinder"}},
                [](tinygltf::Model& m) { m.meshes[0].primitives[0].material = -1; }),
         {"CharacterManager.json: hats[4] (character/Hat4): ", "Hat4.glb: nodes[0] (hat): material",
          "colour"}},
        {"a look naming no figure",
         [](test::DataCopy& data) {
             data.replace("profile/CharacterManager.json", "\"character/Outfit5\"",
                          "\"character/Outfit5b\"");
         },
         {"CharacterManager.json: outfits[5]: no figure \"character/Outfit5b\"",
          "Outfit5b.glb: cannot open the file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DataCopy data;
        c.spoil(data);
        try {
            itemicons::renderIcons(data.dir());
            ADD_FAILURE() << "drew every icon";
        } catch (const std::exception& e) {
            for (const std::string& part : c.named)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                    << "no \"" << part << "\" in: " << e.what();
        }
    }
}

}  // namespace
