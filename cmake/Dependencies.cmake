# Third-party code comes from Debian's packages only. The cross build must not see
# the whole system include folder, so header-only packages are reached through a
# build-tree folder of links to their own folders.
set(LWK_SYSHEADERS ${CMAKE_BINARY_DIR}/sysheaders)
file(MAKE_DIRECTORY ${LWK_SYSHEADERS})
foreach(dir nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${LWK_SYSHEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(lwk_thirdparty_headers INTERFACE)
target_include_directories(lwk_thirdparty_headers SYSTEM INTERFACE ${LWK_SYSHEADERS})

if(LWK_BUILD_TESTS)
  if(WIN32)
    # GoogleTest built from the installed sources with the cross compiler.
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
