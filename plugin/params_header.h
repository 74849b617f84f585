// The head of every parameter block that is kept as presets.
#pragma once

struct ParamsHeader {
  char presetFile[256];     // the block's preset file name (UTF-8); chooses the record writer and reader
  char oldPresetFile[256];  // the file name of an older version, or empty
  char presetName[256];     // the preset name the block was last loaded from or saved as
};
static_assert(sizeof(ParamsHeader) == 768);
