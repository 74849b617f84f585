// Image files written by tests: PNGs of a known pixel size and resolution.
#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A PNG of w x h pixels of one gray level (0 black .. 1 white) at file; with dpi > 0 a pHYs chunk
// records it (per metre). The path as text.
std::string WritePng(const std::filesystem::path& file, int w, int h, double dpi, double gray = 0);

}  // namespace testing_support
