# What `cmake --install build --prefix P` puts in P: the program in bin, a desktop entry and the icon.
# native/CMakeLists.txt puts the plug-ins in lib/qoru, where platform/plugin_path.cpp looks for them. The
# views, pictures and script libraries are compiled in. The tools, tests and benchmarks are not installed.

install(TARGETS qoru RUNTIME DESTINATION bin)

# The entry names the program by its full path, so that it starts from a prefix that is not on PATH. The
# prefix is known only when installing, since --prefix can change it then.
set(desktop_entry ${PROJECT_BINARY_DIR}/qoru.desktop)
install(CODE "
    set(QORU_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/bin/qoru\")
    configure_file(${PROJECT_SOURCE_DIR}/assets/qoru.desktop.in ${desktop_entry} @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE FILES ${desktop_entry})
")
install(FILES assets/icons.svg DESTINATION share/icons/hicolor/scalable/apps RENAME qoru.svg)
install(FILES assets/icons.png DESTINATION share/icons/hicolor/256x256/apps RENAME qoru.png)
