# ulvo_generate_proxies(<prefix> PROXY_DIR <dir> OUT <dir> TARGET <name> [C_HEADER <name>]
#                       [IMPORT <dir>...])
#
# IMPORT names directories of descriptions whose classes PROXY_DIR's proxies
# use but which are generated elsewhere.
#
# Runs the proxy generator over every *.desc under PROXY_DIR into OUT, as a
# build step named TARGET.  Sets <prefix>_CPP (the proxy sources),
# <prefix>_JAVA (the stand-in Java classes), <prefix>_HEADERS and
# <prefix>_TESTS (the every-member tests) in the caller's scope.
set(ULVO_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/../generator/ulvogen.py)
# Every file of the generator: the command line above and the package it runs.
file(GLOB ULVO_GENERATOR_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../generator/ulvogen/*.py)
list(APPEND ULVO_GENERATOR_FILES ${ULVO_GENERATOR})

function(ulvo_generate_proxies prefix)
  cmake_parse_arguments(G "" "PROXY_DIR;OUT;TARGET;C_HEADER" "IMPORT" ${ARGN})
  set(imports)
  foreach(dir IN LISTS G_IMPORT)
    list(APPEND imports --import ${dir})
    file(GLOB_RECURSE imported CONFIGURE_DEPENDS ${dir}/*.desc ${dir}/*.shape)
    list(APPEND descs ${imported})
  endforeach()
  if(NOT G_C_HEADER)
    set(G_C_HEADER UlvoDriver.h)
  endif()
  file(GLOB_RECURSE own CONFIGURE_DEPENDS ${G_PROXY_DIR}/*.desc ${G_PROXY_DIR}/*.shape)
  list(APPEND descs ${own})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ULVO_GENERATOR_FILES})
  # The outputs depend on what the descriptions declare: ask the generator.
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${ULVO_GENERATOR} --proxy-dir ${G_PROXY_DIR} --out ${G_OUT} --c-header ${G_C_HEADER} ${imports} --list
    OUTPUT_VARIABLE outputs ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "proxy generator failed:\n${errors}")
  endif()
  string(REPLACE "\n" ";" outputs "${outputs}")
  list(FILTER outputs EXCLUDE REGEX "^$")
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${ULVO_GENERATOR} --proxy-dir ${G_PROXY_DIR} --out ${G_OUT} --c-header ${G_C_HEADER} ${imports}
    DEPENDS ${descs} ${ULVO_GENERATOR_FILES}
    COMMENT "Generating proxies from ${G_PROXY_DIR}"
    VERBATIM)
  add_custom_target(${G_TARGET} DEPENDS ${outputs})
  foreach(kind CPP JAVA HEADERS TESTS)
    set(list_${kind} ${outputs})
  endforeach()
  list(FILTER list_CPP INCLUDE REGEX "/proxy/.*\\.cpp$")
  list(FILTER list_TESTS INCLUDE REGEX "/tests/.*_test\\.cpp$")
  list(FILTER list_JAVA INCLUDE REGEX "\\.java$")
  list(FILTER list_HEADERS INCLUDE REGEX "\\.(h|hpp)$")
  set(${prefix}_CPP ${list_CPP} PARENT_SCOPE)
  set(${prefix}_JAVA ${list_JAVA} PARENT_SCOPE)
  set(${prefix}_HEADERS ${list_HEADERS} PARENT_SCOPE)
  set(${prefix}_TESTS ${list_TESTS} PARENT_SCOPE)
endfunction()
