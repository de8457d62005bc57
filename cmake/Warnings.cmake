# One warning set for every target of the project.
add_library(fortline_warnings INTERFACE)
target_compile_options(fortline_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wimplicit-fallthrough
  -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(fortline_warnings INTERFACE -Wduplicated-cond -Wlogical-op -Wuseless-cast)
endif()
if(FORTLINE_WERROR)
  target_compile_options(fortline_warnings INTERFACE -Werror)
endif()
