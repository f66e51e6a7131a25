#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/WebRequest.h"
#include "engine/routine/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

// The date endpoint on the gift button: the time request and its hand-over to the gift timer.
class DailyGift : public engine::Component {
  public:
    std::string _url;
    std::string _timeData, _currentTime, _currentDate;

    static void describe(engine::TypeBuilder<DailyGift>&) {}
    void awake() override;

    // A GET to the endpoint; without an address it fails at once.
    std::shared_ptr<engine::WebRequest> send() const;
    engine::Routine getTime(int setNumber, bool collect);
};

}  // namespace game
