// The last stage of everything the game plays: one level for music and effects alike (--volume,
// F10), and a look-ahead limiter that keeps the sum under full scale. Below the limiter's ceiling and
// at full level it passes every sample unchanged, only later by the look-ahead.
#pragma once
#include <atomic>
#include <vector>

constexpr float OUTPUT_CEILING = 0.891f;  // -1 dBFS: no sample leaves louder
constexpr float OUTPUT_LOOKAHEAD_S = 0.0015f;
constexpr float OUTPUT_RELEASE_S = 0.1f;      // time constant of the gain's recovery after a peak
constexpr float OUTPUT_LEVEL_RAMP_S = 0.01f;  // a level change glides, so F10 does not click

struct SoundOutput {
  std::atomic<float> level_wanted{1.0f};  // set by the game's thread, read by the audio thread
  float level = 1.0f;
  int channels = 2;
  int window = 2;              // look-ahead in frames: the output is this many frames late
  float level_step = 1;        // per frame
  float release = 0;           // share of the remaining gain reduction kept per frame
  int at = 0;                  // position in delayed and gains
  int need_at = 0;             // position in needed
  std::vector<float> delayed;  // window frames of samples
  std::vector<float> needed;   // window + 1 frames: the gain each needs, 1 when below the ceiling
  std::vector<float> gains;    // window frames of held and released gain, averaged for the output
  int needed_below = 0;        // entries of needed under 1
  int gains_below = 0;         // entries of gains under 1
  float reduction = 0;         // 1 - the gain before averaging
};

// Sizes the stage for the device's rate and channels and fills it with silence, at this level.
void sound_output_start(SoundOutput& out, int rate, int channels, float level);
// The level, 0 (silent) to 1, that the next frames glide to.
void sound_output_set_level(SoundOutput& out, float level);
// Processes interleaved float samples in place.
void sound_output_process(SoundOutput& out, float* samples, int frames);
