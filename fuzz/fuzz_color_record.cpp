// Feeds arbitrary text to the colour-record decoder as if it were a stored preference.
// Checks: no crash or sanitizer report; accepted Base64 is canonical (re-encodes to the same text);
// an accepted record re-encodes to the same stored text; both byte-order paths read the same floats.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "shell/player_prefs_x.h"

namespace {

using hh::PlayerPrefsX;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  auto bits = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), bits);
}

void CheckBase64(std::string_view text) {
  std::vector<uint8_t> bytes;
  if (hh::DecodeBase64(text, bytes)) Require(hh::EncodeBase64(bytes) == text);
}

void CheckRecord(hh::PrefsStore& store, hh::Log& log, const std::string& text) {
  constexpr std::string_view kKey = "VehicleWheelsColor0";
  store.SetString(kKey, text);
  PlayerPrefsX little(store, log, PlayerPrefsX::Options{.machineOrder = PlayerPrefsX::Endianness::Little});
  PlayerPrefsX big(store, log, PlayerPrefsX::Options{.machineOrder = PlayerPrefsX::Endianness::Big});
  const std::vector<float> floats = little.GetFloatArray(kKey);
  Require(SameBits(floats, big.GetFloatArray(kKey)));
  const hh::Color colour = little.GetColor(kKey);
  if (floats.size() < 4) Require(colour.r == 0 && colour.g == 0 && colour.b == 0 && colour.a == 0);
  if (floats.empty()) return;
  Require(little.SetFloatArray("copy", floats));
  Require(store.GetString("copy") == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hh::Log log;
  log.SetEcho(false);  // rejections are expected; keep the output readable
  const std::unique_ptr<hh::PrefsStore> store = hh::PrefsStore::Open(":memory:", log);
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckBase64(text);
  CheckRecord(*store, log, text);
  return 0;
}
