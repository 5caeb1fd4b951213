// Decoding of the game's sound files for the checks: 16-bit PCM WAV by hand, Ogg Vorbis through libvorbisfile.
#include "sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
// Little-endian; the top byte is widened before the shift, since 0x80 << 24 would overflow int.
uint32_t u32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t u16(const unsigned char *p) { return (uint16_t)(p[0] | p[1] << 8); }
}  // namespace

DecodedSound decode_wav(const std::string &path) {
  DecodedSound d;
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return d;
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(f);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) return d;
  bool have_fmt = false;
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const unsigned char *c = bytes.data() + pos;
    size_t size = u32(c + 4);
    // A chunk claiming more bytes than remain fails the whole file, as ok is still false.
    if (pos + 8 + size > bytes.size()) return d;
    // The 16-byte minimum covers the fields read below, up to c + 23.
    if (!std::memcmp(c, "fmt ", 4) && size >= 16) {
      if (u16(c + 8) != 1 || u16(c + 22) != 16) return d;  // only 16-bit PCM
      d.channels = u16(c + 10);
      d.rate = (int)u32(c + 12);
      have_fmt = true;
    } else if (!std::memcmp(c, "data", 4) && have_fmt) {
      // The cast restores the sign: bytes 00 80 give 0x8000, then -32768, then -1.0. An odd last
      // byte is dropped.
      for (size_t i = 0; i + 1 < size; i += 2) d.samples.push_back((int16_t)u16(c + 8 + i) / 32768.0f);
      d.ok = d.channels > 0;
      return d;
    }
    // Chunks are padded to even length: a 5-byte one advances 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  return d;
}

DecodedSound decode_ogg(const std::string &path) {
  DecodedSound d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  vorbis_info *vi = ov_info(&vf, -1);
  d.rate = (int)vi->rate;
  d.channels = vi->channels;
  int section = 0;
  for (;;) {
    float **pcm = nullptr;
    // n counts frames, and pcm holds one array per channel, so the loop below interleaves them.
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    // Damaged data or a gap: samples decoded so far stay in d, but ok remains false.
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    for (long i = 0; i < n; i++)
      for (int c = 0; c < d.channels; c++) d.samples.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  d.ok = d.channels > 0;
  return d;
}
