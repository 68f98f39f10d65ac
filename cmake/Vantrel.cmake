# Build helpers shared by every folder.
#
# Each source folder is one static library named after its path
# (platform/pdf/object -> vantrel_platform_pdf_object). Its sources are the
# folder's *.cpp files; its dependencies are listed explicitly so that the
# direction between folders stays visible and only points downward.

# VANTREL_WERROR (default ON) makes them errors; a packager on a newer
# compiler may switch it off.
set(VANTREL_WARNINGS -Wall -Wextra)
if(VANTREL_WERROR)
  list(APPEND VANTREL_WARNINGS -Werror)
endif()
list(APPEND VANTREL_WARNINGS -Wno-unused-parameter)
# GCC 12 at -O3 reports -Wrestrict inside libstdc++'s std::string whenever a
# literal is appended (GCC bug 105651); the report is about the standard
# library's own code, in every file that builds strings, so it is off for
# that compiler and build type only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VANTREL_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

function(vantrel_target_name out dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" name "vantrel_${rel}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# vantrel_library([DEPS targets...] [PRIVATE_DEPS targets...] [SOURCES extra...])
#   DEPS         project libraries this folder's headers expose (public).
#   PRIVATE_DEPS third-party or project libraries used only inside .cpp files.
#   SOURCES      extra sources, e.g. generated files.
function(vantrel_library)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  vantrel_target_name(name ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${VANTREL_WARNINGS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  set(VANTREL_LAST_LIBRARY ${name} PARENT_SCOPE)
endfunction()

# vantrel_tests([DEPS targets...] [SOURCES extra...])
#   One GoogleTest executable per test folder, from the folder's *.cpp files.
function(vantrel_tests)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${VANTREL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vantrel_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600)
  set(VANTREL_LAST_TEST ${name} PARENT_SCOPE)
endfunction()

# vantrel_bench(name SOURCES... DEPS...)
function(vantrel_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VANTREL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# vantrel_fuzzer(name SOURCES... DEPS... [DICT file] [SEEDS folders...]
#                [ARGS libFuzzer options...] [UNLISTED])
#   libFuzzer targets, built only with clang. Each is part of the `fuzzers`
#   target and listed in ${build}/fuzz/fuzzers.txt, which ./build.sh fuzz
#   runs: seeded from SEEDS (default tests/corpus) and fuzz/corpus/<name>/,
#   with the DICT dictionary and ARGS. UNLISTED targets are built but not
#   run with the others (the fuzz run's own self-check).
function(vantrel_fuzzer name)
  cmake_parse_arguments(A "UNLISTED" "DICT" "DEPS;SOURCES;SEEDS;ARGS" ${ARGN})
  if(NOT VANTREL_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VANTREL_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vantrel_fuzzer_list)
  endif()
  add_dependencies(fuzzers ${name})
  if(A_UNLISTED)
    return()
  endif()
  if(NOT A_SEEDS)
    set(A_SEEDS ${PROJECT_SOURCE_DIR}/tests/corpus)
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    list(APPEND A_SEEDS ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
  if(A_DICT)
    list(APPEND A_ARGS -dict=${A_DICT})
  endif()
  # One line a target: name, program, seed folders, options (';' between).
  string(REPLACE ";" ":" seeds "${A_SEEDS}")
  set_property(GLOBAL APPEND_STRING PROPERTY VANTREL_FUZZER_LINES
    "${name}\t$<TARGET_FILE:${name}>\t${seeds}\t${A_ARGS}\n")
endfunction()

# Writes ${build}/fuzz/fuzzers.txt once every folder has declared its targets.
function(vantrel_fuzzer_list)
  get_property(lines GLOBAL PROPERTY VANTREL_FUZZER_LINES)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz/fuzzers.txt CONTENT "${lines}")
endfunction()

# vantrel_known_false_positive(compiler WARNINGS names... [CONFIGS types...] FILES files...)
#   Turns the warnings (e.g. restrict for -Wrestrict) off for some files of
#   the calling folder, for one compiler and, when given, only at those build
#   types: for warnings that compiler is known to misreport there. Every
#   other file and build keeps them. The caller says why in a one-line comment.
function(vantrel_known_false_positive compiler)
  cmake_parse_arguments(A "" "" "WARNINGS;CONFIGS;FILES" ${ARGN})
  set(condition "$<CXX_COMPILER_ID:${compiler}>")
  if(A_CONFIGS)
    string(REPLACE ";" "," configs "${A_CONFIGS}")
    set(condition "$<AND:${condition},$<CONFIG:${configs}>>")
  endif()
  foreach(warning ${A_WARNINGS})
    set_property(SOURCE ${A_FILES} APPEND PROPERTY COMPILE_OPTIONS "$<${condition}:-Wno-${warning}>")
  endforeach()
endfunction()
