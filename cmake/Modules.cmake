function(diver_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wno-missing-field-initializers)
  if(DIVER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Sources of one module share headers and template instantiations, so they compile as batches of
# DIVER_UNITY_BATCH files, one translation unit each (0: one file each). The batches keep the
# sources' order, and the objects link in it, so the self-registering types start in the same
# order as file by file. A file whose compile definitions are its own stays alone, so only it
# rebuilds when they change.
set(DIVER_UNITY_BATCH 16 CACHE STRING
  "Sources per translation unit of a module or test program, 0 for one each")
function(diver_unity target)
  if(NOT DIVER_UNITY_BATCH GREATER 0)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(index 0)
  foreach(source ${sources})
    math(EXPR batch "${index} / ${DIVER_UNITY_BATCH}")
    set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${target}_${batch})
    math(EXPR index "${index} + 1")
  endforeach()
  # Groups, unlike CMake's own batches, link in the order they are named.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes an included source for a header and then refuses a coroutine frame that holds
  # a lambda or a type of the file's own anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# diver_module(name dir... [EXCLUDE files...] DEPS libs...): a static library of every .cpp in the
# folders but the excluded ones.
function(diver_module name)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir ${M_UNPARSED_ARGUMENTS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  diver_unity(${name})
  set_property(GLOBAL PROPERTY DIVER_DEPS_${name} ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY DIVER_MODULES ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  diver_warnings(${name})
endfunction()

# diver_tests(area_module [EXCLUDE files...] DEPS libs...): tests/<area>/<module>/*.cpp as one
# GoogleTest program.
# Seconds one test may run; the sanitize build runs several times slower.
set(DIVER_TEST_TIMEOUT 300 CACHE STRING "Seconds one test may run")

function(diver_tests name)
  cmake_parse_arguments(T "" "" "DEPS;EXCLUDE" ${ARGN})
  string(REPLACE "_" "/" dir ${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(file ${T_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    return()
  endif()
  # The shared test support, compiled once for every test program.
  if(NOT TARGET diver_test_support)
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
    add_library(diver_test_support OBJECT ${support})
    target_include_directories(diver_test_support PRIVATE ${CMAKE_SOURCE_DIR})
    diver_warnings(diver_test_support)
  endif()
  add_executable(tests_${name} ${sources})
  # Test files share their headers and the gtest, json and std templates too (a batch of 16 is
  # at most about 1 GB a compiler); in order, the tests list as they do file by file.
  diver_unity(tests_${name})
  diver_link_modules(tests_${name} ${T_DEPS})
  target_link_libraries(tests_${name} PRIVATE diver_test_support GTest::gtest GTest::gmock
    GTest::gtest_main)
  target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(tests_${name} PRIVATE DIVER_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    DIVER_DATA_DIR="${CMAKE_SOURCE_DIR}/data" DIVER_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  diver_warnings(tests_${name})
  include(GoogleTest)
  # NO_PRETTY_VALUES: a case is named by its own name, not by the printed bytes of its value.
  gtest_discover_tests(tests_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${DIVER_TEST_TIMEOUT})
endfunction()

# Modules are object libraries, so their self-registering types always link; an executable takes
# the objects of every module it needs, directly.
function(diver_closure out)
  set(result)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo item)
    get_property(mods GLOBAL PROPERTY DIVER_MODULES)
    if(item IN_LIST mods AND NOT item IN_LIST result)
      list(APPEND result ${item})
      get_property(deps GLOBAL PROPERTY DIVER_DEPS_${item})
      list(APPEND todo ${deps})
    elseif(item STREQUAL "engine")
      get_property(deps GLOBAL PROPERTY DIVER_ENGINE_MODULES)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The libraries from outside the project that the modules linked by diver_link_modules(... ARGN)
# bring.
function(diver_outside_libs out)
  diver_closure(mods ${ARGN})
  get_property(all GLOBAL PROPERTY DIVER_MODULES)
  set(result)
  foreach(mod ${mods})
    get_property(deps GLOBAL PROPERTY DIVER_DEPS_${mod})
    foreach(dep ${deps})
      if(NOT dep IN_LIST all AND NOT dep STREQUAL "engine" AND NOT dep IN_LIST result)
        list(APPEND result ${dep})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(diver_link_modules target)
  diver_closure(mods ${ARGN})
  target_link_libraries(${target} PRIVATE ${mods})
  foreach(mod ${mods})
    get_property(loadables GLOBAL PROPERTY DIVER_LOADABLES_${mod})
    if(loadables)
      add_dependencies(${target} ${loadables})
    endif()
  endforeach()
endfunction()

# diver_loadable(name OWNER module SOURCES files... LIBS libs...): a module beside the executables,
# loaded when first needed; every program with the owner module has it built.
function(diver_loadable name)
  cmake_parse_arguments(L "" "OWNER" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${L_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${L_LIBS})
  diver_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY DIVER_LOADABLES_${L_OWNER} ${name})
  set_property(GLOBAL APPEND PROPERTY DIVER_LOADABLES ${name})
endfunction()

# A test that runs the command on the fixture folder DIR/NAME of case "NAME|MESSAGE" and passes
# when its output matches MESSAGE.
function(diver_failing_data prefix case)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 message)
  set(command ${ARGN})
  list(POP_BACK command dir)
  add_test(NAME ${prefix}.${name} COMMAND ${command} ${dir}/${name})
  set_tests_properties(${prefix}.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${message}")
endfunction()
