# What a desktop needs beside the program: the icon in the sizes desktops
# without SVG support look for, the software-centre metadata and the manual
# pages. Included from packaging/CMakeLists.txt.

# The PNG renders are committed, made by icons/render from quorvel.svg: the
# build then needs no SVG renderer and every build ships the same pixels.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES icons/hicolor/${size}x${size}/apps/quorvel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES example.quorvel.Quorvel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages go out compressed without name or date in the gzip header, so
# two builds of one version give the same files.
find_program(QUORVEL_GZIP gzip REQUIRED)
set(man_pages)
foreach(page quorvel.1 quorvel-bfh.1 quorvel-lookup.1)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    COMMAND ${QUORVEL_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/${page}
    COMMENT "Compressing manual page ${page}"
    VERBATIM)
  list(APPEND man_pages ${out})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
