# cmake --install lays the game out as a desktop expects an installed program:
#   <prefix>/games/swish (SWISH_INSTALL_BINDIR)       the game
#   <prefix>/share/swish/                             its tables and baked art and sound
#   <prefix>/share/applications/, share/icons/hicolor/, share/metainfo/, share/man/man6/
# The game finds share/swish from its own folder, so the tree works under any
# prefix and wherever it is copied.
if(NOT SWISH_INSTALL_BINDIR MATCHES "^[^/]+$")
  message(FATAL_ERROR "SWISH_INSTALL_BINDIR must be one folder beside share/ (games or bin), "
                      "not '${SWISH_INSTALL_BINDIR}'")
endif()

install(TARGETS swish RUNTIME DESTINATION ${SWISH_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/swish)
install(FILES ${SWISH_BAKED_ASSETS_FILE} DESTINATION share/swish)
install(DIRECTORY ${SWISH_ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SWISH_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SWISH_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/swish.6 DESTINATION share/man/man6)
