# The desktop install (cmake --install; the prefix is CMAKE_INSTALL_PREFIX,
# /usr/local unless set):
#   bin/velmarino                       the launcher (tools/install/velmarino.sh.in)
#   libexec/velmarino/velmarino         the program itself
#   share/velmarino/Data/               the sound files the launcher copies
#   share/applications/velmarino.desktop
#   share/icons/hicolor/64x64/apps/velmarino.png
#   share/man/man6/velmarino.6
<<<<<<< HEAD
# With VELMARINO_GAMES_LAYOUT (the Debian package sets it) the first three
# follow the layout Debian gives games:
#   games/velmarino                     the launcher
#   lib/games/velmarino/velmarino       the program itself
#   share/games/velmarino/Data/         the sound files
=======
#   share/metainfo/velmarino.metainfo.xml   the software catalogue entry (AppStream)
#   share/locale/<language>/LC_MESSAGES/velmarino.mo   the translations (po/CMakeLists.txt)
>>>>>>> issue-20
# The launcher finds the program and the Data/ files relative to itself, so
# the tree works wherever it is installed (a changed prefix, DESTDIR).
include(GNUInstallDirs)

option(VELMARINO_GAMES_LAYOUT
       "Install the launcher in games/, the program in lib/games/ and the data in share/games/" OFF)
if(VELMARINO_GAMES_LAYOUT)
  set(velmarino_launcher_dir games)
  set(velmarino_program_dir lib/games/velmarino)
  set(velmarino_share_dir ${CMAKE_INSTALL_DATADIR}/games/velmarino)
else()
  set(velmarino_launcher_dir ${CMAKE_INSTALL_BINDIR})
  set(velmarino_program_dir ${CMAKE_INSTALL_LIBEXECDIR}/velmarino)
  set(velmarino_share_dir ${CMAKE_INSTALL_DATADIR}/velmarino)
endif()
foreach(dir launcher program share)
  cmake_path(ABSOLUTE_PATH velmarino_${dir}_dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
             OUTPUT_VARIABLE velmarino_full_${dir}_dir)
endforeach()
file(RELATIVE_PATH LAUNCHER_TO_PROGRAM ${velmarino_full_launcher_dir}
     ${velmarino_full_program_dir}/velmarino)
file(RELATIVE_PATH LAUNCHER_TO_SHARE ${velmarino_full_launcher_dir} ${velmarino_full_share_dir})
configure_file(${PROJECT_SOURCE_DIR}/tools/install/velmarino.sh.in
               ${PROJECT_BINARY_DIR}/install/velmarino @ONLY)

install(TARGETS velmarino RUNTIME DESTINATION ${velmarino_program_dir})
install(PROGRAMS ${PROJECT_BINARY_DIR}/install/velmarino DESTINATION ${velmarino_launcher_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Data/ DESTINATION ${velmarino_share_dir}/Data)
install(FILES ${PROJECT_SOURCE_DIR}/tools/install/velmarino.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/tools/install/velmarino.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${PROJECT_SOURCE_DIR}/tools/install/velmarino.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/tools/install/velmarino.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
