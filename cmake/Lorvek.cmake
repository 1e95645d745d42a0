# lorvek_library(NAME DEPS...): a static library of every .cpp under the calling folder, its
# subfolders included
# (an interface library while the folder has no source yet).
function(lorvek_library name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
    return()
  endif()
  file(GLOB_RECURSE _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src} ${_hdr})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# lorvek_test(NAME [QT_MAIN] DEPS...): one GoogleTest binary of every .cpp in the calling test
# folder (nothing while the folder has no test yet). QT_MAIN gives it the main of the widget tests
# (one QApplication for the binary) instead of GoogleTest's own. Every test binary links the
# shared test support.
function(lorvek_test name)
  cmake_parse_arguments(PARSE_ARGV 1 _t "QT_MAIN" "" "")
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  if(_t_QT_MAIN)
    set(_main lv_testmain_qt)
  else()
    set(_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${_t_UNPARSED_ARGUMENTS} lv_testsupport GTest::gtest ${_main})
  target_compile_definitions(${name} PRIVATE LORVEK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             LORVEK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
