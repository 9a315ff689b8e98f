# Writes C++ test programs from the fixture figures (and from copies and
# crafted figures), compiles them with a project of their own against the
# build tree's libraries, runs them and checks their exit status and output.
# Called with -DTOOL -DORACLE -DFIXTURES -DWORK -DSRC -DTARGETS -DTEMPLATE -DCXX.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/altered")

# The stored values are checked against the numeric geometry first.
run("${ORACLE}" --gtest_filter=FixtureFigures.Committed*)

set(figures "${FIXTURES}/constraints.xml" "${FIXTURES}/locus.xml" "${FIXTURES}/measures.xml"
            "${FIXTURES}/relations.xml")
run("${TOOL}" "${WORK}/fixtures.cpp" ${figures})
run("${TOOL}" --alter "${FIXTURES}/measures.xml" "${WORK}/altered/measures.xml" distance_measure 7)
string(STRIP "${last_output}" altered_id)
run("${TOOL}" "${WORK}/altered.cpp" "${WORK}/altered/measures.xml")
run("${TOOL}" "${WORK}/hostile.cpp" "${FIXTURES}/hostile.xml")
run("${TOOL}" "${WORK}/missing.cpp" "${FIXTURES}/missing.xml")

set(PL_TARGETS "${TARGETS}")
set(PL_WORK "${WORK}")
set(PL_SRC "${SRC}")
configure_file("${TEMPLATE}" "${WORK}/project/CMakeLists.txt" @ONLY)
run("${CMAKE_COMMAND}" -S "${WORK}/project" -B "${WORK}/build" -G Ninja "-DCMAKE_CXX_COMPILER=${CXX}")
run("${CMAKE_COMMAND}" --build "${WORK}/build" -j 4)

function(expect program status)
  execute_process(COMMAND "${WORK}/build/${program}" RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 300)
  message(STATUS "${program} exited with ${got}:\n${out}${err}")
  if(NOT got STREQUAL "${status}")
    message(FATAL_ERROR "${program}: exit status ${got}, expected ${status}")
  endif()
  foreach(text IN LISTS ARGN)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${program}: output does not name \"${text}\"")
    endif()
  endforeach()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

expect(fixtures 0 "Test measures: passed" "Test constraints: passed" "Test relations: passed" "Test locus: passed")
expect(altered 1 "measurement kt${altered_id} is")
# Had any text of the crafted figure become code, the program would not
# compile, would end with 3, or would include more than its four headers.
expect(hostile 0 ": passed")
file(STRINGS "${WORK}/hostile.cpp" includes REGEX "^[ \t]*#")
list(LENGTH includes count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "hostile: ${count} preprocessor lines in the program")
endif()
# A measurement without a stored value, or with one that does not read,
# fails even where the measured value is 0; the one with a value passes.
expect(missing 1 "measurement kt4 is 0" "measurement kt5 is")
string(FIND "${last_output}" "measurement kt6 " kt6)
if(NOT kt6 EQUAL -1)
  message(FATAL_ERROR "missing: the measurement with its stored value failed")
endif()
