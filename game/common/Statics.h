#pragma once

#include <functional>

namespace game {

// The game's static fields live for a whole run; a new run (or test) starts them afresh.
// Each class with statics registers its reset once: DIVER_STATICS(ClassName) calls
// ClassName::resetStatics().
class Statics {
  public:
    static bool add(std::function<void()> reset);
    static void resetAll();
};

#define DIVER_STATICS(Type) \
    static const bool diverStatics_##Type = ::game::Statics::add([] { Type::resetStatics(); })

}  // namespace game
