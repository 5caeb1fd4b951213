// Loudness and spectrum measures the sounds are judged by: the generator prints them, the sound test checks
// them.
#pragma once
#include <vector>

// Samples are interleaved floats at 44.1 kHz, full scale = 1; levels in dB relative to full scale.
struct Sound {
  const std::vector<float> &samples;
  int channels;
};

float rms_db(Sound s);
// Loudness of a sound: the RMS of its loudest window (50 ms by default), all channels together.
float loudest_window_db(Sound s, float window_s = 0.05f);
// Start of that loudest window, in seconds.
float loudest_window_at(Sound s, float window_s = 0.05f);
// Fourth-order Butterworth high-pass (two biquads), a stand-in for a laptop's small speakers; mono in, mono
// out.
std::vector<float> highpass4(const std::vector<float> &mono, float cutoff_hz);
// Share of a mono sound's energy between lo_hz and hi_hz.
float band_share(const std::vector<float> &mono, float lo_hz, float hi_hz);
// Seconds from the start until the 10 ms RMS level stays more than drop_db below its loudest.
float ring_time(const std::vector<float> &mono, float drop_db);
// Largest |sample| of copies x mono effect + the stereo music, the effect started at every step through the
// loop; also the share of start points at which that sum passes full scale.
struct MixPeak {
  float worst, clipping_share;
};
MixPeak effect_over_music(const std::vector<float> &effect, int copies,
                          const std::vector<float> &music_stereo, float step_s);
// EBU R128's integrated loudness in LUFS (BS.1770's K-weighting, 400 ms blocks, both gates) of a 44.1 kHz
// sound; a loop is measured round its seam, as it is heard.
float integrated_lufs(Sound s, bool looped = false);
