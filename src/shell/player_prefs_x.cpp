/*
 * Stores float arrays, and colours as four-float arrays, in string preferences. Writing goes from
 * floats to record bytes to Base64 text, which is read back from the store to decide the result;
 * reading runs the same steps in reverse and gives an empty array on rejection. Each float passes
 * through the member byteBlock_, so one conversion must finish before the next starts on the same
 * object.
 */
#include "shell/player_prefs_x.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace hh {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return kNotBase64;
}

// Looks at the second-last character once the last is '=', so the text must then hold at least
// two; DecodeBase64 ensures this by checking for a multiple of 4 first.
size_t PaddingOf(std::string_view text) {
  if (text.empty() || text.back() != '=') return 0;
  return text[text.size() - 2] == '=' ? 2 : 1;
}

// The names are indexed by the enum's value, so their order must match ArrayType.
std::string_view ArrayTypeName(PlayerPrefsX::ArrayType type) {
  static constexpr std::string_view kNames[] = {"Float",   "Int32",   "Bool",       "String",
                                                "Vector2", "Vector3", "Quaternion", "Color"};
  return kNames[size_t(type)];
}

constexpr size_t kKindSize = 1;
constexpr size_t kFloatSize = 4;
constexpr size_t kColourFloats = 4;

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups of three: the 17 bytes of a colour record give 19 / 3 = 6 groups, or
  // 24 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t block = uint32_t(bytes[i]) << 16;
    if (n > 1) block |= uint32_t(bytes[i + 1]) << 8;
    if (n > 2) block |= bytes[i + 2];
    // n bytes fill n + 1 symbols and '=' takes the other places: the single byte 0 becomes "AA==".
    // Missing bytes stay zero in the block, which leaves the spare bits zero as DecodeBase64
    // demands.
    for (size_t s = 0; s < 4; ++s) out.push_back(s <= n ? kAlphabet[(block >> (18 - 6 * s)) & 63] : '=');
  }
  return out;
}

bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  const size_t padding = PaddingOf(text);
  const size_t symbols = text.size() - padding;
  out.reserve(text.size() / 4 * 3);
  uint32_t block = 0;
  for (size_t i = 0; i < symbols; ++i) {
    const int sextet = SextetOf(text[i]);
    if (sextet == kNotBase64) return false;  // also catches '=' before the end
    block = (block << 6) | uint32_t(sextet);
    if (i % 4 == 3) {
      out.push_back(uint8_t(block >> 16));
      out.push_back(uint8_t(block >> 8));
      out.push_back(uint8_t(block));
      // Clearing the block here means that after the loop it holds only the symbols of an
      // unfinished group.
      block = 0;
    }
  }
  // A padded tail: 2 symbols carry 1 byte (4 spare bits), 3 symbols carry 2 bytes (2 spare bits).
  if (padding == 2) {
    // Two symbols make 12 bits: the byte is the upper 8, and the lower 4 must be zero so that each
    // byte sequence has just one accepted text.
    if (block & 0xF) return false;
    out.push_back(uint8_t(block >> 4));
  } else if (padding == 1) {
    // Three symbols make 18 bits: two bytes sit above the 2 spare bits.
    if (block & 0x3) return false;
    out.push_back(uint8_t(block >> 10));
    out.push_back(uint8_t(block >> 2));
  }
  return true;
}

bool IsNoColourStored(Color colour) {
  return colour.sqrMagnitude() < math::kZeroSqr;
}

PlayerPrefsX::PlayerPrefsX(PrefsStore& store, Log& log) : PlayerPrefsX(store, log, Options{}) {}

PlayerPrefsX::PlayerPrefsX(PrefsStore& store, Log& log, Options options)
    : store_(store), log_(log), options_(options) {}

bool PlayerPrefsX::SetColor(std::string_view key, Color colour) {
  const float floats[kColourFloats] = {colour.r, colour.g, colour.b, colour.a};
  return SetFloatArray(key, floats);
}

