// Expanding art into plainer art: text frames into outlines.
#pragma once
#include "platform/art_types.h"

// What Expand turns into paths.
enum AIExpandFlags : std::int32_t {
  kExpandText = 0x1,  // text frames become groups of outlines (see AITextFrameSuite::CreateOutline)
};

struct AIExpandSuite {
  static constexpr const char* kName = "AI Expand Suite";
  static constexpr std::int32_t kVersion = 4;
  // Expands art in place (a group: its contents, recursively) by flags; steps is the number of
  // steps of a blend or gradient and is not used for text. Art that flags do not name stays as it
  // is. The handle of an expanded text frame becomes invalid.
  virtual AIErr Expand(AIArtHandle art, std::int32_t flags, std::int32_t steps) const = 0;

 protected:
  ~AIExpandSuite() = default;
};
