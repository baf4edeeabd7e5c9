# The desktop install (cmake --install; the prefix is CMAKE_INSTALL_PREFIX,
# /usr/local unless set):
#   bin/velmarino                       the launcher (tools/install/velmarino.sh.in)
#   libexec/velmarino/velmarino         the program itself
#   share/velmarino/Data/               the sound files the launcher copies
#   share/applications/velmarino.desktop
#   share/icons/hicolor/64x64/apps/velmarino.png
#   share/man/man6/velmarino.6
#   share/metainfo/velmarino.metainfo.xml   the software catalogue entry (AppStream)
#   share/locale/<language>/LC_MESSAGES/velmarino.mo   the translations (po/CMakeLists.txt)
# With VELMARINO_GAMES_LAYOUT (the Debian package sets it) the first three
# follow the layout Debian gives games:
#   games/velmarino                     the launcher
#   lib/games/velmarino/velmarino       the program itself
#   share/games/velmarino/Data/         the sound files
# The launcher finds the program and the Data/ files relative to itself, so
# the tree works wherever it is installed (a changed prefix, DESTDIR).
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
