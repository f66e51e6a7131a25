// Data values out of their ranges, each named with its file, its place and the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/BadInput.h"

namespace badinputtest {

namespace {

// Validate on a copy of the data with one text in one file replaced.
std::vector<std::string> validateEdited(const fs::path& dir, const fs::path& file,
                                        const std::string& from, const std::string& to) {
    // The copy lands in dir/data with the broken ZZZ.json scene already added, so the edit below
    // touches this case's own files and not the real data.
    const auto data = dataCopy(dir);
    // The file must be given relative to the data root. An absolute path on the right of the slash
    // would replace the copy's path, and the edit would then hit that file instead.
    replaceIn(data / file, from, to);
    return validate(data);
}

// The line about the file names it once.
std::function<void(const fs::path&, const Outcome&)> namesFileOnce(std::string file) {
    // The name is captured by value because the check is stored in a BadCase and runs long after
    // this call has returned.
    return [file](const fs::path&, const Outcome& o) {
        const size_t at = o.err.find(file);
        // The assertion has to be the fatal kind: it leaves the lambda, where going on with npos
        // would make substr throw.
        ASSERT_NE(at, std::string::npos) << o.err;
        // The text starts at the name, not at the start of its line. With no newline after it, the
        // length is still huge and substr stops at the end of the output.
        const std::string line = o.err.substr(at, o.err.find('\n', at) - at);
        // The search starts just past the first mention, so "payout.json: payout.json: starBonus"
        // fails while "payout.json: starBonus" passes. Later lines are not looked at.
        EXPECT_EQ(line.find(file, file.size()), std::string::npos) << line;
    };
}

}  // namespace

// Building the list touches no files: each setup is a lambda that runs inside its own test.
// badCases() merges this list with the others and sorts by number, so gaps in the numbers do no
// harm, but a number must not be used twice.
std::vector<BadCase> dataValueCases() {
    // The planted ZZZ.json scene is an error in its own right, so exit code 1 alone would not show
    // that the edited value was noticed. The message texts do that, and lastFileChecked shows that
    // the checks went on to the last scene.
    return {
        {17,
         "a gift time of 1e29 minutes",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The key is part of the searched text, so another 30 earlier in the file cannot be
             // changed by mistake. Validation prints the number back as 1e+29, whatever way the
             // file spells it.
             replaceIn(data / "services" / "notifications.json", "\"giftMinutes\": 30",
                       "\"giftMinutes\": 1e29");
             return validate(data);
         },
         1,
         {"notifications.json: giftMinutes: expected a number above 0 and at most 10080, got 1e+29",
          lastFileChecked}},
        {18,
         "a jump power of 1.8e19",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The bare number is replaced where it first occurs, which the expected message takes
             // to be JumpPower[0]. The same digits put earlier in the file would move the edit and
             // fail the case.
             replaceIn(data / "dive" / "stats.json", "123.5", "1.8e19");
             return validate(data);
         },
         1,
         {"stats.json: JumpPower[0]: expected a number above 0 and at most 1500, got 1.8e+19",
          lastFileChecked}},
        {19,
         "a trick tipping at 1e29 degrees a second",
         [](const fs::path& dir) {
             // The first tipSpeed of 100 is expected in the entry with index 11, so adding or
             // reordering tricks before it means changing the index in the message too.
             return validateEdited(dir, "dive/tricks.json", "\"tipSpeed\": 100",
                                   "\"tipSpeed\": 1e29");
         },
         1,
         {"tricks.json: tricks[11]: tipSpeed: expected a number from 0.1 to 3600, got 1e+29",
          lastFileChecked}},
        {20,
         "a star bonus past what an int holds",
         [](const fs::path& dir) {
             // The value is 2 to the power 32, which cut down to a 32-bit int becomes 0 and would
             // pass as a number from 0 to 1000. The check must therefore see the value before it
             // is narrowed. The bare "20" must first occur in the file as the star bonus.
             return validateEdited(dir, "tables/payout.json", "20", "4294967296");
         },
         1,
         {"payout.json: starBonus: expected a whole number from 0 to 1000, got 4294967296",
          lastFileChecked},
         false,
         namesFileOnce("payout.json")},
        {21,
         "a cone sound at a volume of 1e29",
         [](const fs::path& dir) {
             return validateEdited(dir, "tables/obstacles.json", "\"volume\": 0.6",
                                   "\"volume\": 1e29");
         },
         1,
         {"obstacles.json: cones.Garden12.volume: expected a number from 0 to 1, got 1e+29",
          lastFileChecked},
         false,
         namesFileOnce("obstacles.json")},
        {22,
         "a map opening at level 1e29",
         [](const fs::path& dir) {
             // The limit speaks of a whole number but the report still shows 1e+29, so the value
             // is reported as it was read and not after a conversion to int.
             return validateEdited(dir, "menu/maps.json", "\"minLevel\": 10", "\"minLevel\": 1e29");
         },
         1,
         {"maps.json: Harbour: minLevel: expected a whole number from 0 to 1000, got 1e+29",
          lastFileChecked}},
        {23,
         "a skin colour channel of 1e29",
         [](const fs::path& dir) {
             // The opening bracket ties the edit to the first channel of a colour, and the other
             // channels stay valid. The message names the colour as a whole and gives no value,
             // unlike the other cases here.
             return validateEdited(dir, "profile/CharacterManager.json", "[236,", "[1e29,");
         },
         1,
         {"CharacterManager.json: skinColor[0]: color: expected a colour [r, g, b, a] of bytes 0 "
          "to "
          "255",
          lastFileChecked}},
        {25,
         "a board 1e29 m high and an obstacle of negative size",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Two faults go into one file and both must be reported, so the reader may not stop
             // at the first bad value of a level.
             replaceIn(data / "levels/Garden05.json", "\"height\": 3.0", "\"height\": 1e29");
             // Just the middle number changes its sign, which is why the message points to
             // scale[1] and not to the whole scale.
             replaceIn(data / "levels/Garden05.json", "\"scale\": [1.6, 1.6, 1.6]",
                       "\"scale\": [1.6, -1.6, 1.6]");
             return validate(data);
         },
         1,
         {"Garden05.json: level: board.height: expected a number from 1 to 100, got 1e+29",
          "Garden05.json: level.obstacles[0]: scale[1]: expected a number from 0.001 to 1000, got "
          "-1.6",
          lastFileChecked}},
        {26,
         "a board table row with a negative height",
         [](const fs::path& dir) {
             // The first row with this height is expected to be levels[0]; the row is checked in
             // the table itself, with the same range as a level's own board height in case 25.
             return validateEdited(dir, "tables/boards.json", "\"height\": 3.0", "\"height\": -3");
         },
         1,
         {"boards.json: levels[0]: height: expected a number from 1 to 100, got -3",
          lastFileChecked}},
        {27,
         "a piece of scenery of negative size",
         [](const fs::path& dir) {
             return validateEdited(dir, "tables/looks.json", "\"scale\": [1.4, 0.04, 34]",
                                   "\"scale\": [1.4, -0.04, 34]");
         },
         1,
         {"looks.json: Garden.High[0]: scale[1]: expected a number from 0.001 to 1000, got -0.04",
          lastFileChecked}},
        {28,
         "a desktop icon 100000 pixels a side",
         [](const fs::path& dir) {
             // The bracket makes this the first size of the list, so the message names sizes[0].
             return validateEdited(dir, "tables/desktopIcon.json", "[16,", "[100000,");
         },
         1,
         {"desktopIcon.json: sizes[0]: expected a whole number from 1 to 1024, got 100000",
          lastFileChecked}},
        {29,
         "a negative outfit price, said once, and a diver of negative mass",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             replaceIn(data / "prefabs/OutfitList.json", "\"price\": 400", "\"price\": -400");
             // The comma after 13 keeps the search from stopping at a longer number such as 130 or
             // 13.5.
             replaceIn(data / "prefabs/Diver.json", "\"mass\": 13,", "\"mass\": -13,");
             return validate(data);
         },
         1,
         {"OutfitList.json: Content/Outfit (5): OutfitStats.price: expected a whole number from 0 "
          "to "
          "1000000, got -400",
          "Diver.json: Diver/Body: RigidBody.mass: expected a number from 0.001 to 100000, got -13",
          lastFileChecked},
         false,
         [](const fs::path&, const Outcome& o) {
             // The first and last positions agree when the text occurs once, but also when it is
             // absent, since both are then npos. The expected message above covers the absent
             // case.
             const std::string line = "OutfitStats.price";
             EXPECT_EQ(o.err.find(line), o.err.rfind(line)) << o.err;
         }},
        {30,
         "an object, a label, a font size, a level list's stars and a price out of their ranges",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The searched text spans two lines, so it depends on the file's exact indentation.
             // The 0 before the break is kept and the number after it changes, which makes it
             // position [1].
             replaceIn(data / "prefabs/Diver.json", "0,\n          0.92,", "0,\n          1e29,");
             replaceIn(data / "scenes/Menu.json", "[390, 520]", "[390, 1e29]");
             replaceIn(data / "scenes/Menu.json", "\"fontSize\": 180", "\"fontSize\": 100000");
             // The comma keeps a starMin of 20 or more from matching.
             replaceIn(data / "prefabs/IceLabel.json", "\"starMin\": 2,", "\"starMin\": -2,");
             replaceIn(data / "prefabs/CharacterMenu.json", "\"pricePerLevel\": 25",
                       "\"pricePerLevel\": -25");
             return validate(data);
         },
         1,
         {"Diver.json: Diver/Body: position: [1]: expected a number from -100000 to 100000, got "
          "1e+29",
          "Menu.json: Canvas/Scenery/High/Sun: RectTransform.anchoredPosition: [1]: expected a "
          "number "
          "from -100000 to 100000, got 1e+29",
          "Menu.json: Canvas/Title: Text.fontSize: expected a whole number from 1 to 1000, got "
          "100000",
          "IceLabel.json: IceLabel/ScrollRect/Content/Ice02/.: IceStats.starMin: expected a whole "
          "number from 0 to 100000, got -2",
          "CharacterMenu.json: CharacterMenu/Label/Character/Label: PlayerStats.pricePerLevel: "
          "expected "
          "a whole number from 0 to 1000000, got -25",
          lastFileChecked}},
        {31,
         "a collider's vertex and an animation key far off",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // The opening brackets tie the edit to the first number of the first vertex, hence
             // [0]: [0] in the message.
             replaceIn(data / "prefabs/Crate.json", "\"vertices\": [\n     [\n      -0.5,",
                       "\"vertices\": [\n     [\n      1e29,");
             // The key's time is part of the text to pick out the second key of the track, keys
             // [1], and its y value, value [1].
             replaceIn(data / "scenes/Launch.json", "{\"time\": 0.5, \"value\": [1.05, 1.05, 1]}",
                       "{\"time\": 0.5, \"value\": [1.05, 1e29, 1]}");
             return validate(data);
         },
         1,
         {"Crate.json: Crate: MeshCollider.vertices: [0]: [0]: expected a number from -100000 to "
          "100000, got 1e+29",
          "Launch.json: Canvas/Logo: Animator.controller: states: [0]: clip: tracks: [0]: keys: "
          "[1]: "
          "value: [1]: expected a number from -1000 to 1000, got 1e+29",
          lastFileChecked}},
        {32,
         "sprite shapes of a negative radius and a point far off",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // A radius of 0 is still allowed, so the sign is what makes this one wrong. The two
             // messages are listed in another order than the edits, which is fine because each
             // text is looked for on its own.
             replaceIn(data / "sprites/Coin.json", "\"radius\": 62", "\"radius\": -62");
             replaceIn(data / "sprites/Clothes.json", "[[18, 96]", "[[18, 1e29]");
             return validate(data);
         },
         1,
         {"Clothes.json: shapes[0].points[0]: [1]: expected a number from -10000 to 10000, got "
          "1e+29",
          "Coin.json: shapes[0].radius: expected a number from 0 to 10000, got -62",
          lastFileChecked}},
        {40,
         "a level reward of a fraction of a coin or past what an int holds",
         [](const fs::path& dir) {
             const auto data = dataCopy(dir);
             // Level 4 is the fourth entry, so the message names rewards[3]. An amount of 1.5 is
             // inside the range and fails for being a fraction.
             replaceIn(data / "tables" / "levelRewards.json",
                       "\"level\": 4, \"kind\": \"Coin\", \"amount\": 100",
                       "\"level\": 4, \"kind\": \"Coin\", \"amount\": 1.5");
             // The closing brace keeps an amount of 1000 from matching, and the first match is
             // expected in rewards[0].
             replaceIn(data / "tables" / "levelRewards.json", "\"amount\": 100}",
                       "\"amount\": 4294967296}");
             return validate(data);
         },
         1,
         {"tables/levelRewards.json: rewards[3]: amount: expected a whole number from 1 to "
          "1000000, "
          "got 1.5",
          "tables/levelRewards.json: rewards[0]: amount: expected a whole number from 1 to "
          "1000000, "
          "got 4294967296",
          lastFileChecked}},
    };
}

}  // namespace badinputtest
