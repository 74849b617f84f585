// Plug-in groups: objects that keep an edit group (what they are made from) and a result group
// (what they show), both groups of the document's tree.
#pragma once
#include "platform/art_types.h"

struct AIPluginGroupSuite {
  static constexpr const char* kName = "AI Plugin Group Suite";
  static constexpr std::int32_t kVersion = 7;
  virtual AIErr GetPluginArtEditArt(AIArtHandle pluginArt, AIArtHandle* editArt) const = 0;
  virtual AIErr GetPluginArtResultArt(AIArtHandle pluginArt, AIArtHandle* resultArt) const = 0;

 protected:
  ~AIPluginGroupSuite() = default;
};
