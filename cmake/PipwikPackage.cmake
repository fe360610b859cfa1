# The Debian package of the game, with CPack:
#   cmake --build build --target package      (into build/packages)
# The game and its tools go under /usr/bin, the game's sound module (which
# it loads from ../lib/pipwik) under /usr/lib/pipwik; its cues, help pages and
# drawings under /usr/share/pipwik, where the game looks for them when it
# runs from /usr/bin; the desktop entry, the MIME type and the icons in the
# freedesktop places under /usr/share.
if(NOT PW_GUI OR NOT TARGET pipwik OR NOT PW_PACKAGE_DESKTOP_DIR)
  return()
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(pw_programs pipwik)
foreach(tool pwktool setuptool)
  if(TARGET ${tool})
    list(APPEND pw_programs ${tool})
  endif()
endforeach()
install(TARGETS ${pw_programs} RUNTIME DESTINATION bin)
install(TARGETS pw_sound_module LIBRARY DESTINATION lib/pipwik)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/help DESTINATION share/pipwik)
get_property(pw_cues GLOBAL PROPERTY PW_VOICE_CUES)
foreach(cue ${pw_cues})
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${cue}.WAV DESTINATION share/pipwik)
endforeach()
get_property(pw_sets GLOBAL PROPERTY PW_VOICE_SETS)
foreach(set ${pw_sets})
  install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/voices/${set} DESTINATION share/pipwik/voices)
endforeach()
install(DIRECTORY ${PW_DISK_DRAWINGS_DIR}/ DESTINATION share/pipwik/drawings FILES_MATCHING PATTERN "*.PWK" PATTERN "svg" EXCLUDE)
install(DIRECTORY ${PW_PACKAGE_DESKTOP_DIR}/ DESTINATION share)
install(FILES ${PW_PACKAGE_DOC_FILES} DESTINATION share/doc/pipwik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pipwik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${PW_PACKAGE_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "connect-the-dots game for young children")
set(CPACK_PACKAGE_DESCRIPTION "A child clicks the numbered dots of a drawing in order; each dot is
spoken, and the joined-up picture appears with a prize sound. A grown-up
makes new drawings from any picture in the game's own editor.")
set(CPACK_PACKAGE_CONTACT "Tansy Software <games@tansy.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tansy Software <games@tansy.example>")
# A children's learning game, filed where Debian files those.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
