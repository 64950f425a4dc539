# Cross toolchain: 64-bit Windows with the POSIX thread model, so that std::thread,
# std::mutex and std::condition_variable work.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LWK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LWK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LWK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LWK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LWK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and gtest_discover_tests run the .exe files through Wine, with the prefix
# kept inside the build folder (see scripts/wine-run).
get_filename_component(_lwk_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_lwk_root}/scripts/wine-run")
