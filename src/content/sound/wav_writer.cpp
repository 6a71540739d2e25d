/*
 * Encodes a clip as a WAV image in memory and can save that image to disk. EncodeWav checks the
 * clip first, then appends a 44-byte header and the samples, low byte first. An empty image means
 * a rejected clip, so WriteWav can stop before it opens, and thereby truncates, the target file.
 */
#include "content/sound/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace hh::sound {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

int16_t ToPcm(float s) {
  // NaN would pass through clamp and has no integer value to round to; infinities become silence
  // too, not full scale.
  if (!std::isfinite(s)) return 0;
  return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

bool Writable(const AudioClip& clip) {
  if (clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0) return false;
  if (clip.samples.size() % size_t(clip.channels) != 0) return false;
  // The RIFF size field is 32 bits.
  return clip.samples.size() * 2 + 36 <= std::numeric_limits<uint32_t>::max();
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  std::vector<uint8_t> out;
  if (!Writable(clip)) return out;
  const uint32_t channels = uint32_t(clip.channels);
  const uint32_t rate = uint32_t(clip.sampleRate);
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Leaves out the first 8 bytes, the tag and this field: 100 mono samples make 200 data bytes, a
  // value of 236 and a file of 244.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // PCM format chunk size
  Put16(out, 1);   // PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);  // byte rate
  Put16(out, channels * 2);         // block align
  Put16(out, 16);                   // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : clip.samples) Put16(out, uint16_t(ToPcm(s)));
  return out;
}

bool WriteWav(const AudioClip& clip, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes buffered bytes, so the check below also catches an error in that last write.
  file.close();
  return !file.fail();
}

}  // namespace hh::sound
