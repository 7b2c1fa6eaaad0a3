# quorvan-show: the window of quorvan-sim --show, which starts it from beside itself, so
# that quorvan-sim itself needs no window.
add_executable(quorvan-show
  ${CMAKE_CURRENT_LIST_DIR}/quorvan_show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companion_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_inputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_escape.cpp)
# A window of its own: the one companion with the SDL backend.
target_link_libraries(quorvan-show PRIVATE quorvan_system quorvan_hosted)
quorvan_backends(quorvan-show sdl headless child)
set_target_properties(quorvan-show PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RUN_DIR})
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS quorvan-show)
