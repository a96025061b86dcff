# With QL_SANITIZE every unit, program and test is built with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the program as a memory error
# does. Every test then runs through cmake/sanitized-test.sh, which gathers the reports
# of all the processes the test starts and fails the test on any of them.
set(QL_TEST_LAUNCHER "")
if(QL_SANITIZE)
  set(QL_SANITIZE_FLAGS
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # -O1 and line tables only: about two thirds of the compile time of -O2 -g, and
  # the reports still name function, file and line.
  if(CMAKE_BUILD_TYPE STREQUAL RelWithDebInfo)
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  endif()
  add_compile_options(${QL_SANITIZE_FLAGS})
  add_link_options(${QL_SANITIZE_FLAGS})
  # Every executable made after this links it (see the file).
  add_library(ubsanlog OBJECT ${CMAKE_CURRENT_LIST_DIR}/ubsanlog.cpp)
  link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:ubsanlog>)
  set(QL_TEST_LAUNCHER bash ${CMAKE_SOURCE_DIR}/cmake/sanitized-test.sh)
endif()
