// The real output path through OpenAL Soft's "wave" driver, which writes the mixed sound to a file.
// OpenAL picks its driver once per process, so the device runs in a child process of its own. The
// driver mixes in real time: the child waits (bounded) for the file to grow; nothing is timed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/openal_support.h"
#include "platform/audio/openal/openal_backend.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr uintmax_t kFrameBytes = 4;  // stereo 16-bit

uintmax_t FileSize(const fs::path& p) {
  std::error_code ec;
  const uintmax_t n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

bool WaitForSize(const fs::path& p, uintmax_t bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (FileSize(p) < bytes) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Wave {
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

// The 16-bit samples of a RIFF/WAVE file; an unfinished data size reads to the end of the file.
Wave ReadWave(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wave w;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    size_t size = Le(b, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      w.channels = int(Le(b, body + 2, 2));
      w.bits = int(Le(b, body + 14, 2));
    } else if (id == "data") {
      if (size == 0 || body + size > b.size()) size = b.size() - body;
      for (size_t i = body; i + 1 < body + size; i += 2) w.samples.push_back(int16_t(Le(b, i, 2)));
      return w;
    }
    at = body + size + (size & 1);
  }
  return w;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
  return peak;
}

[[noreturn]] void Finish(bool ok, const std::string& why) {
  std::fprintf(stderr, "%s\n", ok ? "wave output ok" : why.c_str());
  std::exit(ok ? 0 : 1);
}

void PlayIntoWaveFile(const fs::path& dir) {
  const fs::path conf = dir / "alsoft.conf";
  const fs::path wav = dir / "out.wav";
  std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\nfrequency=" << kRate
                      << "\ndither=false\n[wave]\nfile=" << wav.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  Log log;
  log.SetEcho(false);
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(log);
  if (!backend) Finish(false, "the wave driver did not open");
  const VoiceId v = backend->CreateVoice(test::SineClip(1.0f));
  backend->SetLoop(v, true);
  backend->Play(v, 0);
  const uintmax_t tenth = kRate / 10 * kFrameBytes;
  if (!WaitForSize(wav, 3 * tenth)) Finish(false, "no sound reached the file while playing");
  backend->Stop(v);
  const uintmax_t atStop = FileSize(wav);
  if (!WaitForSize(wav, atStop + 3 * tenth)) Finish(false, "the file stopped growing after the stop");
  backend.reset();  // closing the device finishes the file

  const Wave w = ReadWave(wav);
  if (w.channels != 2 || w.bits != 16) Finish(false, "unexpected wave format");
  const size_t stopSample = size_t(atStop / 2);
  const size_t tail = size_t(kRate / 10) * 2;
  if (w.samples.size() < stopSample + tail) Finish(false, "the file is shorter than what was written");
  const int playing = Peak(w.samples, 0, stopSample);
  const int after = Peak(w.samples, w.samples.size() - tail, w.samples.size());
  if (playing < 4000) Finish(false, "the playing voice was silent (peak " + std::to_string(playing) + ")");
  if (after > 2) Finish(false, "sound went on after the stop (peak " + std::to_string(after) + ")");
  Finish(true, "");
}

TEST(OpenAlWaveDriver, APlayingVoiceReachesTheFileAndStopSilencesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: OpenAL reads its drivers once
  const fs::path dir = fs::temp_directory_path() / ("hh_openal_wave_" + std::to_string(getpid()));
  fs::create_directories(dir);
  EXPECT_EXIT(PlayIntoWaveFile(dir), ::testing::ExitedWithCode(0), "wave output ok");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hh
