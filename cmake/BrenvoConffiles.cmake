# Run by cpack once it has installed the package's files into its staging folder: every file the
# package puts under /etc is a conffile, which dpkg keeps when the user has changed it and removes
# only on purge.
file(GLOB_RECURSE etc_files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/etc/*")
if(etc_files)
  list(SORT etc_files)
  list(TRANSFORM etc_files PREPEND /)
  list(JOIN etc_files "\n" lines)
  file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/conffiles" "${lines}\n")
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CPACK_TOPLEVEL_DIRECTORY}/conffiles")
endif()
