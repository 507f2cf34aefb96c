# Project-wide warnings and sanitizers, applied through brenvo_target_defaults().

function(brenvo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(BRENVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

if(BRENVO_SANITIZE)
  add_compile_options(-fsanitize=${BRENVO_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${BRENVO_SANITIZE})
  if(BRENVO_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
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
