# Dear ImGui comes from Debian's source package, unpacked by scripts/setup into an
# ignored folder. The core is portable and compiled in both builds (the widget tests run
# natively too); the Win32 and Direct3D 11 back ends only in the Windows build.
set(LWK_IMGUI_DIR ${CMAKE_SOURCE_DIR}/.cache/third_party/imgui CACHE PATH "Unpacked imgui source package")
if(NOT EXISTS ${LWK_IMGUI_DIR}/imgui.cpp)
  message(FATAL_ERROR "${LWK_IMGUI_DIR} holds no imgui sources: run scripts/setup")
endif()

set(lwk_imgui_sources
  ${LWK_IMGUI_DIR}/imgui.cpp
  ${LWK_IMGUI_DIR}/imgui_draw.cpp
  ${LWK_IMGUI_DIR}/imgui_tables.cpp
  ${LWK_IMGUI_DIR}/imgui_widgets.cpp)
if(WIN32)
  list(APPEND lwk_imgui_sources
    ${LWK_IMGUI_DIR}/backends/imgui_impl_win32.cpp
    ${LWK_IMGUI_DIR}/backends/imgui_impl_dx11.cpp)
endif()

add_library(lwk_imgui STATIC ${lwk_imgui_sources})
target_include_directories(lwk_imgui SYSTEM PUBLIC ${LWK_IMGUI_DIR} ${LWK_IMGUI_DIR}/backends)
# No demo window, no ini file or clipboard of the toolkit: the program draws its own widgets.
target_compile_definitions(lwk_imgui PUBLIC
  IMGUI_DISABLE_DEMO_WINDOWS IMGUI_DISABLE_DEBUG_TOOLS IMGUI_DISABLE_OBSOLETE_FUNCTIONS)
# Third-party code is built once, optimised and without our sanitizers or warnings.
set_target_properties(lwk_imgui PROPERTIES COMPILE_OPTIONS "-O2;-w")
if(WIN32)
  target_compile_definitions(lwk_imgui PUBLIC UNICODE _UNICODE)
  lwk_delay_import(lwk_imgui d3d11)
  lwk_delay_import(lwk_imgui d3dcompiler_47)
  target_link_libraries(lwk_imgui PUBLIC dwmapi imm32 user32 gdi32)
endif()
