# Helpers that turn a source folder into a library, so that a new file in a subsystem
# folder is built without touching any CMakeLists.txt.

include(PellumoFastBuild)

# pellumo_module(<target> <folder> [QT [NO_WIDGETS]] [LINKS deps...])
# A static library of every .cpp in <folder>; an INTERFACE library while the folder has none.
# Its files are compiled with precompiled headers (Qt's with QT, without Qt Widgets' with
# NO_WIDGETS), a core library's and a library's without Qt Widgets in batches (PellumoFastBuild).
function(pellumo_module target folder)
  cmake_parse_arguments(ARG "QT;NO_WIDGETS" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_link_libraries(${target} PUBLIC pellumo_options ${ARG_LINKS})
    if(ARG_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
      if(ARG_NO_WIDGETS)
        pellumo_precompile(${target} qtcore)
        pellumo_unity(${target})
      else()
        pellumo_precompile(${target} qt)
      endif()
    else()
      # The core's files are compiled in batches; the windows' files each keep captions of the
      # same names, so they are compiled one by one (the libraries without widgets are batched
      # above).
      pellumo_precompile(${target} std)
      pellumo_unity(${target})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE pellumo_options ${ARG_LINKS})
  endif()
endfunction()
