# Writes the desktop entry into the installed program folder, naming the
# program, its folder and its icon by their absolute paths.
# In: GLEANBOX_DESKTOP_TEMPLATE, GLEANBOX_DESKTOP_FILE, CMAKE_INSTALL_PREFIX.

get_filename_component(folder "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# A string value escapes the backslash.
function(desktop_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The program as the one quoted argument of Exec: inside the quotes the
# characters " ` $ \ take a backslash, a % is doubled; then the whole is a
# string value.
set(argument "${folder}/gleanbox")
string(REPLACE "\\" "\\\\" argument "${argument}")
string(REPLACE "\"" "\\\"" argument "${argument}")
string(REPLACE "`" "\\`" argument "${argument}")
string(REPLACE "$" "\\$" argument "${argument}")
string(REPLACE "%" "%%" argument "${argument}")
desktop_string(GLEANBOX_EXEC "\"${argument}\"")
desktop_string(GLEANBOX_PATH "${folder}")
desktop_string(GLEANBOX_ICON "${folder}/gleanbox.png")

set(target "$ENV{DESTDIR}${folder}/${GLEANBOX_DESKTOP_FILE}")
message(STATUS "Installing: ${target}")
configure_file("${GLEANBOX_DESKTOP_TEMPLATE}" "${target}" @ONLY)
