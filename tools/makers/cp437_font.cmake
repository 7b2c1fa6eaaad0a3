# The text-mode font: code page 437 at 8 x 16, generated from GNU Unifont (package unifont).
find_file(UNIFONT_HEX unifont.hex
  PATHS /usr/share/unifont /usr/local/share/unifont
  DOC "GNU Unifont hex file (Debian package unifont)"
  REQUIRED)

add_executable(make_cp437_font ${CMAKE_CURRENT_LIST_DIR}/make_cp437_font.cpp)

set(CP437_FONT_SOURCE ${GENERATED_DIR}/cp437_font.cpp)
add_custom_command(OUTPUT ${CP437_FONT_SOURCE}
  COMMAND make_cp437_font ${UNIFONT_HEX} ${CP437_FONT_SOURCE}
  DEPENDS make_cp437_font ${UNIFONT_HEX}
  COMMENT "Generating the CP437 text-mode font"
  VERBATIM)
add_custom_target(cp437_font_source DEPENDS ${CP437_FONT_SOURCE})
list(APPEND GENERATED_PC_SOURCES ${CP437_FONT_SOURCE})
