#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace diver {

// A scripted input event for one frame of a headless run.
struct ScriptEvent {
    enum class Kind { Down, Up, Back, Pause, Resume };
    Kind kind = Kind::Down;
    int frame = 0;
    std::string target;  // a UI object path whose centre is pressed; empty for the screen centre
    std::string text;    // the event as written, for messages
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses "down@10 up@14 tap@30:Canvas/PauseButton hold@45-120 back@200 pause@300 resume@310".
// Frames count from 1; events are separated by spaces, tabs, new lines or commas.
class InputScript {
  public:
    static InputScript parse(const std::string& text);

    // The events of a frame, in the order written (down before up for a tap).
    std::vector<ScriptEvent> eventsAt(int frame) const;
    int lastFrame() const;
    const std::vector<ScriptEvent>& events() const { return events_; }

  private:
    std::vector<ScriptEvent> events_;
};

}  // namespace diver
