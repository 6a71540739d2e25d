/*
 * Checks the WAV encoder field by field, then checks that the file writer stores the same bytes.
 * The helpers read little-endian values at fixed offsets, relying on a 44-byte header followed
 * directly by 16-bit samples. They do no bounds checks, so the buffer must be long enough before
 * they are used.
 */
#include "content/sound/wav_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

namespace hh::sound {
namespace {

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  // Each byte is widened before the shift, so a high top byte can't run into the sign bit of int.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}
// The index counts samples across channels: index 3 is at byte 44 + 6 = 50, the second channel of
// the second stereo frame.
int16_t Sample(const std::vector<uint8_t>& b, size_t index) {
  return int16_t(Read16(b, 44 + 2 * index));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}

AudioClip StereoClip() {
  AudioClip clip;
  clip.name = "probe";
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
  return clip;
}

TEST(EncodeWav, HeaderFieldsDescribe16BitPcm) {
  const std::vector<uint8_t> b = EncodeWav(StereoClip());
  ASSERT_EQ(b.size(), 44u + 6u * 2u);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 56 - 8 = 48.
  EXPECT_EQ(Read32(b, 4), b.size() - 8);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(Read32(b, 16), 16u);
  EXPECT_EQ(Read16(b, 20), 1u);          // PCM
  EXPECT_EQ(Read16(b, 22), 2u);          // channels
  EXPECT_EQ(Read32(b, 24), 22050u);      // sample rate
  EXPECT_EQ(Read32(b, 28), 22050u * 4);  // byte rate
  EXPECT_EQ(Read16(b, 32), 4u);          // block align
  EXPECT_EQ(Read16(b, 34), 16u);         // bits
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(Read32(b, 40), 12u);
}

TEST(EncodeWav, SamplesAreScaledRoundedAndClipped) {
  const std::vector<uint8_t> b = EncodeWav(StereoClip());
  EXPECT_EQ(Sample(b, 0), 0);
  EXPECT_EQ(Sample(b, 1), 32767);
  // The scale is 32767 both ways, so full scale is symmetric and -32768 is not used, even for the
  // clipped -3.0 below.
  EXPECT_EQ(Sample(b, 2), -32767);
  // 0.5 * 32767 = 16383.5, which rounds up; truncating would give 16383.
  EXPECT_EQ(Sample(b, 3), 16384);
  EXPECT_EQ(Sample(b, 4), 32767);
  EXPECT_EQ(Sample(b, 5), -32767);
}

TEST(EncodeWav, NonFiniteSamplesBecomeSilence) {
  AudioClip clip;
  clip.samples = {std::numeric_limits<float>::quiet_NaN(), 0.25f};
  const std::vector<uint8_t> b = EncodeWav(clip);
  ASSERT_EQ(b.size(), 48u);
  EXPECT_EQ(Sample(b, 0), 0);
  EXPECT_EQ(Sample(b, 1), 8192);
}

TEST(EncodeWav, RefusesClipsItCannotDescribe) {
  AudioClip noChannels = StereoClip();
  noChannels.channels = 0;
  AudioClip ragged = StereoClip();
  // The five samples left can't form whole stereo frames.
  ragged.samples.pop_back();
  AudioClip badRate = StereoClip();
  badRate.sampleRate = 0;
  EXPECT_TRUE(EncodeWav(noChannels).empty());
  EXPECT_TRUE(EncodeWav(ragged).empty());
  EXPECT_TRUE(EncodeWav(badRate).empty());
  EXPECT_FALSE(WriteWav(ragged, (std::filesystem::path(::testing::TempDir()) / "ragged.wav").string()));
}

TEST(EncodeWav, EmptyClipIsAValidEmptyFile) {
  const std::vector<uint8_t> b = EncodeWav(AudioClip{});
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(Read32(b, 40), 0u);
  // A default clip is mono at 44100 Hz, so the header is complete even with no samples.
  EXPECT_EQ(Read16(b, 22), 1u);
  EXPECT_EQ(Read32(b, 24), 44100u);
}

TEST(WriteWav, WritesExactlyTheEncodedBytes) {
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "hh_sound_probe.wav").string();
  ASSERT_TRUE(WriteWav(StereoClip(), path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses stop this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, EncodeWav(StereoClip()));
  std::filesystem::remove(path);
}

TEST(WriteWav, ReportsAPathThatCannotBeWritten) {
  EXPECT_FALSE(WriteWav(StereoClip(), "/nonexistent-dir-for-hh-tests/out.wav"));
}

}  // namespace
}  // namespace hh::sound
