# Only these two sources see the build's paths and version, so a version bump or a moved checkout
# rebuilds just them.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/core/InstallPaths.cpp PROPERTIES
  COMPILE_DEFINITIONS "DIVER_DATA_DIR=\"${CMAKE_SOURCE_DIR}/data\";DIVER_BUILD_BIN_DIR=\"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\"")
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/platform/SystemInfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "DIVER_VERSION=\"${PROJECT_VERSION}\"")
