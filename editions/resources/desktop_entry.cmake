# write_desktop_entry(<template> <output> NAME <name> ICON <icon> PROGRAM <absolute path>)
# Writes a desktop entry from the template (@NAME@, @ICON@, @EXEC@) that starts the program at the given path.
# Used at configure time for the entries that the build validates, and at install time for the installed ones,
# so an entry names the program where it was installed, whatever prefix was chosen then.
function(write_desktop_entry template output)
  cmake_parse_arguments(ARG "" "NAME;ICON;PROGRAM" "" ${ARGN})
  if(NOT IS_ABSOLUTE "${ARG_PROGRAM}" OR ARG_PROGRAM MATCHES "[\n\r\t]")
    message(FATAL_ERROR "a desktop entry cannot start \"${ARG_PROGRAM}\": it needs an absolute path on one line")
  endif()
  # The Exec key takes the path as one quoted argument (it may hold spaces): inside the quotes a backslash,
  # quote, backtick or dollar sign is escaped with a backslash, then the value's own escape doubles every
  # backslash, and a percent sign is doubled so that it is not read as a field code.
  string(REPLACE "\\" "\\\\" exec "${ARG_PROGRAM}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
  string(REPLACE "%" "%%" EXEC "${exec}")
  set(NAME "${ARG_NAME}")
  set(ICON "${ARG_ICON}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
