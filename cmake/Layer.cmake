# fortline_layer(NAME <target> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A layer is a static library of every .cpp under <dir>/src (or <dir> itself for the game
# layers) with its public headers under <dir>/include. Layers link only what they may use:
# private dependencies (SDL2, Box2D, curl) never leak their include paths to upper layers.
function(fortline_layer)
  cmake_parse_arguments(L "" "NAME;DIR" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  if(NOT sources)
    # A layer that has no code yet still is a target the layers above can link.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${L_NAME}_empty.cpp)
    file(WRITE ${sources} "// no sources yet\n")
  endif()
  add_library(${L_NAME} STATIC ${sources})
  target_link_libraries(${L_NAME} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS} fortline_warnings)
endfunction()

# fortline_public_headers(<target> <folder> <include-prefix>)
# Makes the headers of <folder> includable as "<include-prefix>/..." and nothing else: the
# target's include root is a folder of the build tree that holds one link, <include-prefix>,
# to <folder>. Putting the repository root on the include path instead would let any file
# include any other layer's headers, private folders included.
function(fortline_public_headers target folder prefix)
  string(REPLACE "/" "_" root_name "${prefix}")
  set(root ${PROJECT_BINARY_DIR}/include_roots/${root_name})
  get_filename_component(link_parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT EXISTS ${root}/${prefix})
    file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
