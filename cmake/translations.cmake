# The catalogues of the languages in po/LINGUAS, compiled by msgfmt (Debian's gettext) into
# <folder>/<code>/LC_MESSAGES/kentouki.mo. Japanese is the texts as written and needs none.
find_program(KT_MSGFMT msgfmt)
if(NOT KT_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install Debian's gettext (tools/scripts/install_deps.sh play)")
endif()
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" kt_linguas_lines)
set(KT_LANGUAGES "")
foreach(line ${kt_linguas_lines})
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" codes "${line}")
  list(APPEND KT_LANGUAGES ${codes})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/LINGUAS")

# A target `name` that compiles every catalogue into `folder`; KT_CATALOGUE_FILES lists them, as code=file.
function(kt_catalogues name folder)
  set(outputs "")
  set(pairs "")
  foreach(code ${KT_LANGUAGES})
    set(mo "${folder}/${code}/LC_MESSAGES/kentouki.mo")
    add_custom_command(OUTPUT "${mo}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}/${code}/LC_MESSAGES"
      COMMAND "${KT_MSGFMT}" --check --output-file=${mo} "${CMAKE_SOURCE_DIR}/po/${code}.po"
      DEPENDS "${CMAKE_SOURCE_DIR}/po/${code}.po"
      COMMENT "Compiling the ${code} catalogue")
    list(APPEND outputs "${mo}")
    list(APPEND pairs "${code}=${mo}")
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${outputs})
  set(KT_CATALOGUE_FILES ${pairs} PARENT_SCOPE)
endfunction()
