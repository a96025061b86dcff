# The suite tree: build/ql laid out as an installed suite, programs under their DOS names.
set(QL_TREE ${CMAKE_BINARY_DIR}/ql)
foreach(dir EXE PRG WAV LST SONG MID DFT DOC TEMP)
  file(MAKE_DIRECTORY ${QL_TREE}/${dir})
endforeach()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(ql_add_subfolders)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# Puts an executable target into the suite tree's EXE folder as DOSNAME.
function(ql_program target dosname)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${QL_TREE}/EXE/${dosname})
  set_property(GLOBAL APPEND PROPERTY QL_PROGRAMS ${target})
endfunction()

# Puts a plain file (a batch stand-in, a data file) into the suite tree at RELPATH.
function(ql_tree_file source relpath)
  get_filename_component(dest ${QL_TREE}/${relpath} DIRECTORY)
  file(MAKE_DIRECTORY ${dest})
  configure_file(${source} ${QL_TREE}/${relpath} COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
endfunction()

# A GoogleTest executable run by ctest; QL_TREE and QL_SOURCE are in its environment.
function(ql_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  # gtest_discover_tests runs the listing and every test through this launcher.
  if(QL_TEST_LAUNCHER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${QL_TEST_LAUNCHER}")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QL_TREE=${QL_TREE};QL_SOURCE=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 30)
endfunction()

# A shell end-to-end test run from the source folder against the assembled tree.
function(ql_shell_test name script)
  add_test(NAME ${name} COMMAND ${QL_TEST_LAUNCHER} bash ${script})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QL_TREE=${QL_TREE};QL_SOURCE=${CMAKE_SOURCE_DIR};QL_BUILD=${CMAKE_BINARY_DIR}")
endfunction()

# Puts an executable target at the suite root as DOSNAME (the setup program).
function(ql_root_program target dosname)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${QL_TREE}/${dosname})
  set_property(GLOBAL APPEND PROPERTY QL_PROGRAMS ${target})
endfunction()

# The target `suite`: every program of the suite tree, and TARGETS besides (the
# installer, the distribution's tools, the sound card's driver), without the tests.
function(ql_suite_target)
  get_property(programs GLOBAL PROPERTY QL_PROGRAMS)
  add_custom_target(suite)
  add_dependencies(suite ${programs} ${ARGN})
endfunction()
