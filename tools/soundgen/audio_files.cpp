// Writers for the two sound formats the game loads: 16-bit PCM WAV and Ogg Vorbis.
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Shifting the low byte out first makes the file little-endian, as RIFF requires, whatever the
// host's byte order: 0x01020304 is written as 04 03 02 01.
void put_u32(std::FILE *f, uint32_t v) {
  unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void put_u16(std::FILE *f, uint16_t v) {
  unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool write_wav(const std::string &path, const Buf &interleaved, int channels) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t data_bytes = (uint32_t)interleaved.size() * 2;
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, then come the samples.
  put_u32(f, 36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put_u32(f, 16);
  put_u16(f, 1);  // PCM
  put_u16(f, (uint16_t)channels);
  put_u32(f, sample_rate);
  put_u32(f, sample_rate * channels * 2);
  put_u16(f, (uint16_t)(channels * 2));
  put_u16(f, 16);
  std::fwrite("data", 1, 4, f);
  put_u32(f, data_bytes);
  std::vector<unsigned char> bytes(data_bytes);
  for (size_t i = 0; i < interleaved.size(); i++) {
    // Clamping before scaling keeps the value inside 16 bits, from -32767 to 32767; a sample of
    // 1.5 would otherwise wrap round to a negative one.
    long v = std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f);
    bytes[2 * i] = (unsigned char)(v & 0xff);
    bytes[2 * i + 1] = (unsigned char)((v >> 8) & 0xff);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  return std::fclose(f) == 0;
}

bool write_ogg(const std::string &path, const Buf &interleaved, int channels, float quality, int serial) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, sample_rate, quality) != 0) {
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "kentouki soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);  // fixed serial: identical bytes on every run

  ogg_packet hdr, hdr_comm, hdr_code;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdr_comm, &hdr_code);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdr_comm);
  ogg_stream_packetin(&os, &hdr_code);
  ogg_page og;
  bool ok = true;
  // Flushing forces the header pages out even when they are not full, so the audio starts on a
  // fresh page, as Vorbis in Ogg requires.
  while (ogg_stream_flush(&os, &og) != 0) {
    ok &= std::fwrite(og.header, 1, og.header_len, f) == (size_t)og.header_len;
    ok &= std::fwrite(og.body, 1, og.body_len, f) == (size_t)og.body_len;
  }

  long frames = (long)interleaved.size() / channels;
  long done = 0;
  bool eos = false;
  // The end-of-stream page ends this loop, not the frame count. With 10000 frames the passes
  // submit 4096, 4096 and 1808, then a zero-length write makes the encoder release what it still
  // holds.
  while (!eos) {
    long n = std::min(4096L, frames - done);
    if (n <= 0) {
      vorbis_analysis_wrote(&vd, 0);  // marks the end; the last page then carries end-of-stream
    } else {
      // The encoder takes one array per channel, so the interleaved input is split here: frame 5
      // of the right channel comes from index 11 in stereo.
      float **buffer = vorbis_analysis_buffer(&vd, (int)n);
      for (long i = 0; i < n; i++)
        for (int c = 0; c < channels; c++) buffer[c][i] = interleaved[(done + i) * channels + c];
      vorbis_analysis_wrote(&vd, (int)n);
      done += n;
    }
    // One write may complete no block or several, so blocks are drained until none is ready.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is taken here because the bitrate manager hands the packets out below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          ok &= std::fwrite(og.header, 1, og.header_len, f) == (size_t)og.header_len;
          ok &= std::fwrite(og.body, 1, og.body_len, f) == (size_t)og.body_len;
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  ok &= std::fclose(f) == 0;
  return ok;
}
