# quorvan-maze: converts, checks and shows maze files (binary, text and cell-list forms).
add_executable(quorvan-maze
  ${CMAKE_CURRENT_LIST_DIR}/quorvan_maze.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companion_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maze_generate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_escape.cpp)
find_package(Threads REQUIRED)
# The model, and the headless machine with the maze display for show --png: no window.
target_link_libraries(quorvan-maze PRIVATE quorvan_screens quorvan_maze quorvan_pc
  Threads::Threads)
quorvan_backends(quorvan-maze headless)
set_target_properties(quorvan-maze PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RUN_DIR})
# Run once per file over whole collections: loading the shared C++ runtime would cost
# more than the conversion itself.
if(NOT QUORVAN_SANITIZE)
  target_link_options(quorvan-maze PRIVATE -static-libstdc++ -static-libgcc)
endif()
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS quorvan-maze)
