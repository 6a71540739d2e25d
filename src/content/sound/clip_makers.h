/*
 * Each function builds a new buffer from its seed and returns samples alone, so the sample rate
 * and channel count must be known to the caller.
 */
#pragma once
// The synthesis recipe of each clip, as samples (interleaved when stereo). Used by sound_bank.cpp.
#include <cstdint>
#include <vector>

namespace hh::sound::clips {

// The two engine loops share one synthesis and last exactly one second each.
std::vector<float> EngineIdle(uint64_t seed);
std::vector<float> EngineLoad(uint64_t seed);
std::vector<float> AirHorn(uint64_t seed);
std::vector<float> UiClick(uint64_t seed);
std::vector<float> Spray(uint64_t seed);
std::vector<float> Purchase(uint64_t seed);
std::vector<float> Refusal(uint64_t seed);
std::vector<float> Fitting(uint64_t seed);
std::vector<float> Sliding(uint64_t seed);
std::vector<float> CountingTick(uint64_t seed);
// Two samples per frame, so the vector is twice as long as the frame count.
std::vector<float> Rain(uint64_t seed);  // stereo
std::vector<float> Forest(uint64_t seed);
std::vector<float> MenuMusic(uint64_t seed);
std::vector<float> TurnSignal(uint64_t seed);
std::vector<float> BrakeHiss(uint64_t seed);
std::vector<float> GearClunk(uint64_t seed);
std::vector<float> ImpactThud(uint64_t seed);
std::vector<float> ReverseBeeper(uint64_t seed);

}  // namespace hh::sound::clips
