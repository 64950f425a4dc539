# The project's own images: embedded into the program as byte arrays, and turned into
# the exe's icon resource for the Windows build.
set(LWK_ASSETS ${CMAKE_SOURCE_DIR}/assets)

# Adds to `target` a generated source whose function lwk::<function>() returns the
# bytes of `file`, regenerated whenever the file changes.
function(lwk_embed_file target file function)
  set(out ${CMAKE_BINARY_DIR}/embedded/${function}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DFUNCTION=${function}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# The exe's icon: a multi-size .ico made from the application image at build time, in a
# resource object that the exe links (`lwk_app_resources`, Windows only).
function(lwk_add_app_resources)
  find_program(LWK_CONVERT convert REQUIRED)
  set(ico ${CMAKE_BINARY_DIR}/resources/lullwick.ico)
  set(rc ${CMAKE_BINARY_DIR}/resources/lullwick.rc)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/resources
    COMMAND ${LWK_CONVERT} ${LWK_ASSETS}/app.png -define icon:auto-resize=256,128,64,48,32,24,16
            ${ico}
    DEPENDS ${LWK_ASSETS}/app.png
    COMMENT "Making the application icon"
    VERBATIM)
  file(WRITE ${rc}.in "1 ICON \"@LWK_ICO@\"\n")
  set(LWK_ICO ${ico})
  configure_file(${rc}.in ${rc} @ONLY)
  add_library(lwk_app_resources OBJECT ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
endfunction()
