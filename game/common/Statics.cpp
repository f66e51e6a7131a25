/*
 * Keeps reset callbacks and runs them in the order they were added.
 */
#include "game/common/Statics.h"

#include <vector>

namespace game {

namespace {
// A function-local static exists before the first add, even during static initialisation.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool Statics::add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void Statics::resetAll() {
    for (auto& r : resets()) r();
}

}  // namespace game
