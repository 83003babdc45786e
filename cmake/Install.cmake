# What `cmake --install` puts in place, and the Debian package CPack makes of it: the program, its
# desktop entry, its icons in the hicolor theme and its AppStream metainfo.
include(GNUInstallDirs)

# AppStream wants a reverse-DNS id of three parts; the desktop entry keeps the bundle id.
set(VELMORA_APPSTREAM_ID "${VELMORA_BUNDLE_ID}.${VELMORA_BUNDLE_NAME}")
string(TIMESTAMP VELMORA_RELEASE_DATE "%Y-%m-%d" UTC)
set(desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/app.velmora.desktop.in
               ${desktop_dir}/${VELMORA_BUNDLE_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/app.velmora.metainfo.xml.in
               ${desktop_dir}/${VELMORA_APPSTREAM_ID}.metainfo.xml @ONLY)

# PNG icons in the usual theme sizes, rendered from the SVG at build time.
set(icon_sizes 16 22 24 32 48 64 128 256)
add_executable(velmora-render-icon ${PROJECT_SOURCE_DIR}/resources/desktop/RenderIcon.cpp)
target_link_libraries(velmora-render-icon PRIVATE Qt6::Gui Qt6::Svg velmora_sanitizers velmora_warnings)
set(icon_svg ${PROJECT_SOURCE_DIR}/resources/desktop/app.velmora.svg)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_pngs ${desktop_dir}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:velmora-render-icon> ${icon_svg} ${desktop_dir}/icons ${icon_sizes}
  DEPENDS velmora-render-icon ${icon_svg}
  COMMENT "Rendering the application icon")
add_custom_target(velmora_icons ALL DEPENDS ${icon_pngs})

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${desktop_dir}/${VELMORA_BUNDLE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${VELMORA_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_BUNDLE_ID}.svg)
foreach(size IN LISTS icon_sizes)
  install(FILES ${desktop_dir}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELMORA_BUNDLE_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VELMORA_BUNDLE_NAME}")
set(CPACK_PACKAGE_CONTACT "${VELMORA_BUNDLE_NAME} developers <dev@velmora.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop utilities in the system tray")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library dependencies come from dpkg-shlibdeps' scan of the program; the scan cannot see the Qt
# platform plugins (loaded at run time) nor the icon theme the symbols come from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, adwaita-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Desktop utilities in the system tray
 Window snapping by drag and keyboard, a system monitor with a details panel,
 screenshots with an annotation editor and removal of applications with their
 leftovers, with texts in English, Russian and Polish.")
include(CPack)
