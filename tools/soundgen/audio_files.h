// Writers for the two sound formats the game loads: 16-bit PCM WAV and Ogg Vorbis.
#pragma once
#include "synth.h"

#include <string>

// Channels are interleaved when stereo. Both return false on a write error.
bool write_wav(const std::string &path, const Buf &interleaved, int channels);
bool write_ogg(const std::string &path, const Buf &interleaved, int channels, float quality, int serial);
