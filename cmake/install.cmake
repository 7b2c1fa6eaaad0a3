# Installing Quorvan as a desktop program.
#
#   bin/quorvan                    the launcher: runs the program in the user's folder
#   bin/quorvan-sim, quorvan-maze  the command-line companions (quorvan-show: the window of
#                                  quorvan-sim --show)
#   lib/quorvan/                   the program and its help viewer
#   share/quorvan/                 every data file of the run folder, MAZ/ with the samples
#   share/applications/            the desktop entry
#   share/icons/hicolor/           the icon
set(QUORVAN_PROGRAM_DIR lib/quorvan)
set(QUORVAN_DATA_DIR share/quorvan)

install(TARGETS quorvan RUNTIME DESTINATION ${QUORVAN_PROGRAM_DIR})
# The help viewer is built as help_viewer; the program starts it as "help".
if(TARGET help_viewer)
  install(PROGRAMS $<TARGET_FILE:help_viewer> DESTINATION ${QUORVAN_PROGRAM_DIR} RENAME help)
endif()
foreach(companion quorvan-sim quorvan-maze quorvan-show)
  if(TARGET ${companion})
    install(TARGETS ${companion} RUNTIME DESTINATION bin)
  endif()
endforeach()

# The run folder without its programs and without screenshots taken in it.
install(DIRECTORY ${RUN_DIR}/ DESTINATION ${QUORVAN_DATA_DIR}
  PATTERN "quorvan" EXCLUDE
  PATTERN "quorvan-*" EXCLUDE
  PATTERN "help" EXCLUDE
  PATTERN "capture" EXCLUDE)

configure_file(${CMAKE_SOURCE_DIR}/tools/launcher/quorvan_launcher.sh
  ${CMAKE_BINARY_DIR}/launcher/quorvan @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/quorvan DESTINATION bin)

# The desktop entry names the launcher by its full installed path, so that it also works
# for a prefix outside the search path, such as ~/.local or /opt/quorvan.
install(CODE "set(QUORVAN_DESKTOP_SOURCE \"${CMAKE_SOURCE_DIR}/data/quorvan.desktop\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_desktop_entry.cmake)

# The icon, drawn at the sizes of the icon theme by a build-time tool.
set(QUORVAN_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(QUORVAN_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_files "")
foreach(size ${QUORVAN_ICON_SIZES})
  list(APPEND icon_files ${QUORVAN_ICON_DIR}/quorvan-${size}.png)
endforeach()
add_executable(make_icon ${CMAKE_SOURCE_DIR}/tools/makers/make_icon.cpp)
target_link_libraries(make_icon PRIVATE quorvan_pc)
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_icon ${QUORVAN_ICON_DIR} ${QUORVAN_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(icon_files ALL DEPENDS ${icon_files})

foreach(size ${QUORVAN_ICON_SIZES})
  install(FILES ${QUORVAN_ICON_DIR}/quorvan-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quorvan.png)
endforeach()
