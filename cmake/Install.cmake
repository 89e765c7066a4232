# The install of libDovrin, the component "dovrin": the library with its SONAME links, the
# headers a user's include of a module header needs under include/dovrin (entity/Ssh.h is
# <prefix>/include/dovrin/entity/Ssh.h), the package Dovrin (target Dovrin::Dovrin) and
# dovrin.pc. The runtime it links against is the package Vok, found through its own config.
set(DOVRIN_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/dovrin)
set(DOVRIN_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Dovrin)

set_target_properties(Dovrin PROPERTIES EXPORT_NAME Dovrin)
install(TARGETS Dovrin EXPORT DovrinTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dovrin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/entity ${PROJECT_SOURCE_DIR}/collections
        DESTINATION ${DOVRIN_INCLUDEDIR} COMPONENT dovrin FILES_MATCHING PATTERN "*.h")
install(EXPORT DovrinTargets NAMESPACE Dovrin:: DESTINATION ${DOVRIN_CMAKEDIR}
        COMPONENT dovrin)

include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/DovrinConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/DovrinConfig.cmake
                              INSTALL_DESTINATION ${DOVRIN_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/DovrinConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/DovrinConfig.cmake ${PROJECT_BINARY_DIR}/DovrinConfigVersion.cmake
        DESTINATION ${DOVRIN_CMAKEDIR} COMPONENT dovrin)

configure_file(${CMAKE_CURRENT_LIST_DIR}/dovrin.pc.in ${PROJECT_BINARY_DIR}/dovrin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dovrin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT dovrin)
