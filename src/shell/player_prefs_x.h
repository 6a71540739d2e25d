#pragma once
// Arrays kept in one string preference: a kind byte, then 4 little-endian bytes per float, all as
// Base64 (standard alphabet, padded). Colours are a float array of red, green, blue, alpha.
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hh {

class Log;
class PrefsStore;

class PlayerPrefsX {
 public:
  // Kind byte at the start of a record.
  enum class ArrayType : uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7
  };
  // Byte order of the machine the floats come from; records are little-endian whatever it is.
  enum class Endianness { Little, Big };
  static constexpr Endianness kMachineOrder =
      std::endian::native == std::endian::big ? Endianness::Big : Endianness::Little;

  struct Options {
    Endianness machineOrder = kMachineOrder;  // tests force Big to run the swapping path
  };

  PlayerPrefsX(PrefsStore& store, Log& log);
  PlayerPrefsX(PrefsStore& store, Log& log, Options options);

  bool SetColor(std::string_view key, Color colour);
  // Transparent black (0, 0, 0, 0) when fewer than four floats come back.
  Color GetColor(std::string_view key);
  bool SetFloatArray(std::string_view key, std::span<const float> floats);
  // Empty when the key is absent or its record is rejected (rejections are logged).
  std::vector<float> GetFloatArray(std::string_view key);

 private:
  void FloatToBytes(float value, uint8_t* out);
  float BytesToFloat(const uint8_t* in);
  void ToMachineBuffer(float value);
  float FromMachineBuffer() const;

  PrefsStore& store_;
  Log& log_;
  Options options_;
  std::array<uint8_t, 4> byteBlock_{};  // conversion buffer, in the machine's byte order
};

// Readers treat a colour read back as transparent black as "no colour stored".
bool IsNoColourStored(Color colour);

// Base64 with the standard alphabet and '=' padding. Decode accepts only canonical text (length a
// multiple of 4, padding at the end only, unused bits zero); anything else gives false.
std::string EncodeBase64(std::span<const uint8_t> bytes);
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out);

}  // namespace hh
