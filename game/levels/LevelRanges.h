#pragma once

#include "engine/scene/NumberRange.h"

namespace game {

// How far the numbers of a level go, in metres and degrees, in the level files and in the tables
// they are written from: a board a person climbs, a pool a dive can end in, and obstacles and
// scenery about them, none so far or large that the dive's arithmetic runs away.
namespace levelRange {
// Below 1 m the stand is in the water; above 100 m the fall outlasts any trick.
constexpr engine::NumberRange boardHeight{1, 100};
// A shorter board brings its stand within reach of the dive.
constexpr engine::NumberRange boardLength{4, 20};
constexpr engine::NumberRange poolCentre{-100, 100};
constexpr engine::NumberRange poolSize{1, 100};
constexpr engine::NumberRange poolDepth{1, 50};
constexpr engine::NumberRange statLevel{1, 12, true};
// Where an obstacle, a piece of scenery or the camera stands, and how large a piece is.
constexpr engine::NumberRange place{-1000, 1000};
constexpr engine::NumberRange size{0.001, 1000};
constexpr engine::NumberRange turn{-360, 360};
// The rings' scale, the cones' spacing, and the lanterns of a row.
constexpr engine::NumberRange ringScale{0.1, 10};
constexpr engine::NumberRange spacing{0.05, 10};
constexpr engine::NumberRange lanternCount{1, 50, true};
constexpr engine::NumberRange colorByte{0, 255, true};
}  // namespace levelRange

}  // namespace game
