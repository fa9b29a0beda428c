# One Qt Test executable per test folder: every *.cpp of the folder is compiled
# into tst_<name>, whose main() (from tests/support) runs each registered test
# class in turn.
function(celebrix_add_test_folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(tst_${name} ${sources})
  target_link_libraries(tst_${name} PRIVATE celebrix_testsupport ${ARGN})
  add_test(NAME ${name} COMMAND tst_${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CELEBRIX_TESTDATA=${CELEBRIX_TESTDATA_DIR}"
    TIMEOUT 600)
endfunction()
