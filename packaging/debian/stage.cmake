# Run by CPack on the staged package tree, before it is packed.
# - The install rules write the menu entry with the launcher's path as seen at
#   install time, which under CPack is the staging folder; the package's entry
#   names the command, found in /usr/bin.
# - Debian wants its copyright file and changelog in /usr/share/doc/<package>;
#   a plain install has no use for them, so only the package gets them.
# - CPack strips debugging symbols; the compiler's .comment and the .note
#   sections go too, as Debian's own packaging tools drop them.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(entry "${root}/share/applications/quorvel.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "The staged package has no menu entry: ${entry}")
endif()
file(READ "${entry}" text)
string(REGEX REPLACE "\nExec=[^\n]*\n" "\nExec=quorvel\n" text "${text}")
file(WRITE "${entry}" "${text}")

set(doc "${root}/share/doc/${CPACK_DEBIAN_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_QUORVEL_DEBIAN_DIR}/copyright" "${doc}/copyright")
file(COPY_FILE "${CPACK_QUORVEL_DEBIAN_DIR}/changelog" "${doc}/changelog.Debian")
execute_process(COMMAND "${CPACK_QUORVEL_GZIP}" -9nf "${doc}/changelog.Debian" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not compress ${doc}/changelog.Debian")
endif()

file(GLOB programs "${root}/bin/*" "${root}/libexec/quorvel/*")
foreach(program IN LISTS programs)
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND CPACK_QUORVEL_STRIP)
    execute_process(COMMAND "${CPACK_QUORVEL_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Could not strip ${program}")
    endif()
  endif()
endforeach()
