// Writes the menu's map list, level list and level-reward prefabs from data/tables and data/menu:
//   build/bin/menu_prefabs data
#include <fstream>
#include <iostream>

#include "engine/scene/DataError.h"
#include "game/levels/rules/GoalTable.h"
#include "game/menu/MenuPrefabs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: menu_prefabs DATA_DIR\n";
        return 2;
    }
    const std::string dataDir = argv[1];
    try {
        // All the texts are built before the first file is opened, so an error thrown while
        // building them skips every write below.
        for (auto& [name, text] : game::menuPrefabTexts(dataDir)) {
            const std::string file = dataDir + "/prefabs/" + name + ".json";
            std::ofstream out(file, std::ios::binary);
            out << text;
            // A stream that failed to open also fails this test, so a missing prefabs folder ends
            // here. Files written earlier in the loop stay.
            if (!out) {
                std::cerr << file << ": cannot be written\n";
                return 1;
            }
            std::cout << file << "\n";
        }
    } catch (const engine::DataError& e) {
        // One error can carry several problems; each is printed on its own line.
        for (auto& p : e.problems()) std::cerr << p.message() << "\n";
        return 1;
    } catch (const game::GoalTableError& e) {
        for (auto& p : e.problems()) std::cerr << p.message() << "\n";
        return 1;
    }
    return 0;
}