Color PlayerPrefsX::GetColor(std::string_view key) {
  const std::vector<float> floats = GetFloatArray(key);
  // Floats beyond the fourth are ignored, so a longer array still reads as a colour.
  if (floats.size() < kColourFloats) return Color::clear();
  return {floats[0], floats[1], floats[2], floats[3]};
}

bool PlayerPrefsX::SetFloatArray(std::string_view key, std::span<const float> floats) {
  // An empty array still gets its kind byte, so it reads back as empty without an error.
  std::vector<uint8_t> bytes(kKindSize + kFloatSize * floats.size());
  bytes[0] = uint8_t(ArrayType::Float);
  for (size_t i = 0; i < floats.size(); ++i) FloatToBytes(floats[i], &bytes[kKindSize + kFloatSize * i]);
  const std::string text = EncodeBase64(bytes);
  store_.SetString(key, text);
  return store_.GetString(key) == text;
}

std::vector<float> PlayerPrefsX::GetFloatArray(std::string_view key) {
  if (!store_.HasKey(key)) return {};
  // Empty text decodes successfully to no bytes, so emptiness is tested before the unsigned
  // subtraction and before bytes[0] is read. A 17-byte record passes with 16 / 4 = 4 floats; a
  // 16-byte one fails, as 15 is not a multiple of 4.
  std::vector<uint8_t> bytes;
  // Text that is not Base64 is as corrupt as a record of the wrong length.
  if (!DecodeBase64(store_.GetString(key), bytes) || bytes.empty() ||
      (bytes.size() - kKindSize) % kFloatSize != 0) {
    log_.Error("Corrupt preference file for " + std::string(key));
    return {};
  }
  if (bytes[0] != uint8_t(ArrayType::Float)) {
    log_.Error(std::string(key) + " is not a " + std::string(ArrayTypeName(ArrayType::Float)) + " array");
    return {};
  }
  std::vector<float> floats((bytes.size() - kKindSize) / kFloatSize);
  for (size_t i = 0; i < floats.size(); ++i) floats[i] = BytesToFloat(&bytes[kKindSize + kFloatSize * i]);
  return floats;
}

// The buffer holds the float as the machine lays it out; a big-endian machine's four bytes are
// reversed so the record is little-endian everywhere.
void PlayerPrefsX::FloatToBytes(float value, uint8_t* out) {
  ToMachineBuffer(value);
  // For 1.0f with Big forced on a little-endian processor, the buffer holds 3F 80 00 00 and this
  // turns it into 00 00 80 3F, the same record bytes as the Little path.
  if (options_.machineOrder == Endianness::Big) std::reverse(byteBlock_.begin(), byteBlock_.end());
  std::copy(byteBlock_.begin(), byteBlock_.end(), out);
}

float PlayerPrefsX::BytesToFloat(const uint8_t* in) {
  std::copy(in, in + kFloatSize, byteBlock_.begin());
  // Must come before FromMachineBuffer, which expects the buffer in the configured machine's
  // order.
  if (options_.machineOrder == Endianness::Big) std::reverse(byteBlock_.begin(), byteBlock_.end());
  return FromMachineBuffer();
}

// When the configured order is not this processor's (a test forcing the other path), the layout of
// that other machine is produced here, so everything above sees what such a machine would see.
void PlayerPrefsX::ToMachineBuffer(float value) {
  std::memcpy(byteBlock_.data(), &value, kFloatSize);
  if (options_.machineOrder != kMachineOrder) std::reverse(byteBlock_.begin(), byteBlock_.end());
}

float PlayerPrefsX::FromMachineBuffer() const {
  // Works on a copy, so byteBlock_ keeps the configured order and the method can stay const.
  std::array<uint8_t, 4> native = byteBlock_;
  if (options_.machineOrder != kMachineOrder) std::reverse(native.begin(), native.end());
  float value = 0;
  std::memcpy(&value, native.data(), kFloatSize);
  return value;
}

}  // namespace hh
