#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/platform/WebClient.h"

namespace engine {

// A web client that plays the date endpoint for scripted runs. Each request is answered
// `latency` polls (frames) after it was sent, by what the endpoint does at that moment:
// - Clock: the wall clock's date and time as "M-D-YYYY/H:MM:SS" (UTC);
// - Fail: a refused connection;
// - Hang: no answer; the request fails once the web client's total time-out has passed on the
//   wall clock;
// - Text: that body (more than the body cap fails, as with the real client);
// and, while off line, a refused connection whatever the mode.
class ScriptedEndpoint : public WebClient {
  public:
    enum class Mode { Clock, Fail, Hang, Text };
    struct Script {
        Mode mode = Mode::Clock;
        std::string text;
        int latency = 1;
    };

    // "clock", "fail", "hang" or "text:STRING"; nothing for anything else.
    static std::optional<Script> parse(const std::string& choice);
    // The endpoint's answer for a time.
    static std::string answerFor(WallClock::TimePoint time);

    ScriptedEndpoint(Script script, const WallClock& clock)
        : script_(std::move(script)), clock_(clock) {}

    std::shared_ptr<WebRequest> get(const std::string& url) override;
    void poll() override;

    void setOnline(bool online) { online_ = online; }
    bool online() const { return online_; }

  private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        long duePoll = 0;
        double sentAt = 0.0;  // wall clock seconds
        bool hanging = false;
    };
    void answer(Pending& p);

    Script script_;
    const WallClock& clock_;
    bool online_ = true;
    long polls_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace engine
