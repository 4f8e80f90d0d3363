# The twelve programs: one executable per edition, a tiny main plus its own edition record, each built into a
# folder of its own where its recording lies beside it. Installed the same way: <libdir>/recitation-tutor/<Name>/
# holds the program and its recording, and <bindir>/<Name> links to the program.
set(PROGRAMS_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/recitation-tutor)
include(${PROJECT_SOURCE_DIR}/cmake/InstallLink.cmake)
foreach(name IN LISTS EDITION_NAMES)
  string(TOLOWER ${name} lower)
  set(EDITION_NAME ${name})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program_main.cpp.in ${CMAKE_BINARY_DIR}/programs/src/${lower}_main.cpp
                 @ONLY)
  add_executable(${name} ${CMAKE_BINARY_DIR}/programs/src/${lower}_main.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/records/${lower}.cpp)
  target_link_libraries(${name} PRIVATE recitation_program)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAMS_DIR}/${name})

  install(TARGETS ${name} RUNTIME DESTINATION ${PROGRAMS_INSTALL_DIR}/${name})
  # The recording beside the built program: the placeholder, or a real one put there in its place.
  install(DIRECTORY ${PROGRAMS_DIR}/${name}/ DESTINATION ${PROGRAMS_INSTALL_DIR}/${name} FILES_MATCHING
          PATTERN "*.wav")
  install_link(${CMAKE_INSTALL_BINDIR}/${name} ${PROGRAMS_INSTALL_DIR}/${name}/${name})
endforeach()

# scripts/run builds this: the twelve programs, each with its recording beside it.
add_custom_target(programs)
foreach(name IN LISTS EDITION_NAMES)
  add_dependencies(programs ${name} placeholder_recording_${name})
endforeach()

if(BUILD_TESTING)
  # Installs everything for the configured prefix and for one given only at install time, each into a scratch
  # folder, and checks that each program, its recording, its desktop entry (starting that program) and the icon
  # are in place.
  add_test(NAME install_test COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_INSTALL_PREFIX}
                                     "-DEDITIONS=${EDITION_NAMES}"
                                     -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DBINDIR=${CMAKE_INSTALL_BINDIR}
                                     -DDATADIR=${CMAKE_INSTALL_DATADIR} -P ${CMAKE_CURRENT_LIST_DIR}/install_check.cmake)
endif()
