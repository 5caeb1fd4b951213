// One level for all sound, and a look-ahead limiter.
#include "platform/sound_output.h"

#include <algorithm>
#include <cmath>

void sound_output_start(SoundOutput& out, int rate, int channels, float level) {
  out.channels = std::max(1, channels);
  out.window = std::max(2, static_cast<int>(std::lround(rate * OUTPUT_LOOKAHEAD_S)));
  out.level_step = 1.0f / std::max(1.0f, rate * OUTPUT_LEVEL_RAMP_S);
  out.release = std::exp(-1.0f / (rate * OUTPUT_RELEASE_S));
  out.level = std::clamp(level, 0.0f, 1.0f);
  out.level_wanted = out.level;
  out.at = out.need_at = 0;
  out.delayed.assign(static_cast<size_t>(out.window) * out.channels, 0.0f);
  out.needed.assign(out.window + 1, 1.0f);
  out.gains.assign(out.window, 1.0f);
  out.needed_below = out.gains_below = 0;
  out.reduction = 0;
}

void sound_output_set_level(SoundOutput& out, float level) {
  out.level_wanted = std::clamp(level, 0.0f, 1.0f);
}

static float ring_min(const std::vector<float>& v) {
  return *std::min_element(v.begin(), v.end());
}

static float ring_mean(const std::vector<float>& v) {
  double sum = 0;
  for (float x : v) sum += x;
  return static_cast<float>(sum / v.size());
}

void sound_output_process(SoundOutput& out, float* samples, int frames) {
  const float wanted = out.level_wanted;
  const int ch = out.channels;
  for (int f = 0; f < frames; f++) {
    if (out.level < wanted) out.level = std::min(wanted, out.level + out.level_step);
    if (out.level > wanted) out.level = std::max(wanted, out.level - out.level_step);
    float* frame = samples + static_cast<size_t>(f) * ch;
    float peak = 0;
    for (int c = 0; c < ch; c++) {
      frame[c] *= out.level;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    const float need = peak > OUTPUT_CEILING ? OUTPUT_CEILING / peak : 1.0f;
    out.needed_below += (need < 1.0f) - (out.needed[out.need_at] < 1.0f);
    out.needed[out.need_at] = need;
    out.need_at = (out.need_at + 1) % static_cast<int>(out.needed.size());
    // Held: the least gain any frame from the one leaving now to the newest needs; after them the
    // gain recovers slowly. Averaged over the window, it is down in full when the peak leaves.
    const float hold = out.needed_below ? ring_min(out.needed) : 1.0f;
    // The reduction, not the gain, decays: near 1 a float gain stops short of it.
    float reduction = out.reduction * out.release;
    if (reduction < 1e-4f) reduction = 0;  // 0.001 dB: back to passing samples unchanged
    out.reduction = reduction = std::max(reduction, 1.0f - hold);
    const float gain = 1.0f - reduction;
    out.gains_below += (gain < 1.0f) - (out.gains[out.at] < 1.0f);
    out.gains[out.at] = gain;
    const float smooth = out.gains_below ? ring_mean(out.gains) : 1.0f;
    // Out goes the frame that came in a window ago; the new one takes its place.
    float* late = out.delayed.data() + static_cast<size_t>(out.at) * ch;
    for (int c = 0; c < ch; c++) {
      const float x = late[c];
      late[c] = frame[c];
      frame[c] = std::clamp(x * smooth, -OUTPUT_CEILING, OUTPUT_CEILING);
    }
    out.at = (out.at + 1) % out.window;
  }
}
