/*
 * Spreads the building of a scene's deferred panels over frames. A change of the first root
 * restarts the work; the next call gathers the outermost deferred objects, and from then on a call
 * builds at most one.
 */
#include "app/runtime/PanelWarmup.h"

namespace diver {

namespace {

void collectDeferred(engine::Object& o, std::vector<engine::Handle<engine::Object>>& out) {
    if (o.deferredBuild()) {
        out.emplace_back(&o);
        return;
    }
    for (auto& ch : o.children()) collectDeferred(*ch, out);
}

}  // namespace

void PanelWarmup::afterFrame(engine::Engine& engine) {
    const auto& roots = engine.activeScene().roots();
    engine::Object* first = roots.empty() ? nullptr : roots.front().get();
    if (!sceneRoot_ || sceneRoot_.get() != first) {
        sceneRoot_ = first;
        collected_ = false;
        waiting_.clear();
        return;
    }
    if (!collected_) {
        collected_ = true;
        for (auto& r : roots) {
            collectDeferred(*r, waiting_);
            if (read_) read_(*r);
        }
    }
    while (!waiting_.empty()) {
        // A panel may be gone or already built by its turn; such entries are dropped without using
        // up the frame.
        engine::Handle<engine::Object> next = waiting_.front();
        waiting_.erase(waiting_.begin());
        if (next && next->deferredBuild()) {
            next->ensureBuilt();
            if (read_) read_(*next);
            return;
        }
    }
}

}  // namespace diver
