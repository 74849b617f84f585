// The paths of this build that tests need: the test plug-in, the fixtures folder and the host program,
// besides the host's own folders. Every test source sees this header (tests/CMakeLists.txt includes
// it on the command line); the paths are defined in one source that CMake generates, so that no
// absolute path sits in the compile flags of the test sources (see host/build_paths.h).
#pragma once
#include "host/build_paths.h"

namespace testing_support::build_paths {
const char* TestPlugin();
const char* Fixtures();
const char* HostProgram();
}  // namespace testing_support::build_paths

#define QAVI_TEST_PLUGIN (::testing_support::build_paths::TestPlugin())
#define QAVI_TEST_FIXTURES (::testing_support::build_paths::Fixtures())
#define QAVI_EXE (::testing_support::build_paths::HostProgram())
