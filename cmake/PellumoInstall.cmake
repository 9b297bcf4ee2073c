# Installation and the Debian package.
#
#   cmake --install build/release --prefix /usr/local     programs in bin, data in share/pellumo,
#                                                          menu entry, icons, AppStream, man pages
#   scripts/package.sh                                     the .deb (CPack) of a release build

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(app_id io.github.pellumo.PellumoMath)

install(TARGETS pellumo pellumo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS pellumo_grading_module LIBRARY DESTINATION ${PELLUMO_INSTALL_MODULEDIR})
# What the programs read at run time; the manual and the pictures are compiled in.
# The example sheet file shows a teacher what a sheet of sections looks like; the digit model
# reads handwritten answers back.
install(FILES ${CMAKE_SOURCE_DIR}/data/starter_bank.txt
              "${CMAKE_SOURCE_DIR}/data/《Pellumo数学出题助手》使用说明书.rtf"
              "${CMAKE_SOURCE_DIR}/data/示例试卷.pellumo"
              ${CMAKE_SOURCE_DIR}/data/digit_model.yml.gz
        DESTINATION ${PELLUMO_INSTALL_DATADIR})

install(FILES ${packaging}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/icons/pellumo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/pellumo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pellumo.png)
endforeach()

# Manual pages, compressed as Debian wants them (no time stamp, so the package is reproducible).
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(page pellumo pellumo-cli)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/man/${page}.1 > ${compressed}
    DEPENDS ${packaging}/man/${page}.1 VERBATIM)
  list(APPEND man_pages ${compressed})
endforeach()
add_custom_target(pellumo_man_pages ALL DEPENDS ${man_pages})
add_dependencies(pellumo pellumo_man_pages)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's copyright and changelog for the package's documentation folder.
set(changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/changelog.Debian > ${changelog}
  DEPENDS ${packaging}/changelog.Debian VERBATIM)
add_custom_target(pellumo_changelog ALL DEPENDS ${changelog})
add_dependencies(pellumo pellumo_changelog)
install(FILES ${packaging}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellumo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pellumo developers")
set(CPACK_PACKAGE_CONTACT "Pellumo developers <pellumo-math@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maths worksheet generator for primary-school teachers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pellumo数学出题助手 generates pages of maths exercises from a panel of
settings: calculations of one to ten steps, equations, the laws of addition
and multiplication, simplified calculation, comparisons, vertical forms and
word problems from an editable question bank. Worksheets are copied, saved as
Word, RTF, plain text or PDF, and printed; pupils can practise against a clock.
The user interface is in Chinese. pellumo-cli does the same without a display.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/pellumo/pellumo-math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese text needs a CJK font, Qt's own dialogs their Chinese translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
