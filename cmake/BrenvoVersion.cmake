# The project's version record is the changelog at the top of the tree, in Debian's format: its
# newest entry gives the version and the release date of everything built (the programs'
# --version, the package, the AppStream release, the man pages' date).
# Sets BRENVO_VERSION, BRENVO_RELEASE_TIMESTAMP (seconds since 1970) and BRENVO_RELEASE_DATE
# (YYYY-MM-DD, UTC).
set(BRENVO_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BRENVO_CHANGELOG})
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

function(brenvo_changelog_field field variable)
  execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${BRENVO_CHANGELOG} -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

brenvo_changelog_field(Version BRENVO_VERSION)
brenvo_changelog_field(Timestamp BRENVO_RELEASE_TIMESTAMP)
# string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH names, when it is set.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${BRENVO_RELEASE_TIMESTAMP})
string(TIMESTAMP BRENVO_RELEASE_DATE "%Y-%m-%d" UTC)
if(saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
endif()
unset(saved_epoch)
