// The bare SDL2 program the game is measured beside: a window, a renderer, one text texture,
// clear and present at 60 frames per second, paced like the game. While any key is held the text
// turns blue, so key-to-screen latency can be measured the same way as on the game's title.
// Prints "fps=N" once per 60 frames, as the game's readout would show it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int parse_size(const char* s, int* w, int* h) { return sscanf(s, "%dx%d", w, h) == 2 ? 0 : -1; }

int main(int argc, char** argv) {
  int w = 640, h = 480, fullscreen = 0, software = 0;
  const char* font_path = NULL;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      if (parse_size(argv[++i], &w, &h) != 0) return 2;
    } else if (strcmp(argv[i], "--fullscreen") == 0) {
      fullscreen = 1;
    } else if (strcmp(argv[i], "--software") == 0) {
      software = 1;
    } else if (strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
      font_path = argv[++i];
    } else {
      fprintf(stderr, "usage: reference --font TTF [--size WxH] [--fullscreen] [--software]\n");
      return 2;
    }
  }
  if (!font_path || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "reference: cannot start (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bench reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : NULL;
  TTF_Font* font = TTF_OpenFont(font_path, 16);
  if (!renderer || !font) {
    fprintf(stderr, "reference: cannot open a window (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Color white = {255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Solid(font, "鍵闘記 reference: a bare SDL2 loop", white);
  SDL_Texture* text = s ? SDL_CreateTextureFromSurface(renderer, s) : NULL;
  if (!text) return 1;
  SDL_Rect at = {16, 16, s->w, s->h};
  SDL_FreeSurface(s);

  int frames = 0;
  Uint32 window_start = SDL_GetTicks();
  for (;;) {
    SDL_Event ev;
    int quit = 0;
    while (SDL_PollEvent(&ev)) quit |= ev.type == SDL_QUIT;
    if (quit) break;
    if (frames == 60) {
      Uint32 t = SDL_GetTicks();
      printf("fps=%.1f\n", 1000.0 / ((double)(t - window_start) / 60.0));
      fflush(stdout);
      window_start = t;
      frames = 0;
    }
    frames++;
    int count = 0, held = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int k = 0; k < count && !held; ++k) held = keys[k];
    SDL_SetTextureColorMod(text, held ? 80 : 255, held ? 120 : 255, 255);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, text, NULL, &at);
    SDL_RenderPresent(renderer);
    int wait = (int)(frames * 1000 / 60) - (int)(SDL_GetTicks() - window_start);
    if (wait > 0) SDL_Delay((Uint32)wait);
  }
  SDL_DestroyTexture(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
