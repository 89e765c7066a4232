# The steps of the consumer test, each a test of the suite (tests/CMakeLists.txt passes the
# build's facts as -D arguments): cmake -DSTEP=<step> ... -P Check.cmake
#   install       a fresh install of the build into PREFIX, and of the component dovrin alone
#                 into PREFIX-dovrin, as a device build installs it
#   find_package  this folder's project, copied out of the tree, configured against PREFIX
#                 only, built with the build's compiler and flags, and run
#   pkg_config    main.cpp compiled and linked with `pkg-config --cflags --libs dovrin` from
#                 PREFIX's .pc files, and run
#   contents      what the installs hold: the expected files and no other, nothing of tests/,
#                 bench/ or fuzz/, no path of the source or build tree in a package file
#   symbols       the installed library exports what the built one does; the SONAMEs
cmake_minimum_required(VERSION 3.25)

# Runs a command; out holds what it printed.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}: ${rc}\n${output}")
  endif()
  set(out "${output}" PARENT_SCOPE)
endfunction()

# The consumer's sources, away from the source tree, copied by the install step.
function(copy_consumer)
  file(COPY ${SOURCE}/tests/consumer/CMakeLists.txt ${SOURCE}/tests/consumer/main.cpp
       DESTINATION ${WORK}/src)
endfunction()

# The consumer runs, and says what it read back.
function(run_consumer program)
  run(${program})
  message(STATUS "${out}")
  if(NOT out MATCHES "ssh: port 2222, known host 10.0.0.2 key AAAAC3, tunnel backup to 10.0.0.9")
    message(FATAL_ERROR "unexpected output of ${program}")
  endif()
endfunction()

separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(linker_flags UNIX_COMMAND "${LINKER_FLAGS}")
set(lib ${PREFIX}/${LIBDIR})

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX} ${PREFIX}-dovrin)
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}-dovrin --component dovrin)
  # Copied once here: the steps that build it run side by side.
  copy_consumer()

elseif(STEP STREQUAL "find_package")
  file(REMOVE_RECURSE ${WORK}/find_package)
  run(${CMAKE_COMMAND} -S ${WORK}/src -B ${WORK}/find_package -G ${GENERATOR}
      -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
      -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" "-DCMAKE_BUILD_RPATH=${RPATH}"
      -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${WORK}/find_package)
  run_consumer(${WORK}/find_package/consumer)

elseif(STEP STREQUAL "pkg_config")
  file(MAKE_DIRECTORY ${WORK}/pkg_config)
  set(ENV{PKG_CONFIG_PATH} ${lib}/pkgconfig)
  run(pkg-config --cflags --libs dovrin)
  separate_arguments(dovrin_flags UNIX_COMMAND "${out}")
  run(${CXX} ${cxx_flags} -std=c++20 ${WORK}/src/main.cpp ${dovrin_flags} ${linker_flags}
      -o ${WORK}/pkg_config/consumer)
  string(JOIN ":" library_path ${lib} ${RPATH})
  set(ENV{LD_LIBRARY_PATH} "${library_path}")
  run_consumer(${WORK}/pkg_config/consumer)

