# Debian's hardening flags for the Linux program, and build paths kept out of every binary.

# Two builds of the same commit in different folders must give the same bytes: the paths the
# compiler writes into the debug information (and so into the build id), and into __FILE__,
# are made relative.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

if(NOT (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$"))
  return()
endif()

# The protections come from dpkg-buildflags, so that the game follows what Debian builds its
# own programs with. Only the hardening flags are taken: optimisation and debug information stay
# the build type's, and the path map above replaces the one it would derive from the folder it
# runs in. _FORTIFY_SOURCE needs an optimised build, so Debug builds (and with them the
# sanitizer builds) go without. dpkg-buildflags writes GCC's flags; with Clang each is kept
# where Clang takes it, and one it refuses is named.
find_program(DORVIKS_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DORVIKS_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: the program gets the compiler's default protections only")
  return()
endif()

function(dorviks_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DORVIKS_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O.*|-f.*-prefix-map=.*)$")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    include(CheckCXXCompilerFlag)
    include(CheckLinkerFlag)
    set(taken "")
    foreach(flag IN LISTS flags)
      string(MAKE_C_IDENTIFIER "DORVIKS_CLANG_TAKES${flag}" known)
      if(variable STREQUAL "LDFLAGS")
        check_linker_flag(CXX "${flag}" ${known})
      else()
        check_cxx_compiler_flag("${flag}" ${known})
      endif()
      if(${known})
        list(APPEND taken "${flag}")
      else()
        message(STATUS "Clang does not take Debian's hardening flag ${flag}: left out")
      endif()
    endforeach()
    set(flags ${taken})
  endif()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

dorviks_buildflags(CPPFLAGS hardening_cpp)
dorviks_buildflags(CXXFLAGS hardening_cxx)
dorviks_buildflags(LDFLAGS hardening_ld)
set(optimised "$<NOT:$<CONFIG:Debug>>")
add_compile_options("$<${optimised}:${hardening_cpp};${hardening_cxx}>")
add_link_options("$<${optimised}:${hardening_ld}>")

# Position-independent programs, so that the loader can place them anywhere.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
