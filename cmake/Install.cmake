# The installed tree: bin/diver, lib/diver/<modules>, share/diver/<data>, and the desktop's entry,
# icons and AppStream metadata. The paths match InstallPaths.cpp, whatever the prefix.
set(DIVER_APP_ID org.divergame.Diver)
set(DIVER_RELEASE_DATE 2027-01-04)
get_property(DIVER_ALL_LOADABLES GLOBAL PROPERTY DIVER_LOADABLES)
install(TARGETS diver RUNTIME DESTINATION bin)
install(TARGETS ${DIVER_ALL_LOADABLES} LIBRARY DESTINATION lib/diver)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/diver)

set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_SOURCE_DIR}/packaging/diver.desktop.in
  ${desktop_dir}/${DIVER_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/diver.metainfo.xml.in
  ${desktop_dir}/${DIVER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_dir}/${DIVER_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/${DIVER_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon at every size of the table, drawn from the game's sprites.
set(icon_table ${CMAKE_SOURCE_DIR}/data/tables/desktopIcon.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_table})
file(READ ${icon_table} icon_json)
set(icon_sprites)
string(JSON layer_count LENGTH "${icon_json}" layers)
math(EXPR layer_last "${layer_count} - 1")
foreach(i RANGE ${layer_last})
  string(JSON sprite GET "${icon_json}" layers ${i} sprite)
  list(APPEND icon_sprites ${CMAKE_SOURCE_DIR}/data/sprites/${sprite}.json)
endforeach()
string(JSON icon_count LENGTH "${icon_json}" sizes)
math(EXPR icon_last "${icon_count} - 1")
set(DIVER_ICON_SIZES)
set(icon_files)
foreach(i RANGE ${icon_last})
  string(JSON size GET "${icon_json}" sizes ${i})
  list(APPEND DIVER_ICON_SIZES ${size})
  set(png ${desktop_dir}/icons/${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND sprite_png --icon ${CMAKE_SOURCE_DIR}/data ${size} ${png} > /dev/null
    DEPENDS sprite_png ${icon_table} ${icon_sprites}
    COMMENT "Drawing the ${size} px desktop icon")
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME ${DIVER_APP_ID}.png)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})

# `cpack -G DEB` in the build folder: the Debian package, its library dependencies computed from
# what the executable and its modules link. The renderer's OpenGL and the font are loaded at run
# time, so they are named here.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME diver)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Diver developers <diver@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D diving game")
set(CPACK_PACKAGE_DESCRIPTION "Tap to aim, tap to jump, hold to spin through flips, and land the
entry: the water entry is graded from 0 to 10, and every level carries star goals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
include(CPack)

# An install into a temporary prefix, played from a copy with the checkout's data hidden; the
# package's files and dependencies.
set(install_tests ${CMAKE_SOURCE_DIR}/tests/install)
add_test(NAME Install.APrefixCopyPlaysWithoutTheCheckout
  COMMAND python3 ${install_tests}/prefix_test.py ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/data
    ${DIVER_APP_ID} "${DIVER_ICON_SIZES}")
add_test(NAME Install.DebianPackage
  COMMAND python3 ${install_tests}/package_test.py ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
    ${DIVER_APP_ID} "${DIVER_ICON_SIZES}" "${DIVER_ALL_LOADABLES}")
# A headless start maps none of the modules' libraries.
set(module_files ${DIVER_ALL_LOADABLES})
list(TRANSFORM module_files REPLACE "(.+)" "${CMAKE_BINARY_DIR}/bin/\\1.so")
add_test(NAME Modules.TheGameLeavesTheirLibrariesToThem COMMAND ${CMAKE_COMMAND}
  -DEXE=$<TARGET_FILE:diver> "-DMODULES=${module_files}" -P ${CMAKE_SOURCE_DIR}/cmake/ModuleLibs.cmake)
set_tests_properties(Install.APrefixCopyPlaysWithoutTheCheckout Install.DebianPackage PROPERTIES
  TIMEOUT ${DIVER_TEST_TIMEOUT} RESOURCE_LOCK install SKIP_RETURN_CODE 77)
