# Run by cpack on the staged files before it packs them: the program stripped as Debian's own
# packages are (dh_strip), without the .comment and .note sections a plain strip leaves.
file(GLOB_RECURSE kt_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/kentouki")
if(NOT kt_programs)
  message(FATAL_ERROR "no games/kentouki under ${CPACK_TEMPORARY_INSTALL_DIRECTORY} to strip")
endif()
foreach(program ${kt_programs})
  execute_process(COMMAND "${CPACK_KT_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
                          "${program}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
