# genmaze_table: measures a base maze for the maze generator (built, not run by the build).
add_executable(genmaze_table ${CMAKE_CURRENT_LIST_DIR}/genmaze_table.cpp)
target_link_libraries(genmaze_table PRIVATE quorvan_maze)
