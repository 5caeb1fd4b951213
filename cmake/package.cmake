# The Debian package: `cmake --build build --target deb` builds the game and makes
# build/kentouki_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kentouki)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the kentouki developers")
set(CPACK_PACKAGE_CONTACT "${KENTOUKI_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-typing battle game with yokai")
# The summary above is the first line; these are the lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kentouki (鍵闘記) is a single-player typing game in Japanese and English.
Waves of yokai come at your samurai; every enemy carries a ring of letters,
and typing the highlighted letter strikes it. Four stages train the middle,
top and bottom letter rows and then the whole alphabet, in a normal mode
and a practice mode with an on-screen keyboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_KT_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/strip_package.cmake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time (the face through fontconfig, SDL_mixer as the sound device opens), so shlibdeps
# cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, libsdl2-mixer-2.0-0")
include(CPack)

# cpack in any locale: its tar takes material/'s Japanese file names only in a UTF-8 one, and Debian
# always has C.UTF-8.
add_custom_target(deb
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${CMAKE_CPACK_COMMAND}" -G DEB
          --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Making the Debian package"
  VERBATIM)
add_dependencies(deb kentouki)
if(TARGET game_assets)
  add_dependencies(deb game_assets)
endif()
