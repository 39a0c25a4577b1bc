# The platform layer over the Windows API: on Windows each file of src/platform/win replaces the
# engine source of the same name (the Linux implementation of the same header); elsewhere the
# folder is left out.
file(GLOB WIN_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/src/platform/win/")
if(WIN32)
  foreach(source IN LISTS WIN_PLATFORM_SOURCES)
    get_filename_component(name ${source} NAME)
    list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/${name}$")
  endforeach()
  list(APPEND ENGINE_SOURCES ${WIN_PLATFORM_SOURCES})
  # The system's random source; every target that links the engine needs it.
  link_libraries(bcrypt)
endif()
