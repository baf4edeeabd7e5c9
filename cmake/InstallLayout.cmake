# Where cmake --install puts the launcher, the program and its data, relative
# to the prefix; known before the folders are configured, since the program
# finds its translation catalogues relative to itself.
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
