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

# A folder without any .cpp yet makes no target; callers link only targets that exist.
function(num_has_cpp out dir)
  file(GLOB_RECURSE cpps CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(cpps)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# num_existing(out t1 t2 ...) : the targets of the list that exist.
function(num_existing out)
  set(found "")
  foreach(t IN LISTS ARGN)
    if(TARGET ${t} OR t MATCHES "::")
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# num_library(name [SHARED] [DEPS ...]) : a library of every source under the current folder.
function(num_library name)
  cmake_parse_arguments(A "SHARED" "" "DEPS" ${ARGN})
  num_has_cpp(has "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT has)
    return()
  endif()
  num_existing(A_DEPS ${A_DEPS})
  num_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  if(A_SHARED)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  num_common(${name})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# num_program(name [GUI] [DEPS ...]) : an executable in the program folder.
function(num_program name)
  cmake_parse_arguments(A "GUI" "" "DEPS" ${ARGN})
  num_has_cpp(has "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT has)
    return()
  endif()
  num_existing(A_DEPS ${A_DEPS})
  num_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_executable(${name} ${srcs})
  num_common(${name})
  if(A_DEPS)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# num_tests(area [QT] [DEPS ...]) : one GoogleTest program per folder of tests/.
# QT tests get a main() that creates a QApplication on the offscreen platform.
function(num_tests area)
  cmake_parse_arguments(A "QT" "" "DEPS" ${ARGN})
  num_has_cpp(has "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT has)
    return()
  endif()
  num_existing(A_DEPS ${A_DEPS})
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
  target_link_libraries(${exe} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${exe} PRIVATE
    NUM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NUM_PROGRAM_DIR="${NUM_PROGRAM_DIR}/"
    NUM_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data/")
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NUM_TEST=1"
    DISCOVERY_TIMEOUT 60)
endfunction()

# num_bench(name [DEPS ...]) : a Google Benchmark program from the sources given.
function(num_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  num_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE NUM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" NUM_PROGRAM_DIR="${NUM_PROGRAM_DIR}/")
endfunction()
