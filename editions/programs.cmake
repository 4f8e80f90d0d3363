# The twelve programs: one executable per edition, a tiny main plus its own edition record, each built into a
# folder of its own where its recording lies beside it.
foreach(name IN LISTS EDITION_NAMES)
  string(TOLOWER ${name} lower)
  set(EDITION_NAME ${name})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program_main.cpp.in ${CMAKE_BINARY_DIR}/programs/src/${lower}_main.cpp
                 @ONLY)
  add_executable(${name} ${CMAKE_BINARY_DIR}/programs/src/${lower}_main.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/records/${lower}.cpp)
  target_link_libraries(${name} PRIVATE recitation_program)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROGRAMS_DIR}/${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/recitation-tutor/${name})
endforeach()
