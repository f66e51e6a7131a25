#include "game/profile/DailyGift.h"

#include "engine/platform/Services.h"
#include "engine/platform/WebClient.h"
#include "game/common/SceneLookup.h"
#include "game/profile/DailyTimer.h"
#include "game/profile/ServerClock.h"

namespace game {

DIVER_COMPONENT(DailyGift);

void DailyGift::awake() {
    _url = dateEndpointUrl();
}

std::shared_ptr<engine::WebRequest> DailyGift::send() const {
    // The web client refuses an empty or non-web address at once: the offline look.
    return engine::Services::instance().webClient().get(_url);
}

engine::Routine DailyGift::getTime(int setNumber, bool collect) {
    DailyTimer& timer = needComponent<DailyTimer>(object());
    std::shared_ptr<engine::WebRequest> request = send();
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice when the
    // routine is stopped while it waits.
    engine::WaitAwaiter answered = engine::until([request] { return request->isDone(); });
    co_await answered;
    // An answer that does not read as a date and time is a failed request.
    const std::optional<GiftTime> now =
        request->succeeded() ? parseServerTime(request->text()) : std::nullopt;
    if (!now) {
        timer.hasInternet = false;
        timer.hasTime = 1;
        timer.collecting_ = false;
        timer.getHours(0, false);
        co_return;
    }
    timer.hasTime = 2;
    timer.hasInternet = true;
    _timeData = request->text();
    const size_t slash = _timeData.find('/');
    _currentDate = _timeData.substr(0, slash);
    const size_t end = _timeData.find('/', slash + 1);
    _currentTime = _timeData.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
    timer.nowDate = secondsOf(*now);
    timer.getHours(setNumber != 0 ? 1 : 0, collect);
}

}  // namespace game
