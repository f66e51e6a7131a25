#pragma once

#include "engine/core/Component.h"

namespace game {

// When its scene starts: the analytics service checks its dependencies, and collection is
// switched on once the check has finished, whatever it found.
class AnalyticsInit : public engine::Component {
  public:
    void start() override;
};

}  // namespace game
