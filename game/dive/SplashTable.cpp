/*
 * Chooses a splash's growth and sounds. A Bomb goes by the pose weight alone, a Plain trick by the
 * grade alone, and a Candle has one fixed row.
 */
#include "game/dive/SplashTable.h"

namespace game {

SplashRow splashRow(SplashKind kind, float w, int g) {
    const SplashSound big{&AudioController::waterSplash1, 0.3f, 4.0f};
    const SplashSound soft{&AudioController::waterSplash2, 0.3f, 2.0f};
    switch (kind) {
        case SplashKind::Bomb: {
            const SplashSound boom{&AudioController::bombSplash2, 0.4f, 2.0f};
            // Weight 0.8 grows the splash by 1, 0.5 by 0.5, and 0.2 gives the soft sound without
            // growth.
            if (w > 0.75f) return {1.0f, {big, boom}};
            if (w > 0.3f && w < 0.75f) return {0.5f, {big, boom}};
            return {std::nullopt, {soft}};
        }
        case SplashKind::Candle:
            return {-0.75f, {soft}};
        case SplashKind::Plain:
            break;
    }
    // Grade 2 gives growth 0.5 and two sounds, 5 gives 0.25, 7 none, and 8 gives -0.5.
    if (g <= 2) return {0.5f, {big, {&AudioController::bombSplash1, 0.4f, 2.0f}}};
    if (g <= 6) return {0.25f, {soft}};
    if (g == 7) return {std::nullopt, {soft}};
    return {-0.5f, {soft}};
}

}  // namespace game
