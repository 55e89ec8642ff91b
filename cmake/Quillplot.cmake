# Helpers shared by every folder's CMakeLists.txt.

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

# qp_library(<name> <sources...> [LINKS <targets...>])
# One static library per source folder. Headers are included from the
# repository root: #include "platform/memory/memory.h".
function(qp_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY QP_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY QP_LIBRARIES ${name})
endfunction()

# The rank of a folder in the order: its own, or that of the nearest listed
# folder it lies in; -1 outside them all.
function(qp_folder_rank folder order out)
  set(rank -1)
  while(rank EQUAL -1 AND folder)
    list(FIND order ${folder} rank)
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# qp_check_link_layers(<folders...>)
# Fails the configure step when a library links one of a folder above its
# own in the given order (bottom first), or one of its own folder defined
# after it: so the libraries' links form no cycle and follow the layers.
function(qp_check_link_layers)
  get_property(libraries GLOBAL PROPERTY QP_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(folder ${library} QP_FOLDER)
    qp_folder_rank(${folder} "${ARGN}" rank)
    list(FIND libraries ${library} defined)
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(NOT TARGET ${link})
        continue()
      endif()
      get_target_property(linkFolder ${link} QP_FOLDER)
      if(NOT linkFolder)
        continue()
      endif()
      qp_folder_rank(${linkFolder} "${ARGN}" linkRank)
      list(FIND libraries ${link} linkDefined)
      if(linkRank GREATER rank)
        message(SEND_ERROR "${library} (${folder}) links ${link} of ${linkFolder}, a folder above it")
      elseif(linkRank EQUAL rank AND linkDefined GREATER_EQUAL defined)
        message(SEND_ERROR "${library} links ${link}, which ${folder}/CMakeLists.txt defines after it")
      endif()
    endforeach()
  endforeach()
endfunction()

# The main of every test program (tests/support/test_main.cpp): the tests' own
# program identity, then GoogleTest.
add_library(qp_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
target_link_libraries(qp_test_main PUBLIC platform_program GTest::gtest)
target_include_directories(qp_test_main PRIVATE ${PROJECT_SOURCE_DIR})

# qp_test_code(<target>): a test program's own code is compiled without
# optimisation. Its sources are large (a case is a body of assertions) and
# spend their time in the program's libraries, which keep the build type's
# flags; optimising them took three times as long to compile for no gain
# in how fast the tests run. Benchmarks are not test code.
function(qp_test_code target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()
qp_test_code(qp_test_main)

# qp_test(<name> <sources...> [LINKS <targets...>])
# A GoogleTest program; its cases are listed to CTest when the tests run.
function(qp_test name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest qp_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  qp_test_code(${name})
  target_compile_definitions(${name} PRIVATE
    QP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
    QP_BUILD_DIR="${PROJECT_BINARY_DIR}")
  # Each build tree gets its own scratch folder, so that a plain and a
  # sanitizer run at the same time never share temporary files.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/scratch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "TEST_TMPDIR=${CMAKE_CURRENT_BINARY_DIR}/scratch/")
endfunction()

# qp_benchmark(<name> <sources...> [LINKS <targets...>])
# A Google Benchmark program; built, not run by CTest.
function(qp_benchmark name)
  if(NOT QP_BENCHMARKS)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# qp_soname(<var> <pkg-config prefix> <library name>): the soname of a library
# found through pkg-config, for a library opened with lazylib on first use.
function(qp_soname var prefix name)
  find_library(QP_${name}_FILE ${name} HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
  execute_process(COMMAND objdump -p ${QP_${name}_FILE} OUTPUT_VARIABLE dump)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no soname in ${QP_${name}_FILE}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