elseif(STEP STREQUAL "contents")
  set(platform_libs vok vokquelm vokl3 vokacl)
  set(expected
      ${LIBDIR}/libDovrin.so ${LIBDIR}/libDovrin.so.0 ${LIBDIR}/libDovrin.so.${VERSION}
      include/dovrin/entity/Ssh.h include/dovrin/collections/KeyKinds.h
      ${LIBDIR}/cmake/Dovrin/DovrinConfig.cmake ${LIBDIR}/cmake/Dovrin/DovrinConfigVersion.cmake
      ${LIBDIR}/cmake/Dovrin/DovrinTargets.cmake ${LIBDIR}/pkgconfig/dovrin.pc)
  set(expected_platform include/vok-platform/vok/Ptr.h include/vok-platform/acl/ServiceAclTypeVrfMap.h
      ${LIBDIR}/cmake/Vok/VokConfig.cmake ${LIBDIR}/cmake/Vok/VokConfigVersion.cmake
      ${LIBDIR}/pkgconfig/vok.pc)
  foreach(name ${platform_libs})
    list(APPEND expected_platform ${LIBDIR}/lib${name}.so ${LIBDIR}/lib${name}.so.0)
  endforeach()
  # Any installed file is one of these.
  string(JOIN "|" libs Dovrin ${platform_libs})
  set(allowed "^(include/(dovrin/(entity|collections)|vok-platform/(vok|quelm|l3|acl))/[A-Za-z0-9]+\\.h"
      "|${LIBDIR}/(lib(${libs})\\.so[.0-9]*|cmake/(Dovrin|Vok)/[A-Za-z-]+\\.cmake|pkgconfig/(dovrin|vok)\\.pc))$")
  string(JOIN "" allowed ${allowed})

  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${SOURCE}/tests/* ${SOURCE}/bench/*
       ${SOURCE}/fuzz/*)
  foreach(prefix ${PREFIX} ${PREFIX}-dovrin)
    file(GLOB_RECURSE installed RELATIVE ${prefix} LIST_DIRECTORIES false ${prefix}/*)
    set(want ${expected})
    if(prefix STREQUAL PREFIX)
      list(APPEND want ${expected_platform})
    endif()
    foreach(file ${want})
      if(NOT file IN_LIST installed)
        message(FATAL_ERROR "${prefix} lacks ${file}")
      endif()
    endforeach()
    foreach(file ${installed})
      if(NOT file MATCHES "${allowed}")
        message(FATAL_ERROR "${prefix} holds ${file}, which is no file of the install")
      endif()
      if(prefix STREQUAL "${PREFIX}-dovrin" AND file IN_LIST expected_platform)
        message(FATAL_ERROR "the component dovrin installs the platform's ${file}")
      endif()
      get_filename_component(name ${file} NAME)
      foreach(source ${sources})
        get_filename_component(source_name ${source} NAME)
        if(source_name STREQUAL name)
          file(SHA256 ${prefix}/${file} installed_hash)
          file(SHA256 ${source} source_hash)
          if(installed_hash STREQUAL source_hash)
            message(FATAL_ERROR "${prefix} holds ${source} as ${file}")
          endif()
        endif()
      endforeach()
      if(file MATCHES "\\.(cmake|pc)$")
        file(READ ${prefix}/${file} text)
        string(FIND "${text}" "${SOURCE}" at)
        if(NOT at EQUAL -1)
          message(FATAL_ERROR "${prefix}/${file} names a path of the tree")
        endif()
      endif()
    endforeach()
  endforeach()

elseif(STEP STREQUAL "symbols")
  run(${NM} -D --defined-only ${LIBRARY})
  set(built "${out}")
  run(${NM} -D --defined-only ${lib}/libDovrin.so.0)
  if(NOT out STREQUAL built)
    message(FATAL_ERROR "the installed libDovrin exports other symbols than the built one")
  endif()
  string(REGEX MATCHALL "\n[^\n]* T [^\n]*" exported "\n${built}")
  list(LENGTH exported count)
  if(count LESS 100)
    message(FATAL_ERROR "the built libDovrin exports only ${count} functions")
  endif()
  foreach(name Dovrin vok vokquelm vokl3 vokacl)
    run(${READELF} -d ${lib}/lib${name}.so)
    if(NOT out MATCHES "\\(SONAME\\)[^\n]*\\[lib${name}\\.so\\.0\\]")
      message(FATAL_ERROR "lib${name}.so has not the SONAME lib${name}.so.0:\n${out}")
    endif()
    string(FIND "${out}" "${BUILD}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the installed lib${name}.so looks for libraries in the build tree")
    endif()
  endforeach()

else()
  message(FATAL_ERROR "no step ${STEP}")
endif()
