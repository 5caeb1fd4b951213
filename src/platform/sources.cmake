# The platform's shared code; the backends' files are listed in their folders.
set(kt_platform_sources
  data_folder.cpp
  platform_audio.cpp
  platform_comforts.cpp
  platform_core.cpp
  platform_excerpt.cpp
  platform_files.cpp
  platform_picture_files.cpp
  platform_text.cpp
  platform_video.cpp
  translate.cpp
)
list(TRANSFORM kt_platform_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
