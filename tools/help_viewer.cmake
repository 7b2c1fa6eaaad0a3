# help: the viewer of the help topics, started by the program from the run folder. Built
# as help_viewer and copied in as "help" (a target named help would clash with the build
# tool's own help target).
add_executable(help_viewer ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp)
target_link_libraries(help_viewer PRIVATE quorvan_shell quorvan_ui quorvan_pc)
quorvan_backends(help_viewer sdl headless child)
add_custom_command(TARGET help_viewer POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:help_viewer> ${RUN_DIR}/help
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS help_viewer)
