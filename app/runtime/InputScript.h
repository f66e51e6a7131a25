#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace diver {

// A scripted input event for one frame of a headless run.
struct ScriptEvent {
    enum class Kind {
        Down,
        Up,
        Back,
        Pause,
        Resume,
        Click,     // a click delivered to the target object itself
        DragDown,  // a drag's press at the target's centre
        DragMove,  // the finger at `fraction` of the drag's way
        DragUp,    // the finger at the drag's end, lifted
        Offline,   // the scripted date endpoint stops answering
        Online,
    };
    Kind kind = Kind::Down;
    int frame = 0;
    std::string target;  // a UI object path; empty for the screen centre
    std::string text;    // the event as written, for messages
    // Drags: which drag of the script, its way in canvas units and how much of it is done.
    int drag = -1;
    // A drag's press holds the frame it lifts in; the frames between are made when asked for.
    int lift = 0;
    float dx = 0.0f, dy = 0.0f;
    float fraction = 0.0f;
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses "down@10 up@14 tap@30:Canvas/PauseButton hold@45-120 back@200 pause@300 resume@310
// click@40:"Canvas/List/Content/Map (1)" drag@50-70:Canvas/List:0,-300 offline@80 online@90".
// Frames count from 1; events are separated by spaces, tabs, new lines or commas (the comma
// between a drag's DX and DY belongs to the drag). A path in double quotes may hold any of those.
class InputScript {
  public:
    static InputScript parse(const std::string& text);
    // The last frame a script may name: a day of play, well inside int arithmetic on frames.
    static constexpr int maxFrame = 60 * 60 * 60 * 24;

    // The events of a frame, in the order written (down before up for a tap), then the moves and
    // lifts of the drags under way.
    std::vector<ScriptEvent> eventsAt(int frame) const;
    int lastFrame() const;
    // By frame; a drag is its press alone.
    const std::vector<ScriptEvent>& events() const { return events_; }

  private:
    std::vector<ScriptEvent> events_;
    // The presses of the drags: a script costs memory in its events, never in its frames.
    std::vector<ScriptEvent> drags_;
};

}  // namespace diver
