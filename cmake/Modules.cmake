# A module is one folder of src/: its .cpp files form a static library named after the
# folder path (src/platform/core -> platform_core). Its tests are the .cpp files of the
# mirrored folder under tests/ (tests/platform/core -> test_platform_core).
#
#   forge_module(DEPENDS platform_core SQLite::SQLite3 ...)
#   forge_module(DEPENDS ... TEST_DEPENDS extra_lib ...)
function(forge_module)
  cmake_parse_arguments(M "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${rel})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY FORGE_MODULES ${name})

  set(test_dir ${PROJECT_SOURCE_DIR}/tests/${rel})
  file(GLOB test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
  if(test_sources)
    add_executable(test_${name} ${test_sources})
    # test_support brings main(), which sets the test environment (see tests/support/TestMain.cpp).
    target_link_libraries(test_${name} PRIVATE ${name} test_support ${M_TEST_DEPENDS} GTest::gmock)
    # Cases are named by their name generators, never by a dump of the value's bytes.
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES)
  endif()
endfunction()
