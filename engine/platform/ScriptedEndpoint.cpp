/*
 * Answers web requests from a script, with no network. get() queues a request with the poll number
 * at which it falls due; poll() advances that number, answers what is due through answer() and
 * drops what is finished. A hanging request stays queued until the clock reaches its time-out.
 */
#include "engine/platform/ScriptedEndpoint.h"

#include "engine/platform/CurlWebClient.h"
#include "engine/platform/WebAddress.h"

namespace engine {

std::optional<ScriptedEndpoint::Script> ScriptedEndpoint::parse(const std::string& choice) {
    Script s;
    if (choice == "clock") {
        s.mode = Mode::Clock;
    } else if (choice == "fail") {
        s.mode = Mode::Fail;
    } else if (choice == "hang") {
        s.mode = Mode::Hang;
    } else if (choice.starts_with("text:")) {
        s.mode = Mode::Text;
        // Skips the five characters of "text:"; nothing after them gives an empty body.
        s.text = choice.substr(5);
    } else {
        return std::nullopt;
    }
    return s;
}

std::string ScriptedEndpoint::answerFor(WallClock::TimePoint time) {
    const CivilTime c = civilTime(time);
    // Only minutes and seconds are padded: 5 March 2024, 09:07:03 becomes "3-5-2024/9:07:03".
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(c.month) + "-" + std::to_string(c.day) + "-" + std::to_string(c.year) +
           "/" + std::to_string(c.hour) + ":" + two(c.minute) + ":" + two(c.second);
}

std::shared_ptr<WebRequest> ScriptedEndpoint::get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    if (!isWebAddress(url)) {
        request->fail("GET " + printableAddress(url) +
                      ": only http:// and https:// addresses are fetched");
        return request;
    }
    // With 7 polls done and a latency of 1 the request is due at poll 8, the next one. A latency
    // of 0 is answered then too, as get() leaves the answering to poll().
    pending_.push_back({request, polls_ + script_.latency, clock_.seconds(), false});
    return request;
}

void ScriptedEndpoint::answer(Pending& p) {
    WebRequest& r = *p.request;
    const std::string where = "GET " + printableAddress(r.url()) + ": ";
    // Tested when the answer falls due, so going off line after get() still refuses the request.
    if (!online_ || script_.mode == Mode::Fail) {
        r.fail(where + "connection refused");
    } else if (script_.mode == Mode::Hang) {
        // From the next poll on only the time-out can end this request here; going on or off line
        // no longer matters.
        p.hanging = true;
    } else if (script_.mode == Mode::Clock) {
        // The time is read when answering, not when the request was sent.
        r.succeed(200, answerFor(clock_.now()));
    } else if (script_.text.size() > CurlWebClient::maxBodyBytes) {
        // A body of exactly the limit still succeeds. The failure carries status 200, as the size
        // is at fault and not the reply's status.
        r.fail(where + "answer body is larger than " + std::to_string(CurlWebClient::maxBodyBytes) +
                   " bytes",
               200);
    } else {
        r.succeed(200, script_.text);
    }
}

void ScriptedEndpoint::poll() {
    ++polls_;
    const double timeout = std::chrono::duration<double>(CurlWebClient::Timeouts{}.total).count();
    for (Pending& p : pending_) {
        if (p.hanging) {
            // Counted from get(), so the latency is part of the wait.
            if (clock_.seconds() - p.sentAt >= timeout)
                p.request->fail("GET " + printableAddress(p.request->url()) +
                                ": timed out: no answer within the time-out");
        } else if (p.duePoll <= polls_) {
            answer(p);
        }
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate the loop's
    // iterators.
    std::erase_if(pending_, [](const Pending& p) { return p.request->isDone(); });
}

}  // namespace engine
