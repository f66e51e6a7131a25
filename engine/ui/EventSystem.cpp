/*
 * Turns one pointer's presses, moves and releases into enter, exit, down, up, click and drag calls
 * on components. Each pointer phase first drops hidden objects, then replays the frame's pointer
 * changes in order, follows a held pointer, delivers queued clicks and updates the selected
 * object. Down, click and drag look for the nearest object, from the hit one upwards, that has an
 * enabled component asking for them. Hooks can hide or destroy objects, so state is held in
 * handles and looked up again after hooks have run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool has(const std::vector<Handle<Object>>& list, const Object* x) {
    return std::any_of(list.begin(), list.end(), [&](const Handle<Object>& h) { return h == x; });
}

int depth(const Object& object) {
    int d = 0;
    for (const Object* o = object.parent(); o; o = o->parent()) ++d;
    return d;
}

}  // namespace

Engine& EventSystem::engine() {
    return engine_ ? *engine_ : Engine::current();
}

void EventSystem::run(Phase phase, Engine& engine) {
    if (phase != Phase::Pointer) return;
    engine_ = &engine;
    forget(nullptr);  // objects hidden since the last frame by objects with no UI component
    Input& input = engine.input();
    for (size_t i = 0; i < input.pointerChanges().size(); ++i) {
        // Copied, and the size is read anew on each pass, so the loop holds up if a hook changes
        // the list.
        const Input::PointerChange change = input.pointerChanges()[i];
        if (change.down) {
            press(change.position);
        } else {
            // Moving first brings over_ to where the finger lifted, which release() compares with
            // the pressed object.
            move(change.position);
            release();
        }
    }
    if (down_ && input.touching()) move(input.pointerPosition());
    deliverClicks();
    updateSelected();
}

void EventSystem::deliverClicks() {
    std::vector<Handle<Object>> batch;
    // Clicks queued by the hooks below land in the emptied list and wait for the next run.
    batch.swap(clicks_);
    for (const Handle<Object>& h : batch) {
        Object* o = h.get();
        Object* target = handlerOf(o, PointerEvent::Click);
        // A null o also gives a null target, so o can be dereferenced below.
        if (!target) continue;
        const Placement p = RectTransform::placementOf(*o);
        const glm::vec2 at = p.toCanvasPoint(p.rect.centre());
        deliver(*target, PointerEvent::Click, PointerEvent{at, at, target, false});
    }
}

Object* EventSystem::raycast(glm::vec2 screen) {
    const HitTester::Hit hit = hits_.raycast(engine(), screen);
    return hit.graphic ? &hit.graphic->object() : nullptr;
}

glm::vec2 EventSystem::toCanvas(glm::vec2 screen) const {
    const Canvas* canvas = canvas_.get();
    return canvas ? canvas->screenToCanvas(screen) : screen;
}

PointerEvent EventSystem::event() const {
    return PointerEvent{position_, pressPosition_, pressed_.get(), dragging_};
}

void EventSystem::press(glm::vec2 screen) {
    if (down_) return;  // one finger: a second one is ignored
    down_ = true;
    const HitTester::Hit hit = hits_.raycast(engine(), screen);
    // Set before toCanvas(), which converts through canvas_; a press that hits nothing still uses
    // the top canvas's units.
    canvas_ = hit.canvas ? hit.canvas : hits_.topCanvas(engine());
    position_ = pressPosition_ = lastDrag_ = toCanvas(screen);
    dragging_ = false;
    // Cleared before hover() so its Enter and Exit events do not carry the last press.
    pressed_.reset();
    dragTarget_.reset();
    over_ = hit.graphic ? &hit.graphic->object() : nullptr;
    hover(over_.get());

    Object* target = over_.get();
    Object* down = handlerOf(target, PointerEvent::Down);
    // A Down handler wins even when a Click handler sits nearer to the hit object.
    pressed_ = down ? down : handlerOf(target, PointerEvent::Click);
    dragTarget_ = handlerOf(target, PointerEvent::Drag);
    clickable_ = true;
    // The selection lasts past the release; a press that finds no handler clears it.
    selected_ = pressed_;
    if (down) deliver(*down, PointerEvent::Down, event());
}

void EventSystem::move(glm::vec2 screen) {
    if (!down_) return;
    position_ = toCanvas(screen);
    const HitTester::Hit hit = hits_.raycast(engine(), screen);
    over_ = hit.graphic ? &hit.graphic->object() : nullptr;
    hover(over_.get());

    Object* drag = dragTarget_.get();
    if (!drag) return;
    if (!dragging_) {
        // Small shifts stay a click. The distance is in canvas units, so a scale factor of 2
        // doubles the pixels needed.
        if (glm::distance(position_, pressPosition_) < dragThreshold) return;
        dragging_ = true;
        clickable_ = false;
        lastDrag_ = position_;
        const PointerEvent e = event();
        deliverDrag(*drag, DragStep::Begin, e);
        // Looked up again in case the Begin hook got rid of the target.
        if (Object* d = dragTarget_.get()) deliverDrag(*d, DragStep::Move, e);
    } else if (position_ != lastDrag_) {
        lastDrag_ = position_;
        deliverDrag(*drag, DragStep::Move, event());
    }
}

void EventSystem::release() {
    if (!down_) return;
    // Taken before the fields are cleared, so Up, Click and End still carry the press and the
    // dragging state.
    const PointerEvent e = event();
    const Handle<Object> pressed = pressed_, drag = dragTarget_, over = over_;
    const bool clickable = clickable_, dragged = dragging_;
    // The press is over before its events go out, so nothing they hide gets an exit for it.
    down_ = false;
    pressed_.reset();
    dragTarget_.reset();
    over_.reset();
    dragging_ = clickable_ = false;
    entered_.clear();

    if (Object* p = pressed.get(); p && p->activeInHierarchy()) {
        deliver(*p, PointerEvent::Up, e);
        p = pressed.get();
        Object* o = over.get();
        // A click needs the finger to lift inside the pressed object's tree with no drag begun;
        // the Up hook can still call it off by hiding the object.
        if (clickable && p && p->activeInHierarchy() && o && o->isChildOf(*p))
            deliver(*p, PointerEvent::Click, e);
    }
    if (Object* d = drag.get(); d && dragged) deliverDrag(*d, DragStep::End, e);
}

void EventSystem::hover(Object* hit) {
    std::vector<Handle<Object>> next;
    // The whole chain up to the root counts as entered, so moving between two children of one
    // panel sends the panel nothing.
    for (Object* o = hit; o; o = o->parent()) next.emplace_back(o);
    std::vector<Handle<Object>> kept, left;
    for (const Handle<Object>& h : entered_)
        if (Object* x = h.get()) (has(next, x) ? kept : left).push_back(h);
    // Stored before the exits go out, so a hook that hides one of the objects left cannot cause a
    // second exit.
    entered_ = std::move(kept);

    const PointerEvent e = event();
    std::stable_sort(left.begin(), left.end(),
                     [](const Handle<Object>& a, const Handle<Object>& b) {
                         // Deepest first, so a child hears Exit before its parent.
                         return a && b && depth(*a) > depth(*b);
                     });
    for (const Handle<Object>& h : left)
        if (Object* x = h.get()) deliver(*x, PointerEvent::Exit, e);
    for (const Handle<Object>& h : next) {  // deepest first
        Object* x = h.get();
        // Skips objects still entered from before, and those an earlier hook has hidden.
        if (!x || !x->activeInHierarchy() || has(entered_, x)) continue;
        entered_.push_back(h);
        deliver(*x, PointerEvent::Enter, e);
    }
}

void EventSystem::objectLeaving(Object& object) {
    forget(&object);
}

void EventSystem::forget(Object* leaving) {
    // With no leaving object this finds just the dead or inactive ones; otherwise the whole
    // subtree goes, though it may still be active.
    auto gone = [&](const Object* x) {
        return !x || !x->activeInHierarchy() || (leaving && x->isChildOf(*leaving));
    };
    const PointerEvent e = event();
    std::vector<Handle<Object>> exits;
    for (auto it = entered_.begin(); it != entered_.end();) {
        if (gone(it->get())) {
            // A destroyed object loses its entry without an Exit.
            if (*it) exits.push_back(*it);
            it = entered_.erase(it);
        } else {
            ++it;
        }
    }
    if (gone(pressed_.get())) {
        pressed_.reset();
        clickable_ = false;
    }
    if (gone(dragTarget_.get())) {
        dragTarget_.reset();
        // With dragging_ false, release() sends no End for this drag.
        dragging_ = false;
    }
    if (gone(over_.get())) over_.reset();

    std::stable_sort(exits.begin(), exits.end(),
                     [](const Handle<Object>& a, const Handle<Object>& b) {
                         return a && b && depth(*a) > depth(*b);
                     });
    for (const Handle<Object>& h : exits)
        if (Object* x = h.get()) deliver(*x, PointerEvent::Exit, e);
}

void EventSystem::updateSelected() {
    Object* s = selected_.get();
    // forget() does not clear the selection, so a hidden object gets these calls again once it is
    // shown.
    if (s && s->activeInHierarchy()) deliver(*s, PointerEvent::UpdateSelected, event());
}

Object* EventSystem::handlerOf(Object* from, unsigned kinds) {
    // Only the start is tested for being active, since an object active in the hierarchy has
    // active parents.
    if (!from || !from->activeInHierarchy()) return nullptr;
    for (Object* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isAlive() && c->enabled() && (c->pointerEvents() & kinds)) return o;
    return nullptr;
}

void EventSystem::send(Object& object, PointerEvent::Kind kind, const PointerEvent& event) {
    // A Down sent from code selects the object as a press does, but leaves pressed_ alone.
    if (kind == PointerEvent::Down) selected_ = &object;
    deliver(object, kind, event);
}

Object* EventSystem::sendToHandler(Object& from, PointerEvent::Kind kind,
                                   const PointerEvent& event) {
    Object* target = handlerOf(&from, kind);
    if (target) send(*target, kind, event);
    return target;
}

void EventSystem::deliver(Object& object, unsigned kind, const PointerEvent& e) {
    // Snapshot first: a hook may add components, and a later one may be switched off by an
    // earlier one.
    std::vector<Handle<Component>> receivers;
    for (auto& c : object.components())
        if (c->isAlive() && c->enabled() && (c->pointerEvents() & kind))
            receivers.emplace_back(c.get());
    for (const Handle<Component>& h : receivers) {
        Component* c = h.get();
        if (!c || !c->enabled()) continue;
        switch (kind) {
            case PointerEvent::Down:
                c->onPointerDown(e);
                break;
            case PointerEvent::Up:
                c->onPointerUp(e);
                break;
            case PointerEvent::Click:
                c->onPointerClick(e);
                break;
            case PointerEvent::Enter:
                c->onPointerEnter(e);
                break;
            case PointerEvent::Exit:
                c->onPointerExit(e);
                break;
            case PointerEvent::Drag:
                c->onDrag(e);
                break;
            case PointerEvent::UpdateSelected:
                c->onUpdateSelected();
                break;
            default:
                break;
        }
    }
    hits_.invalidateRects();  // the hooks may have moved things
}

void EventSystem::deliverDrag(Object& object, DragStep step, const PointerEvent& e) {
    if (step == DragStep::Move) {
        deliver(object, PointerEvent::Drag, e);
        return;
    }
    // The Drag bit is tested for Begin and End too, so a component asking for Drag gets all three
    // calls.
    std::vector<Handle<Component>> receivers;
    for (auto& c : object.components())
        if (c->isAlive() && c->enabled() && (c->pointerEvents() & PointerEvent::Drag))
            receivers.emplace_back(c.get());
    for (const Handle<Component>& h : receivers) {
        Component* c = h.get();
        if (!c || !c->enabled()) continue;
        if (step == DragStep::Begin) {
            c->onBeginDrag(e);
        } else {
            c->onEndDrag(e);
        }
    }
    hits_.invalidateRects();
}

}  // namespace engine
