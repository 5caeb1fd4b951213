// Sound generator entry point: renders every voice, effect and the music into the game's material folder.
#include "audio_files.h"
#include "sounds.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
bool failed = false;

void report(const std::string &name, const Buf &b, int channels, double ms) {
  std::printf("%-64s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  (%.0f ms)\n", name.c_str(),
              (double)b.size() / channels / sample_rate, gain_to_db(buf_peak(b)), gain_to_db(buf_rms(b)), ms);
}

void emit(const std::string &dir, const std::string &name, Buf (*make)(), int channels, bool ogg, int serial) {
  auto t0 = std::chrono::steady_clock::now();
  Buf b = make();
  std::string path = dir + "/" + name;
  bool ok = ogg ? write_ogg(path, b, channels, channels == 2 ? 0.4f : 0.5f, serial) : write_wav(path, b, channels);
  if (!ok) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    failed = true;
  }
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  report(name, b, channels, ms);
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen MATERIAL_DIR\n");
    return 2;
  }
  std::string root = argv[1];
  for (const char *sub : {"/cv", "/se", "/bgm"}) std::filesystem::create_directories(root + sub);

  emit(root, "cv/「ぐああっ！」.ogg", make_voice_hurt_long, 1, true, 0x4B540001);
  emit(root, "cv/「ぐっ！」.ogg", make_voice_hurt_short, 1, true, 0x4B540002);
  emit(root, "cv/「ぐああーーっ！」.ogg", make_voice_defeat, 1, true, 0x4B540003);
  emit(root, "cv/ooooo.wav", make_voice_shout, 1, false, 0);
  emit(root, "se/vq4_bom003.wav", make_click, 1, false, 0);
  emit(root, "se/vq4_lightning000.wav", make_lightning, 1, false, 0);
  emit(root, "se/もふぺん効果音素材集013回復・パワーアップ_パワーアップ熱血.wav", make_powerup, 1, false, 0);
  emit(root, "se/vq4_bom004.wav", make_piece_thump, 1, false, 0);
  emit(root, "se/gun01.wav", make_club, 1, false, 0);
  emit(root, "se/fire02.wav", make_flame, 1, false, 0);
  emit(root, "se/freeze08.wav", make_ice, 1, false, 0);
  emit(root, "se/vq4_bom002.wav", make_thunder, 1, false, 0);
  emit(root, "se/miss.wav", make_miss, 1, false, 0);
  emit(root, "bgm/v-orm_Thread.ogg", make_music, 2, true, 0x4B540010);
  return failed ? 1 : 0;
}
