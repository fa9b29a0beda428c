# One Qt Test executable per test folder: every *.cpp of the folder is compiled
# into tst_<name>, whose main() (from tests/support) runs each registered test
# class in turn, or the classes named on its command line. CTest runs each
# class as an entry of its own, <name>.<Class>, so a failure names its class.

# The exit code of a test program none of whose tests failed but one of which
# skipped (tests/support/TestMain.cpp): CTest shows such an entry as skipped.
set(CELEBRIX_TEST_SKIP_CODE 77)

# Marks a CTest entry of a test program as skipped when the program says so.
function(celebrix_test_skips test)
  set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE ${CELEBRIX_TEST_SKIP_CODE})
endfunction()

function(celebrix_add_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(tst_${name} ${sources})
  target_link_libraries(tst_${name} PRIVATE celebrix_testsupport ${ARGN})
  # The classes are read from the sources: a class added to a file re-runs the configuration.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  set(classes)
  foreach(source ${sources})
    file(STRINGS ${source} registrations REGEX "^[ \t]*CELEBRIX_TEST_CLASS\\(")
    foreach(registration ${registrations})
      string(REGEX REPLACE "^[ \t]*CELEBRIX_TEST_CLASS\\(([A-Za-z0-9_]+)\\).*" "\\1" class "${registration}")
      list(APPEND classes ${class})
    endforeach()
  endforeach()
  if(NOT classes)
    message(FATAL_ERROR "tests/${name} registers no test class")
  endif()
  foreach(class ${classes})
    add_test(NAME ${name}.${class} COMMAND tst_${name} ${class})
    set_tests_properties(${name}.${class} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CELEBRIX_TESTDATA=${CELEBRIX_TESTDATA_DIR}"
      LABELS ${name}
      TIMEOUT 600)
    celebrix_test_skips(${name}.${class})
  endforeach()
endfunction()
