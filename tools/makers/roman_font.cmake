# ROMAN.FON, the stroke font, made from the Hershey roman simplex of hershey-fonts-data.
find_file(HERSHEY_ROMAN_SIMPLEX rowmans.jhf
  PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/hershey-fonts NO_DEFAULT_PATH)
if(NOT HERSHEY_ROMAN_SIMPLEX)
  message(FATAL_ERROR "rowmans.jhf not found: install hershey-fonts-data (scripts/setup.sh)")
endif()

add_executable(make_roman_font ${CMAKE_CURRENT_LIST_DIR}/make_roman_font.cpp)
add_custom_command(
  OUTPUT ${RUN_DIR}/ROMAN.FON
  COMMAND make_roman_font ${HERSHEY_ROMAN_SIMPLEX} ${RUN_DIR}/ROMAN.FON
  DEPENDS make_roman_font ${HERSHEY_ROMAN_SIMPLEX}
  COMMENT "Making ROMAN.FON"
  VERBATIM)
add_custom_target(roman_font DEPENDS ${RUN_DIR}/ROMAN.FON)
set_property(GLOBAL APPEND PROPERTY QUORVAN_RUN_PARTS roman_font)
