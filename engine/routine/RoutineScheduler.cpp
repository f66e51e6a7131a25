/*
 * Steps coroutines frame by frame. start() takes over a routine's handle and runs it to its first
 * wait; resume() then moves the wait left in the promise into the entry, and resumeFrame() or
 * resumeEndOfFrame() resumes the routine once that wait is met. Routines may start and stop
 * others, or themselves, while running, so loops work on ids and look entries up again after a
 * routine has run.
 */
#include "engine/routine/RoutineScheduler.h"

#include <iostream>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

bool ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineScheduler* s = RoutineScheduler::running();
    // The child gets the parent's owner, so stopOwner() ends both. With no scheduler running it is
    // not started, and the parent goes on.
    const RoutineId id = s ? s->start(std::move(child), s->currentOwner()) : 0;
    if (id == 0) return false;  // finished at once: go on without suspending
    h.promise().wait = Wait{Wait::Kind::Child, 0.0, {}, id};
    return true;
}

RoutineId RoutineScheduler::start(Routine routine, Component* owner) {
    if (!routine.valid()) return 0;
    const RoutineId id = nextId_++;
    Entry e;
    e.handle = routine.release();
    e.owner = owner;
    e.ownerLife = owner;
    entries_.emplace(id, std::move(e));
    return resume(id) ? id : 0;
}

void RoutineScheduler::destroyEntry(std::map<RoutineId, Entry>::iterator it) {
    if (it->second.running) {
        it->second.cancelled = true;
        return;
    }
    Routine::Handle h = it->second.handle;
    // The entry goes first: destructors of the routine's locals may call the scheduler again and
    // must not find it.
    entries_.erase(it);
    if (h) h.destroy();
}

void RoutineScheduler::stop(RoutineId id) {
    auto it = entries_.find(id);
    if (it != entries_.end()) destroyEntry(it);
}

void RoutineScheduler::stopOwner(const Component* owner) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const RoutineId id = it->first;
        if (it->second.owner == owner && !it->second.cancelled) destroyEntry(it);
        // destroyEntry() may have erased this entry, and destructors run by it others, so the next
        // one is found by id.
        it = entries_.upper_bound(id);
    }
}

void RoutineScheduler::stopAll() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const RoutineId id = it->first;
        if (!it->second.cancelled) destroyEntry(it);
        it = entries_.upper_bound(id);
    }
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& [id, e] : entries_) n += e.cancelled ? 0 : 1;
    return n;
}

void RoutineScheduler::setClock(int frame, double time, double unscaledTime) {
    frame_ = frame;
    time_ = time;
    unscaledTime_ = unscaledTime;
}

void RoutineScheduler::arm(Entry& e) {
    e.wait = std::move(e.handle.promise().wait);
    e.setFrame = frame_;
    // Deadlines count from the frame's clock, not from the moment of the call: 0.5 s armed at time
    // 10 is due in the first frame at 10.5 or later.
    if (e.wait.kind == Wait::Kind::GameSeconds) e.deadline = time_ + e.wait.seconds;
    if (e.wait.kind == Wait::Kind::RealSeconds) e.deadline = unscaledTime_ + e.wait.seconds;
}

bool RoutineScheduler::resume(RoutineId id) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.cancelled) return false;
    Routine::Handle h = it->second.handle;
    // Resumes nest when a routine starts another, so the outer scheduler and owner are put back
    // afterwards.
    RoutineScheduler* outer = running_;
    Component* outerOwner = currentOwner_;
    running_ = this;
    currentOwner_ = it->second.owner;
    it->second.running = true;
    h.resume();
    running_ = outer;
    currentOwner_ = outerOwner;
    it = entries_.find(id);  // entries stay while running, even when stopped meanwhile
    it->second.running = false;
    if (it->second.cancelled) {
        destroyEntry(it);
        return false;
    }
    if (h.done()) {
        // A std::exception ends the routine like a return: it is logged and a waiting parent goes
        // on.
        if (auto error = h.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Component* owner = it->second.ownerLife.get();
                std::cerr << "routine of " << (owner ? owner->object().path() : "?")
                          << " stopped: " << ex.what() << "\n";
            }
        }
        destroyEntry(it);
        return false;
    }
    arm(it->second);
    return true;
}

void RoutineScheduler::resumeFrame(int frame, double time, double unscaledTime) {
    setClock(frame, time, unscaledTime);
    // Ids are copied because resumed routines can add and remove entries; one started during this
    // loop is not visited in it.
    std::vector<RoutineId> ids;
    ids.reserve(entries_.size());
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (RoutineId id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        Entry& e = it->second;
        if (e.cancelled || e.setFrame >= frame) continue;  // armed this frame: not before the next one
        bool ready = false;
        switch (e.wait.kind) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            // Left to resumeEndOfFrame().
            case Wait::Kind::EndOfFrame:
                break;
            case Wait::Kind::GameSeconds:
                ready = time_ >= e.deadline;
                break;
            case Wait::Kind::RealSeconds:
                ready = unscaledTime_ >= e.deadline;
                break;
            case Wait::Kind::Condition:
                ready = !e.wait.condition || e.wait.condition();
                break;
            case Wait::Kind::Child:
                // A parent has a lower id than its child and is checked first: if child 4 ends in
                // this loop in frame 10, parent 3 goes on in frame 11.
                ready = !isRunning(e.wait.child);
                break;
        }
        if (ready) resume(id);
    }
}

void RoutineScheduler::resumeEndOfFrame(int frame) {
    frame_ = frame;
    // Taken before any resume, so a routine that awaits the end of the frame again waits for the
    // next one.
    std::vector<RoutineId> ids;
    for (auto& [id, e] : entries_)
        if (e.wait.kind == Wait::Kind::EndOfFrame) ids.push_back(id);
    for (RoutineId id : ids) {
        auto it = entries_.find(id);
        if (it != entries_.end() && !it->second.cancelled &&
            it->second.wait.kind == Wait::Kind::EndOfFrame)
            resume(id);
    }
}

}  // namespace engine
