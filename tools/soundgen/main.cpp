// Sound generator entry point: renders every voice, effect and the music into the game's material folder,
// then prints the figures the mix is judged by.
#include "audio_files.h"
#include "loudness.h"
#include "sounds.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
bool failed = false;

Buf emit(const std::string &dir, const std::string &name, Buf (*make)(), int channels, bool ogg, int serial,
         float quality = 0) {
  auto t0 = std::chrono::steady_clock::now();
  Buf b = make();
  std::string path = dir + "/" + name;
  bool ok =
      ogg ? write_ogg(path, b, channels, quality > 0 ? quality : channels == 2 ? 0.4f : 0.5f, serial) : write_wav(path, b, channels);
  if (!ok) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    failed = true;
  }
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  Sound s{b, channels};
  std::printf("%-64s %5.2f s  peak %6.1f  rms %6.1f  loudest 50 ms %6.1f dB", name.c_str(),
              (double)b.size() / channels / sample_rate, gain_to_db(buf_peak(b)), rms_db(s),
              loudest_window_db(s));
  if (channels == 1)
    std::printf("  (>250 Hz %6.1f dB; <150 Hz %3.0f %%, >5 kHz %3.0f %%)",
                loudest_window_db({highpass4(b, 250), 1}), 100 * band_share(b, 0, 150),
                100 * band_share(b, 5000, 1e9));
  if (channels == 2) std::printf("  %6.1f LUFS", integrated_lufs(s));
  std::printf("  %.0f ms\n", ms);
  return b;
}

// The balance between the sounds, as a player on laptop speakers meets it.
void report_mix(const Buf &hit, const Buf &piece, const Buf &club, const Buf &lightning, const Buf &music) {
  float music_rms = rms_db({music, 2});
  std::printf("mix: music rms %.1f dB, its loudest 50 ms %.1f dB; hit %.1f dB above the music's rms\n",
              music_rms, loudest_window_db({music, 2}), loudest_window_db({hit, 1}) - music_rms);
  MixPeak three = effect_over_music(piece, 3, music, 0.01f);
  std::printf(
      "mix: three explosion pieces alone peak %.1f dB; with the music %.1f dB, over full scale at %.1f %% of "
      "start points\n",
      gain_to_db(3 * buf_peak(piece)), gain_to_db(three.worst), 100 * three.clipping_share);
  std::printf("mix: club's loudest 5 ms at %.0f ms; lightning rings %.0f ms to -30 dB\n",
              1000 * loudest_window_at({club, 1}, 0.005f), 1000 * ring_time(lightning, 30));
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
  Buf hit = emit(root, "se/vq4_bom003.wav", make_click, 1, false, 0);
  Buf lightning = emit(root, "se/vq4_lightning000.wav", make_lightning, 1, false, 0);
  emit(root, "se/もふぺん効果音素材集013回復・パワーアップ_パワーアップ熱血.wav", make_powerup, 1, false, 0);
  Buf piece = emit(root, "se/vq4_bom004.wav", make_piece_thump, 1, false, 0);
  Buf club = emit(root, "se/gun01.wav", make_club, 1, false, 0);
  emit(root, "se/fire02.wav", make_flame, 1, false, 0);
  emit(root, "se/freeze08.wav", make_ice, 1, false, 0);
  emit(root, "se/vq4_bom002.wav", make_thunder, 1, false, 0);
  emit(root, "se/miss.wav", make_miss, 1, false, 0);
  emit(root, "se/word.wav", make_word, 1, false, 0);
  static Buf (*const strikes[8])() = {[] { return make_strike(0); }, [] { return make_strike(1); },
                                      [] { return make_strike(2); }, [] { return make_strike(3); },
                                      [] { return make_strike(4); }, [] { return make_strike(5); },
                                      [] { return make_strike(6); }, [] { return make_strike(7); }};
  Buf strike = emit(root, "se/strike0.wav", strikes[0], 1, false, 0);
  for (int k = 1; k < 8; k++) emit(root, "se/strike" + std::to_string(k) + ".wav", strikes[k], 1, false, 0);
  emit(root, "se/strike_sword.wav", make_strike_sword, 1, false, 0);
  emit(root, "se/attack_rush.wav", make_attack_rush, 1, false, 0);
  emit(root, "se/attack_slam.wav", make_attack_slam, 1, false, 0);
  emit(root, "se/ink_burst.wav", make_ink_burst, 1, false, 0);
  emit(root, "cv/hurt_long.ogg", make_voice_hurt_long_heard, 1, true, 0x4B540005);
  emit(root, "cv/hurt_short.ogg", make_voice_hurt_short_heard, 1, true, 0x4B540006);
  emit(root, "cv/defeat.ogg", make_voice_defeat_heard, 1, true, 0x4B540007);
  Buf music = emit(root, "bgm/v-orm_Thread.ogg", make_music, 2, true, 0x4B540010);
  // The places' music at a lower quality than the battle theme's: seven pieces, and the page carries them.
  const float places_quality = 0.1f;
  emit(root, "bgm/title.ogg", make_title_music, 2, true, 0x4B540011, places_quality);
  emit(root, "bgm/battle_early.ogg", make_battle_early_music, 2, true, 0x4B540012, places_quality);
  emit(root, "bgm/battle_late.ogg", make_battle_late_music, 2, true, 0x4B540013, places_quality);
  emit(root, "bgm/boss.ogg", make_boss_music, 2, true, 0x4B540014, places_quality);
  emit(root, "bgm/words.ogg", make_words_music, 2, true, 0x4B540015, places_quality);
  emit(root, "bgm/victory.ogg", make_victory_sting, 2, true, 0x4B540016, places_quality);
  emit(root, "bgm/defeat.ogg", make_defeat_sting, 2, true, 0x4B540017, places_quality);
  report_mix(hit, piece, club, lightning, music);
  std::printf("mix: strike %.1f dB above the music's rms\n", loudest_window_db({strike, 1}) - rms_db({music, 2}));
  return failed ? 1 : 0;
}
