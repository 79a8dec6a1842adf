# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it:
#   bin/orbinax, bin/orbinax-check
#   libexec/orbinax/orbinax-toolkit             the program on Qt, which bin/orbinax runs for all but SVG
#   share/orbinax/Orbinax2.hlp                  the help library, where the installed program looks
#   share/applications/orbinax.desktop          the desktop menu entry
#   share/icons/hicolor/scalable/apps/orbinax.svg
#   share/man/man1/orbinax.1.gz, orbinax-check.1.gz
#   share/doc/orbinax/copyright, changelog.gz   what a Debian package carries about itself
#   share/lintian/overrides/orbinax             why bin/orbinax is linked statically
include(GNUInstallDirs)

# The program on Qt goes to libexec/orbinax, where bin/orbinax looks for it when it is not beside it,
# as in the build folder; where the program cannot tell its own folder (no /proc), it looks under
# the prefix it was installed to.
set(toolkit_install_dir ${CMAKE_INSTALL_LIBEXECDIR}/orbinax)
file(RELATIVE_PATH toolkit_from_bin /${CMAKE_INSTALL_BINDIR} /${toolkit_install_dir})
target_compile_definitions(orbinax_launch PRIVATE ORBINAX_TOOLKIT_FROM_BIN="${toolkit_from_bin}"
                                                  ORBINAX_TOOLKIT_INSTALLED="${CMAKE_INSTALL_FULL_LIBEXECDIR}/orbinax")
# The help library goes to share/orbinax; the program on Qt looks for it there from its own folder
# when it is not beside it.
set(help_install_dir ${CMAKE_INSTALL_DATADIR}/orbinax)
file(RELATIVE_PATH help_from_toolkit /${toolkit_install_dir} /${help_install_dir})
target_compile_definitions(orbinax_window PRIVATE ORBINAX_HELP_FROM_PROGRAM="${help_from_toolkit}")

install(TARGETS orbinax orbinax-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS orbinax-toolkit RUNTIME DESTINATION ${toolkit_install_dir})
install(FILES ${CMAKE_SOURCE_DIR}/resources/help/Orbinax2.hlp DESTINATION ${help_install_dir})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/orbinax.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/orbinax.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Manual pages and the change log are installed compressed, as man and Debian's tools expect; -n
# keeps the name and time out, so that the same source gives the same bytes.
set(compressed)
foreach(source man/orbinax.1 man/orbinax-check.1 package/changelog)
  get_filename_component(name ${source} NAME)
  set(target ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${target} COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/resources/${source} > ${target}
                     DEPENDS ${CMAKE_SOURCE_DIR}/resources/${source})
  list(APPEND compressed ${target})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
add_custom_target(orbinax_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/compressed/orbinax.1.gz ${CMAKE_BINARY_DIR}/compressed/orbinax-check.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${CMAKE_BINARY_DIR}/compressed/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbinax)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orbinax)

set(CPACK_PACKAGE_NAME orbinax)
set(CPACK_PACKAGE_VENDOR "Orbinax")
set(CPACK_PACKAGE_CONTACT "Orbinax developers <orbinax@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plots numeric XY data from plain-text data files")
# The long description in lines of under 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Orbinax plots up to 64 data sets from a plain-text data file against a left
and a right axis, on linear, logarithmic or decibel axes or as a polar plot,
with a numbered grid, captions and annotations. It saves the picture as SVG,
PDF or a bitmap, and can do so without a window or a display from the command
line. orbinax-check reports what the program makes of a data file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link are found by dpkg-shlibdeps. What Qt loads at run time is not
# linked and is named here: the icon's SVG engine and the outline face the plot texts are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-urw-base35")
include(CPack)
