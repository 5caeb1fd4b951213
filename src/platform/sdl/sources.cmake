# What the window and headless devices share: SDL's renderer, SDL_image, SDL_ttf and SDL_mixer.
set(kt_platform_sdl_sources
  sdl_draw.cpp
  sdl_sound.cpp
  sdl_text.cpp
)
list(TRANSFORM kt_platform_sdl_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
