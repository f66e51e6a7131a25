#include "app/runtime/FrontEnd.h"

#include "app/runtime/ScriptPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/runtime/FrameTimes.h"
#include "app/runtime/Runtime.h"
#include "app/runtime/Window.h"
#include "engine/platform/WindowServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowInput.h"

namespace diver {

namespace {

constexpr glm::ivec2 defaultWindow{540, 960};
constexpr const char* savedTitle = "Diver";
constexpr const char* unsavedTitle = "Diver - progress not saved";
// A frame that took longer (a stall, a debugger) counts as this long, so the dive does not jump.
constexpr float maxFrameTime = 0.1f;

// The game's logic counts frames at its target rate, so the loop never runs faster than that,
// even on a display that refreshes faster.
class FramePacer {
  public:
    void wait(int targetFrameRate) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto period = static_cast<Uint64>(static_cast<double>(freq_) / targetFrameRate);
        next_ = next_ == 0 || now > next_ + period ? now : next_ + period;
        if (now < next_) SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / freq_));
    }

  private:
    Uint64 freq_ = SDL_GetPerformanceFrequency();
    Uint64 next_ = 0;
};

}  // namespace

int runWindow(const CommandLine& cl, std::ostream& err) {
    const RuntimeOptions opts = runtimeOptions(cl, false);
    InputScript script;
    if (!parseScript(cl, script, err)) return 2;
    try {
        std::string scene;
        auto started = startRuntime(cl, opts, scene, err);
        if (!started) return 2;
        Runtime& rt = *started;
        Window window(savedTitle, defaultWindow);
        bool showsUnsaved = false;
        engine::WindowServices services(opts.dataDir);
        engine::Renderer renderer(opts.dataDir);
        // Before the first frame, so the sprites made ahead later keep within their frames.
        renderer.warmUpDriver();
        engine::WindowInput input;
        engine::Engine& e = rt.engine();
        // The sprites of the scene and of each panel the warm-up reads are made ahead of their
        // first draw.
        rt.warmup().onRead([&renderer](engine::Object& o) { renderer.prepare(o); });
        rt.loadScene(scene);

        // A script plays in the window as headless, each event before its frame.
        ScriptFeed feed(rt);
        int frame = 0;
        FramePacer pacer;
        FrameTimes times;
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        float dt = 1.0f / 60.0f;
        for (bool open = true; open;) {
            const Uint64 begun = SDL_GetPerformanceCounter();
            const glm::ivec2 drawable = window.drawableSize();
            input.setSizes(window.size(), drawable);
            e.input().setScreenSize(input.frame().size);
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) open = input.handle(ev, e) && open;
            if (!open) break;
            if (e.time().sleepTimeout == engine::Time::neverSleep)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
            ++frame;
            for (auto& scripted : script.eventsAt(frame)) feed.apply(scripted);
            rt.step(dt);
            // The title bar is the one place that shows outside the game's own screens.
            if (const bool lost = rt.prefs().unsavedFrames() > 0; lost != showsUnsaved) {
                showsUnsaved = lost;
                window.setTitle(lost ? unsavedTitle : savedTitle);
            }
            renderer.renderFramed(e, drawable);
            window.swap();
            // The frame's own time, from its start to its picture, without the pacing wait.
            if (!cl.frameTimes.empty())
                times.add(static_cast<double>(SDL_GetPerformanceCounter() - begun) / ticks);
            // Vsync alone paces a display that refreshes at about the target rate; pacing on
            // top of it would miss every other refresh.
            const int target = e.time().targetFrameRate > 0 ? e.time().targetFrameRate : 60;
            if (!window.vsync() || window.refreshRate() > target + target / 5) pacer.wait(target);
            const Uint64 now = SDL_GetPerformanceCounter();
            dt =
                std::min(static_cast<float>(static_cast<double>(now - last) / ticks), maxFrameTime);
            last = now;
            if (cl.frames && frame >= *cl.frames) break;
        }
        rt.prefs().commit();
        if (!cl.frameTimes.empty()) {
            std::string problem;
            if (!times.write(cl.frameTimes, problem)) err << "diver: " << problem << "\n";
            std::cout << times.summary() << "\n";
        }
        if (rt.prefs().unsavedFrames() > 0) {
            err << rt.prefs().unsavedReport() << "\n";
            return 1;
        }
    } catch (const std::exception& ex) {
        err << "diver: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace diver
