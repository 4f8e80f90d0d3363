# install_link(<link> <target>)
# Installs a symbolic link at <link> to the installed file <target>, both given as install destinations are
# (relative to the prefix, or absolute). The link holds the path from its own folder to the target, worked out
# at install time for the prefix given then (cmake --install --prefix), so that it resolves however deep
# either lies, and still does once a DESTDIR staging tree is moved into place.
function(install_link link target)
  string(CONFIGURE [=[
    set(link [[@link@]])
    set(target [[@target@]])
    foreach(path link target)
      if(NOT IS_ABSOLUTE "${${path}}")
        set(${path} "${CMAKE_INSTALL_PREFIX}/${${path}}")
      endif()
    endforeach()
    get_filename_component(folder "${link}" DIRECTORY)
    file(RELATIVE_PATH relative "${folder}" "${target}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${folder}")
    file(CREATE_LINK "${relative}" "$ENV{DESTDIR}${link}" SYMBOLIC)
  ]=] code @ONLY)
  install(CODE "${code}")
endfunction()
