// Entry of the scenery art generator: draws every background, logo, letter, key icon, bar and mark.
#include "art.h"

#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_scenery <material/graphic folder>\n");
    return 2;
  }
  out_root = argv[1];
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  make_marks();
  make_letters();
  make_key_icons();
  make_logos();
  make_window_icon();
  make_desktop_icons();
  make_backgrounds();
  IMG_Quit();
  return 0;
}
