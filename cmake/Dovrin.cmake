# Shared helpers of the build.

# Our warnings, as errors, on our own targets only: googletest and benchmark keep their flags.
add_library(dovrin_warnings INTERFACE)
target_compile_options(dovrin_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

# With -shared-libsan the sanitizer runtime is a shared library in clang's own folder, which
# the loader does not search: the programs of the build carry it in their run path.
if(CMAKE_SHARED_LINKER_FLAGS MATCHES "-shared-libsan")
  separate_arguments(dovrin_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${dovrin_flags} -print-runtime-dir
                  OUTPUT_VARIABLE dovrin_runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CMAKE_BUILD_RPATH ${dovrin_runtime_dir})
endif()

# A .pc file finds the install prefix from its own folder (lib/pkgconfig: ../..), so that an
# install into any prefix works.
file(RELATIVE_PATH DOVRIN_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" DOVRIN_PC_TO_PREFIX ${DOVRIN_PC_TO_PREFIX})

# Shared libraries resolve every symbol when linked, except in a build whose sanitizer runtime
# is linked into the programs only (the fuzz build): there the libraries find it at run time.
option(DOVRIN_NO_UNDEFINED "Link the shared libraries with -Wl,--no-undefined" ON)

# A shared library with SONAME lib<name>.so.0. Installed, it finds the libraries it links
# against in its own folder first: a program's run path does not reach a library's needs.
function(dovrin_shared_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES VERSION 0.0.0 SOVERSION 0 INSTALL_RPATH "$ORIGIN")
  if(DOVRIN_NO_UNDEFINED)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  target_link_libraries(${name} PRIVATE dovrin_warnings)
endfunction()

# One test program per folder of tests/: every .cpp in it.
function(dovrin_test_folder folder)
  # A folder's tests may be grouped by what they check (out/ in/ golden/).
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/out/*.cpp ${dir}/in/*.cpp
       ${dir}/golden/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE dovrin_test_support ${ARGN} GTest::gmock_main
                                          dovrin_warnings)
  dovrin_discover_tests(${target})
endfunction()

# Test names by index, not by printed values (a value printed as bytes shows its padding).
# Discovery runs under ctest, so a build never runs what it has just linked.
function(dovrin_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# One program per .cpp of the calling folder but those in EXCLUDE: <prefix>_<name>, built as
# <name>, linked with libDovrin and LIBRARIES, and run as the test <prefix>.<name> with TEST_ARGS.
function(dovrin_program_per_source prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;LINK_OPTIONS;TEST_ARGS;EXCLUDE")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(arg_EXCLUDE)
    list(REMOVE_ITEM sources ${arg_EXCLUDE})
  endif()
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    set(target ${prefix}_${name})
    add_executable(${target} ${source})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE Dovrin ${arg_LIBRARIES} dovrin_warnings)
    target_link_options(${target} PRIVATE ${arg_LINK_OPTIONS})
    add_test(NAME ${prefix}.${name} COMMAND ${target} ${arg_TEST_ARGS})
  endforeach()
endfunction()
