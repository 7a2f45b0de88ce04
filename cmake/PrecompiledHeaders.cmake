# Precompiled headers for the targets on Qt Widgets.
#
# Parsing Qt's headers is most of a unit's compile time here (a unit of the
# forms library compiles three to four times faster with them precompiled).
# Two precompiled sets are built once per tree, each by a target of its own,
# and every other target uses one of them (REUSE_FROM): the test programs and
# their harness the one with GoogleTest's headers too, the rest the one with
# Qt's alone. A set is used only where the compiler takes it as it is; a
# target is left to parse its headers itself where its flags differ in what
# the set depends on (a sanitizer of its own, hidden visibility), where it
# has C sources, or where it does not build on Qt Widgets at all (so that a
# target without Qt cannot come to rely on Qt's declarations).
#
# WZ_PRECOMPILED_HEADERS=OFF builds without them.
option(WZ_PRECOMPILED_HEADERS "Precompile Qt's (and GoogleTest's) headers" ON)

set(WZ_QT_PRECOMPILED_HEADERS
  <string> <vector> <memory> <functional> <optional> <algorithm> <string_view>
  <QString> <QObject> <QPointer> <QTimer> <QDir> <QFile> <QRegularExpression> <QEvent>
  <QApplication> <QWidget> <QKeyEvent> <QClipboard> <QScreen>
  <QDialog> <QMessageBox> <QMenu> <QMenuBar> <QMdiArea> <QPushButton> <QLabel> <QComboBox>
  <QPainter>)
set(WZ_TEST_PRECOMPILED_HEADERS ${WZ_QT_PRECOMPILED_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
  <QTemporaryDir>)

# wz_links(<target> <pattern> <variable>): whether <target> links a library
# whose name matches <pattern>, itself or through the libraries it links.
function(wz_links target pattern variable)
  string(MAKE_C_IDENTIFIER "WZ_LINKS_${pattern}_${target}" memo)
  get_property(known GLOBAL PROPERTY ${memo} SET)
  if(known)
    get_property(result GLOBAL PROPERTY ${memo})
    set(${variable} ${result} PARENT_SCOPE)
    return()
  endif()
  set(result FALSE)
  get_target_property(type ${target} TYPE)
  set(libraries)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(libraries ${target} LINK_LIBRARIES)
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(library ${libraries} ${interface})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(library MATCHES "${pattern}")
      set(result TRUE)
    elseif(TARGET ${library})
      get_target_property(imported ${library} IMPORTED)
      if(NOT imported)
        wz_links(${library} "${pattern}" result)
      endif()
    endif()
    if(result)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY ${memo} ${result})
  set(${variable} ${result} PARENT_SCOPE)
endfunction()

# wz_can_share_precompiled(<target> <variable>): whether <target>'s units
# can use a set built with the tree's common flags.
function(wz_can_share_precompiled target variable)
  set(${variable} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(imported ${target} IMPORTED)
  if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  # The sanitizers of the whole tree are the sets' own; a target with
  # sanitizers of its own (ThreadSanitizer) cannot use them.
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_property(common DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  list(FILTER options INCLUDE REGEX "^-f(no-)?sanitize")
  list(FILTER common INCLUDE REGEX "^-f(no-)?sanitize")
  get_target_property(sources ${target} SOURCES)
  if(visibility OR NOT "${options}" STREQUAL "${common}" OR sources MATCHES "\\.c(;|$)"
     OR NOT sources MATCHES "\\.cpp(;|$)")
    return()
  endif()
  wz_links(${target} "^Qt6?::Widgets$" widgets)
  set(${variable} ${widgets} PARENT_SCOPE)
endfunction()

# wz_precompiled_donor(<name> <headers> <libraries...>): the target that
# builds one precompiled set, made when a target first needs it. A set is
# built with the fewest Qt modules (Widgets and what it brings): GCC takes it
# only in a unit that defines every macro it was built with, and a unit that
# also links PrintSupport only adds one the set's headers never look at.
function(wz_precompiled_donor name headers)
  if(TARGET ${name})
    return()
  endif()
  if(NOT TARGET GTest::gtest AND "${ARGN}" MATCHES "GTest::")
    find_package(GTest REQUIRED)
  endif()
  # A target needs a unit of its own beside the precompiled one.
  set(unit "${CMAKE_BINARY_DIR}/precompiled/${name}.cpp")
  file(CONFIGURE OUTPUT "${unit}" CONTENT "// Builds the precompiled headers of ${name}.\n")
  add_library(${name} OBJECT "${unit}")
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${${headers}})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  wz_precompiled_launcher(${name})
endfunction()

# ccache takes a unit that uses a precompiled set only when told that the
# set's macros and time stamps are no concern of its own.
function(wz_precompiled_launcher target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache$")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()

# wz_precompile_qt_headers(<directory>): gives every target under
# <directory> that can share them the precompiled headers.
function(wz_precompile_qt_headers dir)
  if(NOT WZ_PRECOMPILED_HEADERS)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    if(target MATCHES "^wz_(qt|test)_precompiled$")
      continue()
    endif()
    wz_can_share_precompiled(${target} share)
    if(NOT share)
      continue()
    endif()
    wz_links(${target} "^GTest::" tests)
    if(tests)
      if(NOT TARGET wz_test_precompiled)
        wz_precompiled_donor(wz_test_precompiled WZ_TEST_PRECOMPILED_HEADERS
          Qt6::Widgets GTest::gtest GTest::gmock)
        # GCC takes a set only in a unit optimised as the set was.
        target_compile_options(wz_test_precompiled PRIVATE ${WZ_TEST_OPTIMIZATION})
      endif()
      target_precompile_headers(${target} REUSE_FROM wz_test_precompiled)
    else()
      wz_precompiled_donor(wz_qt_precompiled WZ_QT_PRECOMPILED_HEADERS Qt6::Widgets)
      target_precompile_headers(${target} REUSE_FROM wz_qt_precompiled)
    endif()
    wz_precompiled_launcher(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    wz_precompile_qt_headers(${subdir})
  endforeach()
endfunction()
