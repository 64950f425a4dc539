# The three faces of the program's one typeface are compiled into it as byte arrays
# generated from Debian's fonts-manrope package: no font file is kept in the repository.
set(LWK_FONT_DIR /usr/share/fonts/truetype/manrope CACHE PATH "Folder of the Manrope faces")
set(lwk_font_faces regular:Manrope-Regular.ttf strong:Manrope-SemiBold.ttf display:Manrope-ExtraBold.ttf)

set(lwk_font_outputs)
set(lwk_font_inputs)
foreach(entry ${lwk_font_faces})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 face)
  list(GET parts 1 file)
  if(NOT EXISTS ${LWK_FONT_DIR}/${file})
    message(FATAL_ERROR "${LWK_FONT_DIR}/${file} is missing: run scripts/setup")
  endif()
  set(out ${CMAKE_BINARY_DIR}/generated/font_${face}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${LWK_FONT_DIR}/${file} -DOUTPUT=${out} -DSYMBOL=font_${face}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
    DEPENDS ${LWK_FONT_DIR}/${file} ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
    COMMENT "Embedding ${file}")
  list(APPEND lwk_font_outputs ${out})
endforeach()

add_library(lwk_fonts STATIC ${lwk_font_outputs})
target_include_directories(lwk_fonts PUBLIC ${CMAKE_SOURCE_DIR}/src)
