#pragma once
// PCM sound: mono or stereo float samples in -1..1, interleaved.
#include <string>
#include <vector>

namespace hh {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  bool loopable = false;  // made to loop without a click at the seam
  std::vector<float> samples;
  float length() const {
    if (samples.empty() || sampleRate <= 0 || channels <= 0) return 0.0f;
    return float(samples.size()) / float(sampleRate * channels);
  }
};

}  // namespace hh
