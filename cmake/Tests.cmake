include(GoogleTest)

# One test executable per folder of tests/: lwk_test_<folder>. It links the core
# library and, when it exists, the library named lwk_<folder>. A folder's tests get the
# extra CTest properties listed in LWK_TEST_PROPERTIES_<folder>.
file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir ${test_dirs})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(name ${dir} NAME)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  lwk_filter_platform(sources ${found})
  if(NOT sources)
    continue()
  endif()
  set(target lwk_test_${name})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Fixture files beside the tests; under Wine the Unix path resolves through drive Z:.
  target_compile_definitions(${target} PRIVATE LWK_TEST_DATA_DIR="${dir}")
  target_link_libraries(${target} PRIVATE lwk_core GTest::gmock_main GTest::gmock GTest::gtest)
  if(WIN32)
    # Tests may run small servers on the loopback interface.
    target_link_libraries(${target} PRIVATE ws2_32)
  endif()
  if(TARGET lwk_${name})
    target_link_libraries(${target} PRIVATE lwk_${name})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300 LABELS ${name} ${LWK_TEST_PROPERTIES_${name}})
endforeach()

# A second process that the Windows tests start (a second copy, a copy elsewhere).
if(WIN32)
  add_executable(lwk_test_helper ${CMAKE_SOURCE_DIR}/tests/support/helper/test_helper_main.cpp)
  target_link_libraries(lwk_test_helper PRIVATE lwk_core)
  target_link_options(lwk_test_helper PRIVATE -municode)
  foreach(t lwk_test_instance lwk_test_autostart)
    if(TARGET ${t})
      add_dependencies(${t} lwk_test_helper)
    endif()
  endforeach()
endif()

# The real program under Wine, driven from outside. Each runs alone: the instance lock
# and the wake event are per user, and the tests click on, look at and sample the pointer
# of the one display that every Wine test shares.
if(WIN32 AND TARGET lullwick)
  foreach(case first_start second_start quit_saves end_session looks damaged_preferences close_hides tray_menu tray_french
               pointer_moves)
    add_test(NAME Program.${case}
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/program/program_test.sh ${case} $<TARGET_FILE:lullwick>
              ${CMAKE_BINARY_DIR}/program-tests)
    set_tests_properties(Program.${case} PROPERTIES RUN_SERIAL TRUE TIMEOUT 240 LABELS program)
  endforeach()
endif()
