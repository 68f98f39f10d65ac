# vantrel_web_writer_tests(DEPS...): the test program of one web writer's
# folder, with the web writers' test fixture and the page and model
# fixtures, built after the example host, which its corpus tests run.
function(vantrel_web_writer_tests)
  vantrel_tests(DEPS ${ARGN}
    SOURCES ${PROJECT_SOURCE_DIR}/tests/writers/web/web_test_fixture.cpp
            ${PROJECT_SOURCE_DIR}/tests/layout/model/page_fixture.cpp
            ${PROJECT_SOURCE_DIR}/tests/pdf/model/model_test_support.cpp)
  if(VANTREL_LAST_TEST)
    add_dependencies(${VANTREL_LAST_TEST} vantrel vantrel_host)
  endif()
endfunction()
