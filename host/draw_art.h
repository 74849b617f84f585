// The host's off-screen drawing of colour swatches.
#pragma once
#include <memory>

#include "platform/suites/draw_art.h"

namespace host {
class HostApp;
std::shared_ptr<const AIDrawArtSuite> MakeDrawArtSuite(HostApp& app);
}  // namespace host
