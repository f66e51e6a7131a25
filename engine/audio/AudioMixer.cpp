/*
 * Keeps one decibel value per group, in a map whose keys are fixed by the constructor, and turns
 * it into a linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void unknown(const std::string& name) {
    throw std::invalid_argument("audio mixer has no parameter \"" + name +
                                "\" (it has \"Sounds\" and \"Music\")");
}
}  // namespace

AudioMixer::AudioMixer() : decibels_{{"Sounds", 0.0f}, {"Music", 0.0f}} {}

void AudioMixer::setFloat(const std::string& name, float decibels) {
    auto it = decibels_.find(name);
    if (it == decibels_.end()) unknown(name);
    it->second = decibels;
}

float AudioMixer::getFloat(const std::string& name) const {
    auto it = decibels_.find(name);
    if (it == decibels_.end()) unknown(name);
    return it->second;
}

float AudioMixer::groupGain(const std::string& group) const {
    if (group.empty()) return 1.0f;
    return gainOf(getFloat(group));
}

float AudioMixer::gainOf(float decibels) {
    // The negated test also sends NaN to 0. Above the limit, -20 dB gives 10^-1 = 0.1, and
    // positive values amplify: 20 dB gives 10.
    if (!(decibels > silentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
