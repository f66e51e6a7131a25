#pragma once

#include <map>
#include <string>

namespace engine {

// The game's mixer: one exposed volume in decibels per output group, "Sounds" and "Music".
// 0 dB is full volume; -80 dB and below is silence.
class AudioMixer {
  public:
    AudioMixer();

    // Unknown names throw std::invalid_argument naming the parameter.
    void setFloat(const std::string& name, float decibels);
    float getFloat(const std::string& name) const;
    bool hasParameter(const std::string& name) const { return decibels_.count(name) != 0; }

    // The linear gain of a group; a source without a group ("") plays at full gain.
    float groupGain(const std::string& group) const;

    static constexpr float silentDecibels = -80.0f;
    // 10^(dB/20), with -80 dB and below giving exactly 0.
    static float gainOf(float decibels);

  private:
    std::map<std::string, float> decibels_;
};

}  // namespace engine
