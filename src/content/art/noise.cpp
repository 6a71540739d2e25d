/*
 * Turns integers into repeatable pseudo-random values by mixing their bits, without tables or
 * global state. Hashes of lattice points feed the value noise, whose octaves add up to fractal
 * noise, while Rng steps its own state through the same mixer. Lattice lookups can come in any
 * order; an Rng result depends on how many draws came before it.
 */
#include "content/art/noise.h"

#include <cmath>

namespace hh::art {

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

uint32_t Hash(uint32_t seed, int x, int y) {
  return Hash(seed ^
              Hash(static_cast<uint32_t>(x) * 0x8da6b343u ^ Hash(static_cast<uint32_t>(y) * 0xd8163841u)));
}

float HashUnit(uint32_t seed, int x, int y) {
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(Hash(seed, x, y) >> 8) / 16777216.0f;
}

uint32_t Rng::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return Hash(state_);
}

float Rng::Unit() {
  return static_cast<float>(Next() >> 8) / 16777216.0f;
}

float Rng::Range(float lo, float hi) {
  return lo + (hi - lo) * Unit();
}

int Rng::Range(int lo, int hiExclusive) {
  // An empty or reversed range returns lo without using up a draw.
  if (hiExclusive <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiExclusive - lo));
}

float ValueNoise(uint32_t seed, float x, float y) {
  // Floor, unlike a cast, keeps the fraction positive below zero: x = -0.25 lies in cell -1 with
  // tx = 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // This curve has zero slope at 0 and 1, so neighbouring cells meet without a crease.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = HashUnit(seed, ix, iy), b = HashUnit(seed, ix + 1, iy);
  const float c = HashUnit(seed, ix, iy + 1), d = HashUnit(seed, ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(uint32_t seed, float x, float y, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0, freq = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(seed + static_cast<uint32_t>(i) * 101u, x * freq, y * freq) * amp;
    norm += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  // Dividing by the summed weights (0.875 for three octaves) keeps the range independent of the
  // octave count; no octaves gives 0.
  return norm > 0 ? sum / norm : 0;
}

}  // namespace hh::art
