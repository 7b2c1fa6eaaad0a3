# Run at install time: writes the desktop entry with the launcher's full installed path in
# Exec (quoted, as the path may hold spaces) and TryExec (a plain path).
set(launcher "${CMAKE_INSTALL_PREFIX}/bin/quorvan")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/quorvan.desktop")
file(READ "${QUORVAN_DESKTOP_SOURCE}" text)
string(REGEX REPLACE "\nTryExec=quorvan\n" "\nTryExec=${launcher}\n" text "${text}")
string(REGEX REPLACE "\nExec=quorvan\n" "\nExec=\"${launcher}\"\n" text "${text}")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "${text}")
