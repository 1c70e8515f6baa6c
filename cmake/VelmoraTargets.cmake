# Shared compile settings and the helpers that every folder uses to declare
# its library and its tests.
include(GNUInstallDirs)

# Exact-zero geometry tests must behave as written: no FMA contraction and no
# fast-math.
add_library(velmora_settings INTERFACE)
target_compile_options(velmora_settings INTERFACE
  -Wall -Wextra -ffp-contract=off -fno-fast-math)
# GCC 12's optimiser reports overlapping copies inside std::string that cannot
# happen (a known regression of that release), so it is off for GCC 12 only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velmora_settings INTERFACE -Wno-restrict)
endif()
if(VELMORA_SANITIZE)
  target_compile_options(velmora_settings INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velmora_settings INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build: everything the harnesses link is instrumented for libFuzzer
# and checked by ASan and UBSan; only the harnesses link libFuzzer itself.
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(velmora_settings INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(velmora_settings INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(velmora_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)

# The resources, with the default content that fills a new program folder, as
# a build run from the source tree finds them.
set(VELMORA_SOURCE_RES_DIR ${PROJECT_SOURCE_DIR}/res)

# velmora_library(NAME SOURCES... [DEPENDS targets...])
# A static library of one subsystem or platform layer.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC velmora_settings ${ARG_DEPENDS})
endfunction()

# velmora_module(NAME SOURCES... [DEPENDS targets...])
# A module of ours that the program opens with dlopen the first time a window
# or job needs the large libraries it links; the program never links it. It
# sits beside the executables in the build tree and in the library folder of
# an installed program, where platform/module looks for it.
add_custom_target(velmora_modules)
function(velmora_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_settings ${ARG_DEPENDS})
  # Only the entry is exported; the rest stays the module's own.
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # A sanitised module takes its runtime from the executable that opens it.
  if(NOT VELMORA_SANITIZE AND NOT VELMORA_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velmora)
  add_dependencies(velmora_modules ${name})
endfunction()

# velmora_test(NAME LABEL unit|gl|gui SOURCES... DEPENDS targets...)
# One GoogleTest executable; each test case becomes a CTest test carrying the
# label, so scripts can select unit, gl or gui tests.
find_package(GTest)
include(GoogleTest)
# Test code is most of the build and runs briefly: it is compiled for build
# speed. The program it drives keeps its optimisation, in the libraries the
# tests link. The fuzz build keeps its harnesses as fast as the code they call.
add_library(velmora_test_code INTERFACE)
target_link_libraries(velmora_test_code INTERFACE velmora_settings)
if(NOT VELMORA_FUZZ)
  target_compile_options(velmora_test_code INTERFACE -O0)
endif()
# Test files are compiled several at once: a test's fixture in an anonymous
# namespace then sits in an included file, which GCC takes for a header.
# A shared precompiled header that does not fit a test's flags is reported,
# not silently parsed again.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(velmora_test_code INTERFACE -Wno-subobject-linkage -Winvalid-pch)
endif()
# wx compiles with 64-bit file offsets, which the C library's headers in the
# precompiled header see: every test takes them, wx or not, so that one
# precompiled header fits all (off_t is 64 bits here anyway).
target_compile_definitions(velmora_test_code INTERFACE _FILE_OFFSET_BITS=64)
# Likewise -pthread, which wx and GoogleTest build with, defines _REENTRANT.
target_compile_options(velmora_test_code INTERFACE -pthread)
set(VELMORA_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unity compile")
function(velmora_test name)
  cmake_parse_arguments(ARG "" "LABEL;DISPLAY" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # GUI tests start wx in their own main(), which gives the run user folders
  # of its own; the others get theirs before GoogleTest's main() starts.
  if(ARG_LABEL STREQUAL "gui")
    set(test_main velmora_gui_test_main)
  else()
    set(test_main GTest::gtest_main velmora_test_user_folders)
  endif()
  target_link_libraries(${name} PRIVATE velmora_test_code GTest::gtest ${test_main}
                        ${ARG_DEPENDS})
  # Pictures and files a test keeps for whoever reads the run go under the
  # build tree, never into the source tree.
  target_compile_definitions(${name} PRIVATE
    VELMORA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    VELMORA_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Most of a small test file's compile is parsing GoogleTest, the standard
  # library and wx again: one compile of several files parses them once.
  set_target_properties(${name} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_TEST_UNITY_BATCH})
  # The headers every test parses come precompiled, once for each kind.
  if(ARG_LABEL STREQUAL "gui")
    target_precompile_headers(${name} REUSE_FROM velmora_test_pch_gui)
  else()
    target_precompile_headers(${name} REUSE_FROM velmora_test_pch_unit)
  endif()
  # Whatever the test drives may open the program's modules from bin/.
  add_dependencies(${name} velmora_modules)
  set(properties LABELS ${ARG_LABEL} TIMEOUT 120)
  # Every GUI test runs on an X server of its own, so they run side by side;
  # DISPLAY names another starter of one in tests/support.
  if(ARG_LABEL STREQUAL "gui")
    if(NOT ARG_DISPLAY)
      set(ARG_DISPLAY own-display)
    endif()
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/${ARG_DISPLAY})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ${properties})
endfunction()

# Every layer in dependency order, lowest first. src/ and tests/ both take a
# folder in once it has its CMakeLists.txt.
set(VELMORA_LAYERS
  platform/text platform/fs platform/module platform/gfx platform/draw
  platform/image platform/media platform/web platform/workbook platform/db platform/desktop
  foundation objects document view3d plan2d library output shell packer)
function(velmora_add_layers)
  foreach(layer IN LISTS VELMORA_LAYERS)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/CMakeLists.txt)
      add_subdirectory(${layer})
    endif()
  endforeach()
endfunction()

# wxWidgets for the window layers and the GUI tests; the model libraries never
# link it.
find_package(wxWidgets REQUIRED COMPONENTS gl aui core base)
add_library(velmora_wx INTERFACE)
target_include_directories(velmora_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(velmora_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(velmora_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(velmora_wx INTERFACE ${wxWidgets_LIBRARIES})

# The precompiled headers of the tests: one for the headless tests and one,
# with wx, for the GUI tests, each built once with the test code's flags and
# reused by every test executable of its kind.
if(VELMORA_TESTS)
  set(VELMORA_TEST_PCH_HEADERS
    <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <string> <string_view> <vector>)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test-pch/PrecompiledHeaderOwner.cpp
       CONTENT "// Only the owner of the tests' precompiled headers.\n")
  foreach(kind unit gui)
    add_library(velmora_test_pch_${kind} OBJECT
                ${CMAKE_BINARY_DIR}/test-pch/PrecompiledHeaderOwner.cpp)
    target_link_libraries(velmora_test_pch_${kind} PRIVATE velmora_test_code GTest::gtest)
    target_precompile_headers(velmora_test_pch_${kind} PRIVATE ${VELMORA_TEST_PCH_HEADERS})
  endforeach()
  target_link_libraries(velmora_test_pch_gui PRIVATE velmora_wx)
  target_precompile_headers(velmora_test_pch_gui PRIVATE <wx/wx.h>)
endif()
