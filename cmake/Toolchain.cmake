# Compiler options shared by every target of the project (not by third-party code).
add_library(lwk_options INTERFACE)
target_compile_options(lwk_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
target_compile_definitions(lwk_options INTERFACE FMT_HEADER_ONLY LWK_VERSION="${PROJECT_VERSION}")

if(WIN32)
  target_compile_definitions(lwk_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  # One self-contained exe: no runtime DLLs beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # A release exe carries no debug symbols.
  add_link_options($<$<CONFIG:Release>:-s>)
  # MinGW GCC 12 in C++23 mode defines type_info::operator== inline and its static
  # libstdc++ defines it again (tinfo.o): any std::function or typeid use then fails to
  # link. Both definitions are the same comparison.
  add_link_options(-Wl,--allow-multiple-definition)
elseif(LWK_SANITIZE)
  add_compile_options(-fsanitize=${LWK_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${LWK_SANITIZE})
  if(LWK_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

if(WIN32)
  # An import library whose DLL is loaded at the first call into it, not at start: a
  # program that starts in the tray maps no Direct3D or OpenGL code until its window
  # shows. Made by dlltool from a list of the functions we call.
  find_program(LWK_DLLTOOL NAMES ${LWK_MINGW_PREFIX}-dlltool x86_64-w64-mingw32-dlltool REQUIRED)
  function(lwk_delay_import target name)
    set(def ${CMAKE_SOURCE_DIR}/cmake/${name}.def)
    set(lib ${CMAKE_BINARY_DIR}/lib${name}_delay.a)
    add_custom_command(OUTPUT ${lib} COMMAND ${LWK_DLLTOOL} -d ${def} -y ${lib} DEPENDS ${def})
    add_custom_target(lwk_${name}_delay DEPENDS ${lib})
    add_dependencies(${target} lwk_${name}_delay)
    target_link_libraries(${target} PUBLIC ${lib})
  endfunction()
endif()
