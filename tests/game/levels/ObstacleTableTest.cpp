#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "game/levels/ObstacleTable.h"
#include "tests/support/DataCopy.h"

namespace {

// A run with --data reads that folder's table, not the one it met first.
TEST(ObstacleTable, IsReadFromTheRunsDataFolder) {
    EXPECT_NE(game::ObstacleTable::instance().ringChallenge("Garden14"), nullptr);
    test::DataCopy data;
    data.replace("tables/obstacles.json", "\"Garden14\", ", "");
    engine::SceneLoader loader(data.dir());
    engine::SceneLoader::setInstance(&loader);
    const bool copyHasRow = game::ObstacleTable::instance().ringChallenge("Garden14") != nullptr;
    engine::SceneLoader::setInstance(nullptr);
    EXPECT_FALSE(copyHasRow);
    EXPECT_NE(game::ObstacleTable::instance().ringChallenge("Garden14"), nullptr);
}

}  // namespace
