# Run with cmake -P: installs the build in BUILD_DIR twice, and checks what a desktop needs of each of the
# EDITIONS: once for the PREFIX chosen at configure time, under a scratch DESTDIR; once for a prefix given only
# at install time (cmake --install --prefix), whose path holds a space and Arabic letters. Each desktop entry
# must start its program where that install put it, and each link in the bin folder lead to it; so must the
# link where the bin folder lies deeper.
set(root ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${root})

# check_link(<link> <program>): the link is there and leads to the program.
function(check_link link program)
  file(REAL_PATH ${link} reached)
  file(REAL_PATH ${program} expected)
  if(NOT IS_SYMLINK ${link} OR NOT reached STREQUAL expected)
    message(FATAL_ERROR "${link} does not lead to ${program}")
  endif()
endfunction()

# check_install(<prefix the entries name> <folder that holds that prefix's files> <cmake --install arguments>)
function(check_install prefix installed)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ${ARGN} failed: ${status}")
  endif()
  foreach(name IN LISTS EDITIONS)
    string(TOLOWER ${name} lower)
    set(program ${LIBDIR}/recitation-tutor/${name}/${name})
    set(entry ${installed}/${DATADIR}/applications/recitation-tutor-${lower}.desktop)
    foreach(path ${installed}/${program} ${entry})
      if(NOT EXISTS ${path})
        message(FATAL_ERROR "not installed: ${path}")
      endif()
    endforeach()
    check_link(${installed}/${BINDIR}/${name} ${installed}/${program})
    file(GLOB recording ${installed}/${LIBDIR}/recitation-tutor/${name}/*.wav)
    if(NOT recording)
      message(FATAL_ERROR "no recording installed beside ${installed}/${program}")
    endif()
    file(STRINGS ${entry} exec REGEX "^Exec=" ENCODING UTF-8)
    if(NOT exec STREQUAL "Exec=\"${prefix}/${program}\"")
      message(FATAL_ERROR "${entry} starts ${exec}, not the program installed at ${prefix}/${program}")
    endif()
  endforeach()
  if(NOT EXISTS ${installed}/${DATADIR}/pixmaps/recitation-tutor.png)
    message(FATAL_ERROR "the icon is not installed in ${installed}")
  endif()
endfunction()

set(ENV{DESTDIR} ${root}/destdir)
check_install(${PREFIX} ${root}/destdir${PREFIX})
unset(ENV{DESTDIR})
set(prefix "${root}/دروس الطفل/prefix")
check_install(${prefix} ${prefix} --prefix ${prefix})

# A bin folder deeper than the prefix's own (as for games): a scratch project that installs the first program
# with the programs' link rule, its bin folder chosen at configure time and its prefix at install time.
list(GET EDITIONS 0 name)
set(project ${root}/deeper-bindir)
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(deeper_bindir NONE)
include(GNUInstallDirs)
include([[${CMAKE_CURRENT_LIST_DIR}/../cmake/InstallLink.cmake]])
install(PROGRAMS [[${BUILD_DIR}/programs/${name}/${name}]] DESTINATION ${LIBDIR}/recitation-tutor/${name})
install_link(\${CMAKE_INSTALL_BINDIR}/${name} ${LIBDIR}/recitation-tutor/${name}/${name})
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build -G Ninja -DCMAKE_INSTALL_BINDIR=games/bin
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the scratch project with a deeper bin folder did not configure: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${project}/build --prefix ${prefix}/deeper RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the scratch project with a deeper bin folder did not install: ${status}")
endif()
check_link(${prefix}/deeper/games/bin/${name} ${prefix}/deeper/${LIBDIR}/recitation-tutor/${name}/${name})

file(REMOVE_RECURSE ${root})
message(STATUS "installed and complete, for the configured prefix and one given at install time: ${EDITIONS}")
