# The programs that scripts/bench measures the program against; not part of the product.
if(WIN32)
  add_executable(lwk_bench_plain WIN32 ${CMAKE_SOURCE_DIR}/bench/plain_window_win32.cpp)
  target_link_libraries(lwk_bench_plain PRIVATE lwk_options)
  target_link_options(lwk_bench_plain PRIVATE -municode)
endif()
