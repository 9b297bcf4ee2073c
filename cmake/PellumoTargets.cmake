# Helpers that turn a source folder into a library, so that a new file in a subsystem
# folder is built without touching any CMakeLists.txt.

# pellumo_module(<target> <folder> [QT] [LINKS deps...])
# A static library of every .cpp in <folder>; an INTERFACE library while the folder has none.
function(pellumo_module target folder)
  cmake_parse_arguments(ARG "QT" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_link_libraries(${target} PUBLIC pellumo_options ${ARG_LINKS})
    if(ARG_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE pellumo_options ${ARG_LINKS})
  endif()
endfunction()
