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
  set(properties)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_LOCK)
    list(APPEND properties RESOURCE_LOCK "${T_LOCK}")
  endif()
  if(properties)
    gtest_discover_tests(${name} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
