# One wrapper per kind of target, so that each folder's CMakeLists.txt stays a few lines.
# Sources are picked up by glob: adding a file to a folder adds it to the folder's target.

set(NUM_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)
set(NUM_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# Our code in a fuzzing tree: instrumented for coverage; only the fuzz programs link libFuzzer's main.
set(NUM_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                   -fno-omit-frame-pointer)

function(num_common target)
  target_compile_options(${target} PRIVATE ${NUM_WARNINGS})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/numerology")
  if(NUM_FUZZ)
    target_compile_options(${target} PRIVATE ${NUM_FUZZ_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(NUM_SANITIZE)
    target_compile_options(${target} PRIVATE ${NUM_SANITIZE_FLAGS})
    target_link_options(${target} PUBLIC ${NUM_SANITIZE_FLAGS})
  endif()
endfunction()

function(num_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A folder handed to a wrapper must hold sources: an empty one is a mistake, not a target to skip.
function(num_require_cpp dir)
  file(GLOB_RECURSE cpps CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT cpps)
    message(FATAL_ERROR "Aucune source .cpp dans ${dir}")
  endif()
endfunction()

# Dependencies are checked once every folder is read (a target may be defined in a later folder): a name
# that is not one of our targets stops the configuration.
function(num_record_deps target)
  foreach(d IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY NUM_DEPENDANCES "${target}>${d}")
  endforeach()
endfunction()

function(num_verify_deps)
  get_property(pairs GLOBAL PROPERTY NUM_DEPENDANCES)
  set(unknown "")
  foreach(p IN LISTS pairs)
    string(REPLACE ">" ";" parts "${p}")
    list(GET parts 1 d)
    # Names with "::" are imported targets, maybe found in one folder only; CMake itself refuses an
    # unknown one when it generates.
    if(NOT d MATCHES "::" AND NOT TARGET ${d})
      list(GET parts 0 t)
      list(APPEND unknown "${t} -> ${d}")
    endif()
  endforeach()
  if(unknown)
    list(JOIN unknown "\n  " liste)
    message(FATAL_ERROR "Dépendances inconnues :\n  ${liste}")
  endif()
endfunction()

# Links a target to its dependencies and records them for the final check.
function(num_link target scope)
  if(ARGN)
    num_record_deps(${target} ${ARGN})
    target_link_libraries(${target} ${scope} ${ARGN})
  endif()
endfunction()

# The sources given, or every source under the current folder (which must hold some).
function(num_sources_or_folder out)
  if(ARGN)
    set(${out} ${ARGN} PARENT_SCOPE)
  else()
    num_require_cpp("${CMAKE_CURRENT_SOURCE_DIR}")
    num_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
    set(${out} ${srcs} PARENT_SCOPE)
  endif()
endfunction()

# num_library(name [SHARED] [SOURCES ...] [DEPS ...]) : a library of the sources given, or of every source
# under the current folder.
function(num_library name)
  cmake_parse_arguments(A "SHARED" "" "DEPS;SOURCES" ${ARGN})
  num_sources_or_folder(srcs ${A_SOURCES})
  if(A_SHARED)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  num_common(${name})
  num_link(${name} PUBLIC ${A_DEPS})
endfunction()

# num_program(name [SOURCES ...] [DEPS ...]) : an executable in the program folder, installed with it.
function(num_program name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  num_sources_or_folder(srcs ${A_SOURCES})
  add_executable(${name} ${srcs})
  num_common(${name})
  num_link(${name} PRIVATE ${A_DEPS})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# num_host_tool(name DIR dir [PLAIN] SOURCES ... [DEPS ...]) : a program the build runs, kept out of the
# program folder (in build/DIR). PLAIN: warnings only, no sanitizer (a tool that runs at build time in
# a sanitizer tree and links nothing sanitized).
function(num_host_tool name)
  cmake_parse_arguments(A "PLAIN" "DIR" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_PLAIN)
    target_compile_options(${name} PRIVATE ${NUM_WARNINGS})
  else()
    num_common(${name})
  endif()
  num_link(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${A_DIR}")
endfunction()

# num_tests(area [QT] [DEPS ...] [NEEDS ...]) : one GoogleTest program per folder of tests/.
# QT tests get a main() that creates a QApplication on the offscreen platform. NEEDS: targets built before
# the tests run (the programs and data files they use).
function(num_tests area)
  cmake_parse_arguments(A "QT" "" "DEPS;NEEDS" ${ARGN})
  num_require_cpp("${CMAKE_CURRENT_SOURCE_DIR}")
  num_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  set(exe test_${area})
  add_executable(${exe} ${srcs})
  num_common(${exe})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(A_QT)
    target_link_libraries(${exe} PRIVATE num_testmain_qt)
  else()
    target_link_libraries(${exe} PRIVATE num_testmain)
  endif()
  num_link(${exe} PRIVATE ${A_DEPS})
  target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gmock)
  if(A_NEEDS)
    num_record_deps(${exe} ${A_NEEDS})
    add_dependencies(${exe} ${A_NEEDS})
  endif()
  target_compile_definitions(${exe} PRIVATE
    NUM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NUM_PROGRAM_DIR="${NUM_PROGRAM_DIR}/"
    NUM_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data/")
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NUM_TEST=1"
    DISCOVERY_TIMEOUT 60)
endfunction()

# num_bench(name [OWN_MAIN] SOURCES ... [DEPS ...] [NEEDS ...]) : a Google Benchmark program from the
# sources given. OWN_MAIN: the program has its own main() (painting needs the application object first).
function(num_bench name)
  cmake_parse_arguments(A "OWN_MAIN" "" "DEPS;SOURCES;NEEDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  num_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  num_link(${name} PRIVATE ${A_DEPS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
  endif()
  if(A_NEEDS)
    num_record_deps(${name} ${A_NEEDS})
    add_dependencies(${name} ${A_NEEDS})
  endif()
  target_compile_definitions(${name} PRIVATE NUM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" NUM_PROGRAM_DIR="${NUM_PROGRAM_DIR}/")
endfunction()
