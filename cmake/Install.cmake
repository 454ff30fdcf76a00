# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it: the
# game and its tools, a desktop entry with the icon drawn during the build, and a man page.
include(GNUInstallDirs)

set(CHESSROOM_PROGRAMS chessroom chessroom-rules chessroom-uci)
foreach(program ${CHESSROOM_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/chessroom.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET chessroom_icon)
  install(FILES ${CHESSROOM_GENERATED_DIR}/chessroom.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/chessroom.6 ${CHESSROOM_GENERATED_DIR}/chessroom.6
               @ONLY)
install(FILES ${CHESSROOM_GENERATED_DIR}/chessroom.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence, where Debian keeps a package's copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/chessroom RENAME copyright)

set(CPACK_PACKAGE_NAME chessroom)
set(CPACK_PACKAGE_VENDOR "Chess Room")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "Chess Room developers <chessroom@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D chess game in a furnished room")
set(CPACK_PACKAGE_DESCRIPTION
    "Play chess on a board standing on a table in a furnished room, in 3D or from above, against the computer at four levels or against a friend on the same device.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY chessroom)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries it links come from dpkg-shlibdeps; the fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
