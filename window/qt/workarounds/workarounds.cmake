# The Qt face's workarounds, built while TREMVIK_QT_WORKAROUNDS is ON; the
# Wayland client headers are looked for only then.
target_sources(tremvik_qt_window PRIVATE ${workaround_headers}
  ${CMAKE_CURRENT_LIST_DIR}/description_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_box_accessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reader_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_maximise_refusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_teardown.cpp)
# QtGui's private side lets a reader started later wake its accessibility
# bridge (the face links D-Bus, which carries what a reader hears, itself).
target_link_libraries(tremvik_qt_window PRIVATE Qt6::GuiPrivate)

# The refusal of Qt's Wayland maximise sends one xdg-shell request itself:
# the request's header is made from the protocol's description. Without the
# Wayland client headers the window is built without it.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(wayland_client QUIET IMPORTED_TARGET GLOBAL wayland-client)
  pkg_get_variable(wayland_protocols_dir wayland-protocols pkgdatadir)
  pkg_get_variable(wayland_scanner wayland-scanner wayland_scanner)
endif()
if(wayland_client_FOUND AND wayland_protocols_dir AND wayland_scanner)
  set(xdg_shell_header ${CMAKE_CURRENT_BINARY_DIR}/xdg-shell-client-protocol.h)
  add_custom_command(OUTPUT ${xdg_shell_header}
    COMMAND ${wayland_scanner} client-header
            ${wayland_protocols_dir}/stable/xdg-shell/xdg-shell.xml ${xdg_shell_header}
    DEPENDS ${wayland_protocols_dir}/stable/xdg-shell/xdg-shell.xml
    COMMENT "Making the xdg-shell client header"
    VERBATIM)
  target_sources(tremvik_qt_window PRIVATE ${xdg_shell_header})
  target_include_directories(tremvik_qt_window PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(tremvik_qt_window PRIVATE PkgConfig::wayland_client)
else()
  message(STATUS "Building the Qt window without its refusal of Qt's Wayland maximise: "
    "no wayland-client, wayland-protocols or wayland-scanner "
    "(Debian packages libwayland-dev and wayland-protocols)")
endif()
