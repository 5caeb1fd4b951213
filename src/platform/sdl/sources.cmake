# What the window and headless devices share: SDL's renderer, SDL_image, SDL_ttf and SDL_mixer (with
# libogg checking the Ogg files it is given).
set(kt_platform_sdl_sources
  sdl_draw.cpp
  sdl_sound.cpp
  sdl_sound_files.cpp
  sdl_text.cpp
)
list(TRANSFORM kt_platform_sdl_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
