# Helpers shared by every folder's CMakeLists.txt.

# pl_library(name folder) declares a static library whose sources are added
# with target_sources by the folder, with include paths relative to src/.
function(pl_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# pl_test(name lib sources...) builds one GoogleTest executable and registers its tests.
function(pl_test name)
  # LOCK names a resource the tests share with other processes (the one test
  # display: its clipboard, its screen for screenshots): ctest runs the tests
  # holding the same lock one at a time.
  cmake_parse_arguments(T "" "LOCK" "LIBS;SOURCES;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # The labels and the lock are set on the discovered tests by a file CTest
  # reads after the discovered list: passed through gtest_discover_tests'
  # PROPERTIES, a list of two labels splits into separate arguments and the
  # lock after it is lost, so such tests ran beside the display's other users.
  set(assignments "")
  if(T_LABELS)
    string(APPEND assignments " LABELS \"${T_LABELS}\"")
  endif()
  if(T_LOCK)
    string(APPEND assignments " RESOURCE_LOCK \"${T_LOCK}\"")
  endif()
  if(assignments)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${file}" "if(DEFINED ${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES${assignments})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
  endif()
endfunction()

# pl_embed_resources(target file struct array count files...) builds the
# files of the folder's res/ into the target as byte tables: `file` (in the
# binary folder) defines `array`, an array of `struct` {name, data, size},
# and its length `count`; the target's code declares both.
function(pl_embed_resources target output struct array count)
  set(tables "")
  set(entries "")
  set(index 0)
  foreach(res IN LISTS ARGN)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/${res})
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/res/${res} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND tables "const unsigned char kResource${index}[] = {${bytes}};\n")
    string(APPEND entries "    {\"${res}\", kResource${index}, sizeof kResource${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${output}.new
       "#include <cstddef>\nstruct ${struct} { const char* name; const unsigned char* data; std::size_t size; };\n"
       "namespace {\n${tables}}\n"
       "extern const ${struct} ${array}[] = {\n${entries}};\n"
       "extern const std::size_t ${count} = ${index};\n")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/${output}.new ${CMAKE_CURRENT_BINARY_DIR}/${output} COPYONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${output})
endfunction()
