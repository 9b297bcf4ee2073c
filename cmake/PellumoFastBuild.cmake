# Quicker builds without changing what is built: precompiled headers and unity builds. Both are
# on in every build, so that what compiles in the test build compiles in the others.
#
#   pellumo_precompile(<target> <set>)
# <target> compiles with the precompiled headers of <set>:
#   std     the standard library (core and the command line: no Qt Widgets)
#   gtest   the standard library and GoogleTest
#   qt      the standard library and Qt Widgets
#   qtcore  the standard library and Qt Core (the libraries without widgets)
#   qttest  the standard library, Qt Widgets and Qt Test (the GUI tests)
# With GCC the first target of a set, kind (executable or library: -fPIE or -fPIC code) and
# folder (whose options the targets share) compiles the headers and the others reuse them; GCC
# ignores the precompiled headers of a file whose options they do not fit and reads the headers
# themselves. A file still includes what it uses itself.
#
#   pellumo_unity(<target>)
# The target's files are compiled a few at a time as one file. For targets whose files keep
# their file-local helpers apart (named namespaces or distinct names); a file whose helper
# clashes with another file's is left out with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

option(PELLUMO_PRECOMPILED_HEADERS "Precompile the standard library, Qt and test framework headers" ON)
option(PELLUMO_UNITY_BUILD "Compile the core libraries' files a few at a time as one file" ON)

set(_pellumo_pch_std <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional>
                     <set> <string> <string_view> <utility> <vector>)
set(_pellumo_pch_gtest ${_pellumo_pch_std} <gtest/gtest.h>)
set(_pellumo_pch_qt ${_pellumo_pch_std} <QAction> <QCheckBox> <QComboBox> <QDir> <QFile> <QLabel> <QLineEdit>
                    <QPainter> <QPushButton> <QString> <QTextDocument> <QWidget>)
set(_pellumo_pch_qtcore ${_pellumo_pch_std} <QByteArray> <QString> <QStringList>)
set(_pellumo_pch_qttest ${_pellumo_pch_qt} <QSignalSpy> <QTest>)

function(pellumo_precompile target set)
  if(NOT PELLUMO_PRECOMPILED_HEADERS)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  string(MAKE_C_IDENTIFIER "pellumo_pch_${set}_${type}_${CMAKE_CURRENT_SOURCE_DIR}" owner_key)
  get_property(owner GLOBAL PROPERTY ${owner_key})
  if(owner AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${_pellumo_pch_${set}})
    set_property(GLOBAL PROPERTY ${owner_key} ${target})
  endif()
endfunction()

function(pellumo_unity target)
  if(PELLUMO_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()
