# Project-wide warnings, applied through brenvo_target_defaults(); sanitizers, or else Debian's
# hardening, for every target.

function(brenvo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(BRENVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The flags that Debian's hardening adds to a package build (dpkg-buildflags with every hardening
# feature): fortified functions, the stack protector, format-string checks, relocations read-only
# and bound at start (relro, bindnow). Only what hardening adds is taken: the build type keeps its
# optimisation and debug flags. Position-independent executables (PIE) are asked for explicitly,
# since not every compiler makes them by default.
function(brenvo_debian_hardening)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(optimised $<NOT:$<CONFIG:Debug>>) # fortification needs an optimised build
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    foreach(hardening +all -all)
      execute_process(COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=${hardening} ${DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags${hardening} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags${hardening} UNIX_COMMAND "${flags${hardening}}")
    endforeach()
    list(REMOVE_ITEM flags+all ${flags-all})
    if(kind STREQUAL LDFLAGS)
      add_link_options("$<${optimised}:${flags+all}>")
    else()
      add_compile_options("$<${optimised}:${flags+all}>")
    endif()
  endforeach()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON PARENT_SCOPE)
  include(CheckPIESupported)
  check_pie_supported()
endfunction()

if(BRENVO_SANITIZE)
  add_compile_options(-fsanitize=${BRENVO_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${BRENVO_SANITIZE})
  if(BRENVO_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
else()
  brenvo_debian_hardening()
endif()

# A static library made of every .cpp in the calling folder (main.cpp and module.cpp, the entry
# points of a program and a loadable module, excepted).
function(brenvo_folder_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/(main|module)\\.cpp$")
  if(NOT sources MATCHES "\\.cpp")
    # A folder that holds no code yet still yields a library, so dependants link.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${empty} "")
    list(APPEND sources ${empty})
  endif()
  add_library(${target} STATIC ${sources})
  brenvo_target_defaults(${target})
  # AUTOMOC reruns only when a file it scanned last time, or a CMake file read when configuring,
  # changes; a header that is new to the folder is neither. Reading a file that lists the folder's
  # files makes a new header rerun it.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.cmake)
  file(CONFIGURE OUTPUT ${listing} CONTENT "# ${sources}\n")
  include(${listing})
endfunction()
