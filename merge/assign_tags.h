// The data merge's assignment tags on template objects: keys beginning "VKT_pvdla_Assign_".
#pragma once
#include <string_view>

#include "platform/art_types.h"

inline constexpr std::string_view kAssignTagPrefix = "VKT_pvdla_Assign_";

// Copies every assignment tag of source (type "string", from the last tag to the first) onto
// destination under the same key. 0, or the error of the first failing read or write.
AIErr CopyAssignTags(AIArtHandle source, AIArtHandle destination);
