# Install rules (cmake --install): libvantrel.so with its SONAME, the
# header-only interfaces of api/public under include/vantrel/, the example
# host, a pkg-config file and a CMake package exporting Vantrel::vantrel.
#
# The installed interface is the shared library and those headers only: the
# per-folder static libraries and the third-party headers stay in the build
# tree. The library reads no data files of its own at run time (its CMaps,
# standard fonts and tables are compiled in), so none are installed.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VANTREL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)

# The public headers include one another by file name, so consumers include
# them as <vantrel/pdf_factory.h>; they need C++17.
target_include_directories(vantrel INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(vantrel INTERFACE cxx_std_17)

install(TARGETS vantrel EXPORT VantrelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS vantrel_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/api/public/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantrel
  FILES_MATCHING PATTERN "*.h")

install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${VANTREL_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VantrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/install/VantrelConfig.cmake INSTALL_DESTINATION ${VANTREL_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/install/VantrelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/install/VantrelConfig.cmake
              ${PROJECT_BINARY_DIR}/install/VantrelConfigVersion.cmake
  DESTINATION ${VANTREL_PACKAGE_DIR})

# vantrel.pc is written at install time, so that it names the prefix given to
# cmake --install --prefix rather than the one configured.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(VANTREL_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(VANTREL_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
install(CODE "
  set(VANTREL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  set(VANTREL_PC_LIBDIR [=[${VANTREL_PC_LIBDIR}]=])
  set(VANTREL_PC_INCLUDEDIR [=[${VANTREL_PC_INCLUDEDIR}]=])
  set(VANTREL_PC_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/vantrel.pc.in\" \"${PROJECT_BINARY_DIR}/install/vantrel.pc\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\" TYPE FILE
       FILES \"${PROJECT_BINARY_DIR}/install/vantrel.pc\")
")
