# Install rules, the CMake package (find_package(UlvoDriver CONFIG) with
# UlvoDriver:: targets) and the pkg-config file.
include(CMakePackageConfigHelpers)

set(ULVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/UlvoDriver)

install(TARGETS UlvoDriver common
  EXPORT UlvoDriverTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/UlvoDriver)
install(TARGETS spectrum_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB ULVO_COMMON_HEADERS ${PROJECT_SOURCE_DIR}/common/include/*.h)
install(FILES ${ULVO_COMMON_HEADERS} ${ULVO_GENERATED_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/UlvoDriver)

install(EXPORT UlvoDriverTargets
  NAMESPACE UlvoDriver::
  DESTINATION ${ULVO_INSTALL_CMAKEDIR})
# The JDK of this build, for consumers whose JAVA_HOME is unset.
get_filename_component(ULVO_JAVA_HOME "${JAVA_INCLUDE_PATH}/.." ABSOLUTE)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/UlvoDriverConfig.cmake.in
  ${CMAKE_BINARY_DIR}/UlvoDriverConfig.cmake
  INSTALL_DESTINATION ${ULVO_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/UlvoDriverConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/UlvoDriverConfig.cmake ${CMAKE_BINARY_DIR}/UlvoDriverConfigVersion.cmake
  DESTINATION ${ULVO_INSTALL_CMAKEDIR})

set(ULVO_PC_JNI_CFLAGS "")
foreach(dir IN LISTS JNI_INCLUDE_DIRS)
  string(APPEND ULVO_PC_JNI_CFLAGS " -I${dir}")
endforeach()
# The .pc file names its prefix relative to where it is installed.
file(RELATIVE_PATH ULVO_PC_PREFIX_FROM_PCDIR /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" ULVO_PC_PREFIX_FROM_PCDIR "${ULVO_PC_PREFIX_FROM_PCDIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/ulvodriver.pc.in ${CMAKE_BINARY_DIR}/ulvodriver.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/ulvodriver.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
