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

# The fonts of every test and of every program a test starts: a fontconfig
# file of the build tree's own (tests/support/fonts.conf.in) that names only
# the font packages the build installs, with its cache beside it, so that a
# machine's other fonts and settings change no picture a test draws. Its
# cache is made here once; fontconfig renews it when a font folder changes.
set(QP_FONT_CACHE ${PROJECT_BINARY_DIR}/tests/fonts/cache)
configure_file(${PROJECT_SOURCE_DIR}/tests/support/fonts.conf.in ${PROJECT_BINARY_DIR}/tests/fonts/fonts.conf @ONLY)
find_program(QP_FC_CACHE fc-cache)
if(QP_FC_CACHE AND NOT EXISTS ${QP_FONT_CACHE})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env FONTCONFIG_FILE=${PROJECT_BINARY_DIR}/tests/fonts/fonts.conf
                          ${QP_FC_CACHE} OUTPUT_QUIET ERROR_QUIET)
endif()
# Its path is a generated source of the tests' main, off the main's command
# line, so that the main's object is the same in every checkout.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/tests/generated/test_fonts.cpp CONTENT
     "// Made by the configure step: the tests' fontconfig file.\nextern const char qpTestFontsFile[] = \"${PROJECT_BINARY_DIR}/tests/fonts/fonts.conf\";\n")

# The main of every test program (tests/support/test_main.cpp): the tests' own
# program identity and fonts, then GoogleTest.
add_library(qp_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp
            ${PROJECT_BINARY_DIR}/tests/generated/test_fonts.cpp)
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
  set_property(GLOBAL APPEND PROPERTY QP_TEST_TARGETS ${name})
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

# qp_fuzz(<name> <sources...> [LINKS <targets...>])
# A reader's fuzz target: its sources define LLVMFuzzerTestOneInput. Every
# build makes <name>_replay, which reads each file of the folder
# fuzz/<name>/ beside the sources (the seed corpus, and the crash inputs
# kept from fuzzing) through the target once; CTest runs it. With QP_FUZZ
# (clang only) the libFuzzer program <name> is made as well.
function(qp_fuzz name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name})
  set(init ${PROJECT_SOURCE_DIR}/tests/support/fuzz_init.cpp)
  add_executable(${name}_replay ${ARG_UNPARSED_ARGUMENTS} ${init} ${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_LINKS} platform_program)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name}_replay PRIVATE QP_FUZZ_CORPUS="${corpus}" QP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  qp_test_code(${name}_replay)
  # The runtime folder it is given must exist (and be private), or the
  # program's temporary files fall back to a shared one in /tmp.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/scratch/run)
  file(CHMOD ${CMAKE_CURRENT_BINARY_DIR}/scratch/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${corpus} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 300
    ENVIRONMENT "TEST_TMPDIR=${CMAKE_CURRENT_BINARY_DIR}/scratch/;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/scratch/run")
  if(QP_FUZZ)
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${init})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} platform_program)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE QP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  endif()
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
  set_property(GLOBAL APPEND PROPERTY QP_TEST_TARGETS ${name})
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

# qp_test_paths(): run once every test and benchmark is defined. The folders
# and files a test program is given as NAME="path" definitions (its data
# folder, the build folder, a resource file it reads) move out of its
# command line into one small generated source of the program's own: each
# NAME becomes the name of a char array defined there and declared in a
# header every source of the program includes. So the command line of a
# test source is the same in every checkout, and ccache gives a fresh clone
# the objects an earlier checkout compiled.
function(qp_test_paths)
  get_property(targets GLOBAL PROPERTY QP_TEST_TARGETS)
  set(names "")
  foreach(target IN LISTS targets)
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      continue()
    endif()
    set(kept "")
    set(content "// Made by the configure step: the paths this program is given.\n")
    set(defined "")
    foreach(definition IN LISTS definitions)
      if(definition MATCHES "^([A-Za-z_][A-Za-z_0-9]*)=\"(.*)\"$")
        set(name ${CMAKE_MATCH_1})
        set(value "${CMAKE_MATCH_2}")
        string(FIND "${value}" "${PROJECT_SOURCE_DIR}/" inSource)
        string(FIND "${value}" "${PROJECT_BINARY_DIR}" inBuild)
        string(FIND "${value}" "$<TARGET_FILE" targetFile)
        if(inSource EQUAL 0 OR inBuild EQUAL 0 OR targetFile EQUAL 0 OR value STREQUAL PROJECT_SOURCE_DIR)
          if(NOT name IN_LIST defined)
            list(APPEND defined ${name})
            list(APPEND kept "${name}=qpPath_${name}")
            string(APPEND content "extern const char qpPath_${name}[] = \"${value}\";\n")
          endif()
          if(NOT name IN_LIST names)
            list(APPEND names ${name})
          endif()
          continue()
        endif()
      endif()
      list(APPEND kept "${definition}")
    endforeach()
    if(NOT defined)
      continue()
    endif()
    set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS ${kept})
    get_target_property(binary ${target} BINARY_DIR)
    file(GENERATE OUTPUT ${binary}/${target}_paths.cpp CONTENT "${content}")
    target_sources(${target} PRIVATE ${binary}/${target}_paths.cpp)
    target_compile_options(${target} PRIVATE -include ${PROJECT_BINARY_DIR}/generated/test_paths.h)
  endforeach()
  list(SORT names)
  set(header "// Made by the configure step: the paths test programs are given, each\n")
  string(APPEND header "// defined in a source generated for the program that uses it.\n#pragma once\n")
  foreach(name IN LISTS names)
    string(APPEND header "extern const char qpPath_${name}[];\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/generated/test_paths.h.new "${header}")
  file(COPY_FILE ${PROJECT_BINARY_DIR}/generated/test_paths.h.new ${PROJECT_BINARY_DIR}/generated/test_paths.h
       ONLY_IF_DIFFERENT)
endfunction()
