// What the frame asks of the data merge, which sits above it: the text-width adjustment that first
// use creates and shutdown deletes. The data merge fills this record at start-up
// (RegisterModuleParts), so that the frame includes nothing of it; an empty entry is skipped.
#pragma once
#include "platform/host_types.h"

class TextAdjustCtrlr;

struct DataMergePart {
  // Creates the text-width adjustment's controller and block: 0 or the host's error of an
  // allocation.
  AIErr (*createTextAdjust)(TextAdjustCtrlr** out) = nullptr;
  // Hides its panel, saves and frees its block and deletes it.
  void (*deleteTextAdjust)(TextAdjustCtrlr* ctrlr) = nullptr;
};

// Takes the data merge's part (kept until it is registered again).
void RegisterDataMergePart(const DataMergePart& part);
// The registered part; every entry empty before registration.
const DataMergePart& TheDataMergePart();
