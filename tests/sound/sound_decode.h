// Decoding of the game's sound files for the checks: 16-bit PCM WAV by hand, Ogg Vorbis through libvorbisfile.
#pragma once
#include <string>
#include <vector>

struct DecodedSound {
  bool ok = false;
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, full scale = 1
  long frames() const { return channels ? (long)samples.size() / channels : 0; }
};

DecodedSound decode_wav(const std::string &path);
DecodedSound decode_ogg(const std::string &path);
