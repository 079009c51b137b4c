# Each source folder is one library, and a library reaches only the headers of
# what lies beneath it. The headers are not found through the source tree (from
# there every folder would be in reach) but through a folder of links made for
# each library: FOLDER/name.h for its own headers, nothing else. A library gets
# its own folder of links and those of the libraries it links, so an include
# from a folder above fails to compile, at the line that makes it.

# quince_library(NAME FOLDER [OBJECT] SOURCES source... [LINKS target...])
#   NAME     the CMake target
#   FOLDER   its folder, from the top of the tree (art, screen/terminal)
#   OBJECT   an object library: a host, whose objects must come before the
#            screen library on a program's link line (the screen calls the host)
#   SOURCES  its .cpp files, relative to FOLDER
#   LINKS    what it builds on: libraries beneath it and system libraries
function(quince_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "OBJECT" "" "SOURCES;LINKS")
    if(arg_OBJECT)
        add_library(${name} OBJECT)
    else()
        add_library(${name} STATIC)
    endif()
    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${folder}/)
    target_sources(${name} PRIVATE ${arg_SOURCES})
    quince_headers(${name} ${folder})
    if(arg_LINKS)
        target_link_libraries(${name} PUBLIC ${arg_LINKS})
    endif()
endfunction()

# quince_headers(TARGET FOLDER): the headers of FOLDER (not of the folders
# inside it), reachable from TARGET and all that links it as "FOLDER/name.h".
function(quince_headers target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
        get_filename_component(header_name ${header} NAME)
        file(CREATE_LINK ${header} ${root}/${folder}/${header_name} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
