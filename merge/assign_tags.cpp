/*
 * Copies the data merge's assignment tags from one object onto another through the host's tag
 * suite, reading each as a string and writing it under the same key.
 */
#include "merge/assign_tags.h"

#include <string>

#include "barcode/art/art_tags.h"
#include "plugin/suites.h"
#include "platform/suites/tag.h"

AIErr CopyAssignTags(AIArtHandle source, AIArtHandle destination) {
  const auto* tags = HostSuite<AITagSuite>();
  std::int32_t count = 0;
  if (AIErr err = tags->CountTags(source, &count); err != kNoErr) return err;
  for (std::int32_t n = count - 1; n >= 0; --n) {
    const char* keyText = nullptr;
    if (AIErr err = tags->GetNthTagInfo(source, n, &keyText); err != kNoErr) return err;
    // Tags with no key, or with a key outside the assignment prefix, are passed over.
    if (!keyText || !std::string_view(keyText).starts_with(kAssignTagPrefix)) continue;
    const std::string key(keyText);
    std::string value;
    // The first failing read or write ends the copy; tags already written to destination stay
    // there.
    if (AIErr err = ReadStringTag(source, key.c_str(), &value); err != kNoErr) return err;
    if (AIErr err = WriteStringTag(destination, key.c_str(), value); err != kNoErr) return err;
  }
  return kNoErr;
}
