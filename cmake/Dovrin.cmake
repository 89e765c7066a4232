# Shared helpers of the build.

# A shared library with SONAME lib<name>.so.0.
function(dovrin_shared_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES VERSION 0.0.0 SOVERSION 0)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()

# One test program per folder of tests/: every .cpp in it.
function(dovrin_test_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE dovrin_test_support ${ARGN} GTest::gmock_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
