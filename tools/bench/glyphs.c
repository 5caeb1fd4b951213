// Prints the pixel masks of the frame-rate readout's characters as the game draws them (the
// plain glyphs of its 16-px font, without antialiasing), so the bench can read the readout off
// the screen. Output: "char width height" then one line of 0/1 per row, for each character.
#include <SDL.h>
#include <SDL_ttf.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2 || SDL_Init(0) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "usage: glyphs FONT.ttf\n");
    return 2;
  }
  TTF_Font* font = TTF_OpenFont(argv[1], 16);
  if (!font) return 1;
  // One run, as the game renders its readout, cut into cells of one advance each.
  const char* chars = "FPS:0123456789.";
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Solid(font, chars, white);
  int advance = 0;
  if (!s || TTF_GlyphMetrics(font, '0', NULL, NULL, NULL, NULL, &advance) != 0 || advance <= 0) return 1;
  SDL_LockSurface(s);
  const Uint8* px = s->pixels;  // 8-bit: index 0 is the background
  for (size_t i = 0; i < strlen(chars); ++i) {
    printf("%c %d %d\n", chars[i], advance, s->h);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < advance; ++x) {
        int sx = (int)i * advance + x;
        putchar(sx < s->w && px[y * s->pitch + sx] != 0 ? '1' : '0');
      }
      putchar('\n');
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
