#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTester.h"

namespace engine {

// The pointer event system: one finger, run in the Pointer phase of each frame.
//
// It reads the frame's pointer changes in order and hits the topmost raycast target under the
// finger (canvases by sort order, then hierarchy order; only active, enabled graphics).
// - Down goes to the nearest object up the hierarchy from the hit that handles Down. That object
//   is the pressed one; without one, the nearest that handles Click is.
// - Up goes to the pressed object wherever the finger lifts, then Click, only when the finger
//   lifts over the pressed object or its children and no drag began.
// - While the finger is down, the hit object and its ancestors are "entered": each gets Enter when
//   the finger comes over it and Exit when the finger leaves it and all of its children, deepest
//   first. Lifting the finger sends no Exit.
// - An entered object that is hidden or destroyed gets Exit at once; if it held the press, the
//   press ends there: no Up, no Click. "At once" is from the onDisable of its UI components:
//   inside setActive(false), or in the frame's delayed destruction before any component of it is
//   destroyed. An object with no UI component is noticed at the start of the next Pointer phase.
// - The nearest Drag handler up from the hit (a scroll view) gets BeginDrag once the finger has
//   moved dragThreshold canvas units from the press, then Drag on every move and EndDrag after
//   the Up. A begun drag cancels the Click.
// - The press selects the pressed object (nothing pressed clears the selection). After the
//   frame's pointer events, the selected object, while active, gets UpdateSelected.
// - A click sent to an object (clickObject) goes, after the frame's finger events, to the nearest
//   object from it up that handles Click, wherever it is on screen and whatever covers it.
// Event positions are in the units of the canvas that was hit at the press.
class EventSystem : public System {
  public:
    static constexpr float dragThreshold = 10.0f;

    void run(Phase phase, Engine& engine) override;

    Object* selected() const { return selected_.get(); }
    void setSelected(Object* object) { selected_ = object; }
    // The object holding the press, if any.
    Object* pressed() const { return pressed_.get(); }

    // The object of the topmost raycast target under a screen point (pixels, origin bottom left).
    Object* raycast(glm::vec2 screen);

    // An event sent by code: every enabled component of the object that handles the kind gets it
    // (Drag calls onDrag). A Down also selects the object, as a press does.
    void send(Object& object, PointerEvent::Kind kind, const PointerEvent& event);
    // Sends to the nearest object from `from` up that handles the kind; returns it, or nullptr.
    Object* sendToHandler(Object& from, PointerEvent::Kind kind, const PointerEvent& event);
    // The nearest active object from `from` up with an enabled component handling any of the kinds.
    static Object* handlerOf(Object* from, unsigned kinds);

    // A click for the object itself, delivered in this frame's Pointer phase (or the next one's,
    // when that has run).
    void clickObject(Object& object) { clicks_.emplace_back(&object); }

    // From the UI components of an object that is being hidden or destroyed.
    void objectLeaving(Object& object);

  private:
    enum class DragStep { Begin, Move, End };

    Engine& engine();
    void press(glm::vec2 screen);
    void move(glm::vec2 screen);
    void release();
    void hover(Object* hit);
    // Ends what the objects that left (inactive, or `leaving` and below) take part in.
    void forget(Object* leaving);
    void deliver(Object& object, unsigned kind, const PointerEvent& event);
    void deliverDrag(Object& object, DragStep step, const PointerEvent& event);
    void deliverClicks();
    void updateSelected();
    PointerEvent event() const;
    glm::vec2 toCanvas(glm::vec2 screen) const;

    Engine* engine_ = nullptr;
    HitTester hits_;
    bool down_ = false;
    Handle<Canvas> canvas_;
    glm::vec2 position_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    Handle<Object> pressed_;
    Handle<Object> dragTarget_;
    Handle<Object> over_;  // the hit object at the finger's last position
    bool dragging_ = false;
    bool clickable_ = false;
    glm::vec2 lastDrag_{0.0f};
    std::vector<Handle<Object>> entered_;  // any order; exits go out deepest first
    Handle<Object> selected_;
    std::vector<Handle<Object>> clicks_;
};

}  // namespace engine
