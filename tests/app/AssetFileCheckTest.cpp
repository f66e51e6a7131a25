/*
 * Breaks four asset files of one data copy, validates that copy once and looks for each fault
 * among the reported messages. A fault is described by a list of text parts: the first must open
 * the message, right after the folder, and the others may stand anywhere in it. Exactly one
 * message has to match each list.
 */
#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/runtime/Validation.h"
#include "tests/engine/render/GltfFixture.h"
#include "tests/support/DataCopy.h"

namespace {

// Each asset file broken its own way in one copy (validate is slow); each is reported once, with
// its file.
TEST(AssetFileCheck, NamesEachAssetFileThatDoesNotFitItsUse) {
    test::DataCopy data;
    const std::string figures = "meshes/figures/character/";
    // An outfit riding on a bone the diver's skeleton lacks, and a hat piece of no thickness.
    test::writeFigureGltf(test::ownFile(data.path(), figures + "Outfit3.glb").string(),
                          {{"Root/Hips/Tail", "outfit"}});
    // A height scale of 0 flattens the piece.
    test::writeFigureGltf(test::ownFile(data.path(), figures + "Hat2.glb").string(), {{"", "hat"}},
                          {}, [](tinygltf::Model& m) {
                              m.nodes[0].scale = {1, 0, 1};
                          });
    data.write("icons/icon_gift.png", "not a picture");
    // Sound data of another format under a .wav name, so the content has to be compared with the
    // extension.
    data.write("sounds/click1.wav",
               test::readBytes(std::string(DIVER_DATA_DIR) + "/sounds/music.ogg"));

    std::vector<std::string> reported;
    for (auto& p : diver::validateData(data.dir())) reported.push_back(p.message());
    const std::vector<std::vector<std::string>> expected = {
        {figures + "Outfit3.glb: piece 0 (outfit): bone: no bone \"Root/Hips/Tail\" under "},
        {figures + "Hat2.glb: nodes[0] (hat): scale: expected numbers above 0"},
        {"icons/icon_gift.png: not a readable PNG picture"},
        {"sounds/click1.wav: the file holds OGG", "its name says .wav"},
    };
    for (const auto& parts : expected) {
        const auto found =
            std::count_if(reported.begin(), reported.end(), [&](const std::string& r) {
                // rfind with position 0 matches only at the very start, which ties the message to
                // this file.
                if (r.rfind(data.dir() + "/" + parts[0], 0) != 0) return false;
                for (const std::string& part : parts)
                    if (r.find(part) == std::string::npos) return false;
                return true;
            });
        EXPECT_EQ(found, 1) << parts[0];
    }
    // On a failure, lists everything that was reported, to show what came instead.
    if (HasFailure())
        for (const std::string& r : reported) ADD_FAILURE() << r;
}

}  // namespace
