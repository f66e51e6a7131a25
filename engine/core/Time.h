#pragma once

namespace engine {

// Frame time: scaled time stops at time scale 0, unscaled time does not.
struct Time {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    int frameCount = 0;
    int targetFrameRate = -1;
    // Seconds of idle before the screen may sleep; -1 keeps it awake, -2 uses the system setting.
    int sleepTimeout = -2;
    bool multiTouchEnabled = true;
    float fixedDeltaTime = 1.0f / 120.0f;

    static constexpr int neverSleep = -1;
    static constexpr int systemSetting = -2;

    void advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDt;
        ++frameCount;
    }
};

}  // namespace engine
