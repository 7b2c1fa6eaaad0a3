# quorvan-sim: whole simulations headless on maze files, as a table or one JSON line per maze.
add_executable(quorvan-sim
  ${CMAKE_CURRENT_LIST_DIR}/quorvan_sim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_report.cpp)
target_link_libraries(quorvan-sim PRIVATE quorvan_system)
set_target_properties(quorvan-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RUN_DIR})
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS quorvan-sim)
