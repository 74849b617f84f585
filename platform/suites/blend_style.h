// The blend style of art (its opacity and blend mode) and its opacity mask.
#pragma once
#include "platform/art_types.h"

// Blend modes, as the host numbers them.
enum AIBlendingMode : std::int32_t {
  kAINormalBlendingMode = 0,
  kAIMultiplyBlendingMode = 1,
  kAIScreenBlendingMode = 2,
  kAIOverlayBlendingMode = 3,
  kAILuminosityBlendingMode = 15,
};

struct AIBlendStyleSuite {
  static constexpr const char* kName = "AI Blend Style Suite";
  static constexpr std::int32_t kVersion = 5;
  // Opacity from 0 (transparent) to 1 (opaque); SetOpacity clamps a value outside to it.
  virtual AIErr GetOpacity(AIArtHandle art, AIReal* opacity) const = 0;
  virtual AIErr SetOpacity(AIArtHandle art, AIReal opacity) const = 0;
  virtual AIErr GetBlendingMode(AIArtHandle art, std::int32_t* mode) const = 0;
  virtual AIErr SetBlendingMode(AIArtHandle art, std::int32_t mode) const = 0;
  // Gives destination the opacity and blend mode of source.
  virtual AIErr Copy(AIArtHandle source, AIArtHandle destination) const = 0;

 protected:
  ~AIBlendStyleSuite() = default;
};

// An opacity mask: an art tree that an object holds apart from the document's tree.
struct AIMaskSuite {
  static constexpr const char* kName = "AI Mask Suite";
  static constexpr std::int32_t kVersion = 5;
  virtual AIErr HasMask(AIArtHandle art, AIBoolean* has) const = 0;
  // The mask of art becomes a copy of the tree of maskArt (an object of the same document).
  virtual AIErr MakeMask(AIArtHandle art, AIArtHandle maskArt) const = 0;
  // Gives destination a copy of the mask of source (none when source has none).
  virtual AIErr CopyMask(AIArtHandle source, AIArtHandle destination) const = 0;

 protected:
  ~AIMaskSuite() = default;
};
