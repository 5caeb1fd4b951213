# Where an installed game lives (Debian's games layout), and the files that make it a desktop application.
include(GNUInstallDirs)

set(KENTOUKI_GAMES_DIR "games" CACHE STRING "Folder of the program, under the install prefix")
set(KENTOUKI_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/games/kentouki" CACHE STRING
    "Folder of data/ and material/, under the install prefix")
set(KENTOUKI_HOMEPAGE_URL "https://kentouki.example.org/" CACHE STRING
    "The game's web page, named in the AppStream metainfo")
# The project's address for reports, named as the package's Maintainer and in the translations' template.
set(KENTOUKI_CONTACT "The Kentouki developers <developers@kentouki.example.org>" CACHE STRING
    "Who answers for the package and takes reports: a name and an address")
set(KENTOUKI_SCREENSHOT_URL "https://kentouki.example.org/screenshots" CACHE STRING
    "Web folder where the files of the screenshots target are published (AppStream needs web addresses)")

# The game finds its installed data from where the program is, so DESTDIR staging, a package and
# `cmake --install --prefix` all work without a rebuild; a build tree never finds an install this way.
foreach(dir GAMES SHARE)
  if(IS_ABSOLUTE "${KENTOUKI_${dir}_DIR}")
    set(kt_full_${dir} "${KENTOUKI_${dir}_DIR}")
  else()
    set(kt_full_${dir} "${CMAKE_INSTALL_PREFIX}/${KENTOUKI_${dir}_DIR}")
  endif()
endforeach()
file(RELATIVE_PATH kt_share_from_program "${kt_full_GAMES}" "${kt_full_SHARE}")
# The catalogues go where every program's do (share/locale), found from the program the same way.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LOCALEDIR}")
  set(kt_full_LOCALE "${CMAKE_INSTALL_LOCALEDIR}")
else()
  set(kt_full_LOCALE "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LOCALEDIR}")
endif()
file(RELATIVE_PATH kt_locale_from_program "${kt_full_GAMES}" "${kt_full_LOCALE}")
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/platform/data_folder.cpp" TARGET_DIRECTORY kt_platform
  PROPERTIES COMPILE_DEFINITIONS "KENTOUKI_SHARE_FROM_PROGRAM=\"${kt_share_from_program}\";KENTOUKI_LOCALE_FROM_PROGRAM=\"${kt_locale_from_program}\"")

# Installing and packaging take what the build made; they do not run the whole build again first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS kentouki RUNTIME DESTINATION "${KENTOUKI_GAMES_DIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${KENTOUKI_SHARE_DIR}/data"
  FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY "${KENTOUKI_RUN_DIR}/locale/" DESTINATION "${CMAKE_INSTALL_LOCALEDIR}")
if(KENTOUKI_GENERATE_ASSETS)
  install(DIRECTORY "${KENTOUKI_RUN_DIR}/material" DESTINATION "${KENTOUKI_SHARE_DIR}"
    PATTERN "hicolor" EXCLUDE)
  install(DIRECTORY "${KENTOUKI_RUN_DIR}/material/graphic/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
endif()

set(kt_dist "${CMAKE_BINARY_DIR}/dist")
# AppStream 1.0 (Debian 13) names the developer in <developer> and calls <developer_name> outdated;
# 0.16 (Debian 12) knows only <developer_name>. The file takes the form of the release it is built on.
find_program(KT_APPSTREAMCLI appstreamcli)
set(KENTOUKI_METAINFO_DEVELOPER "<developer id=\"org.kentouki\">\n    <name>The Kentouki developers</name>\n  </developer>")
if(KT_APPSTREAMCLI)
  execute_process(COMMAND "${KT_APPSTREAMCLI}" --version OUTPUT_VARIABLE kt_appstream_version ERROR_QUIET)
  if(kt_appstream_version MATCHES "version: 0\\.")
    set(KENTOUKI_METAINFO_DEVELOPER "<developer_name>The Kentouki developers</developer_name>")
  endif()
endif()
configure_file("${CMAKE_SOURCE_DIR}/dist/org.kentouki.kentouki.metainfo.xml.in"
  "${kt_dist}/org.kentouki.kentouki.metainfo.xml" @ONLY)
# The package's changelog, in Debian's form: its newest entry is the version being built.
file(STRINGS "${CMAKE_SOURCE_DIR}/dist/changelog" kt_changelog_top LIMIT_COUNT 1)
if(NOT kt_changelog_top MATCHES "^kentouki \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog's newest entry is not version ${PROJECT_VERSION}: ${kt_changelog_top}")
endif()
# Made when CMake runs (again whenever a page changes), so `cmake --install` works after any build.
foreach(page kentouki.6 changelog)
  configure_file("${CMAKE_SOURCE_DIR}/dist/${page}" "${kt_dist}/${page}" COPYONLY)
  execute_process(COMMAND gzip -9nf "${kt_dist}/${page}" RESULT_VARIABLE kt_gzip_failed)
  if(kt_gzip_failed)
    message(FATAL_ERROR "gzip could not compress dist/${page}")
  endif()
endforeach()

install(FILES "${CMAKE_SOURCE_DIR}/dist/org.kentouki.kentouki.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${kt_dist}/org.kentouki.kentouki.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${kt_dist}/kentouki.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/docs/profile.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright)
install(FILES "${kt_dist}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The AppStream screenshots, made by the game itself; publish build/screenshots at KENTOUKI_SCREENSHOT_URL.
if(KENTOUKI_GENERATE_ASSETS)
  set(kt_shots "${CMAKE_BINARY_DIR}/screenshots")
  add_custom_target(screenshots
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${kt_shots}"
    COMMAND kentouki --headless --lang ja --seed 1 --frames 201 --screenshot-at 200 --screenshot-dir "${kt_shots}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${kt_shots}/frame200.png" "${kt_shots}/title.png"
    COMMAND kentouki --headless --lang ja --seed 1 --keys "${CMAKE_SOURCE_DIR}/tests/scripts/stage1_practice.keys"
            --autoplay 4 --frames 301 --screenshot-at 300 --screenshot-dir "${kt_shots}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${kt_shots}/frame300.png" "${kt_shots}/battle.png"
    WORKING_DIRECTORY "${KENTOUKI_RUN_DIR}"
    COMMENT "Taking the screenshots for the AppStream metainfo"
    VERBATIM)
  add_dependencies(screenshots kentouki game_assets)
endif()
