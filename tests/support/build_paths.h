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
const char* SourceDir();
// The release build's host program: this build's own in the release build; in the sanitizer build,
// the one in the release build folder of this tree (which may not be built, or be older).
const char* BuiltReleaseHostProgram();

// The host program for a run that a test judges by the files it leaves and its exit status alone
// (a run killed at a write): the release build's, which the sanitizers do not slow, where it is built
// and newer than every source it is made of; this build's otherwise. A run whose report, panels or
// reading of outside input a test judges starts this build's program (HostProgram).
const char* ReleaseHostProgram();
}  // namespace testing_support::build_paths

#define QAVI_TEST_PLUGIN (::testing_support::build_paths::TestPlugin())
#define QAVI_TEST_FIXTURES (::testing_support::build_paths::Fixtures())
#define QAVI_EXE (::testing_support::build_paths::HostProgram())
#define QAVI_RELEASE_EXE (::testing_support::build_paths::ReleaseHostProgram())
