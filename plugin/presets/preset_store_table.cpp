/*
 * Maps a parameter block's preset file name to its row in kPresetFiles and calls that row's
 * writer, reader or factory function. FactoryPresetBlock gives a factory function zeroed, aligned
 * storage of the panel's size.
 */
#include "plugin/presets/preset_store_table.h"

#include <algorithm>
#include <cstring>

#include "plugin/presets/preset_file_format.h"

FactoryPresetBlock::FactoryPresetBlock(const PresetFileRow& row)
    : storage_((std::max(row.blockSize, sizeof(ParamsHeader)) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)) {
  if (row.factory) row.factory(header());
}

const PresetFileRow* FindPresetFileRow(std::string_view fileName) {
  for (const PresetFileRow& row : kPresetFiles)
    if (fileName == row.fileName) return &row;
  return nullptr;
}

std::string_view PresetFileName(const ParamsHeader& block) {
  // strnlen stops at the field's end, so a name that fills the whole field without an end zero is
  // still bounded.
  return {block.presetFile, strnlen(block.presetFile, sizeof block.presetFile)};
}

void WritePresetBlockByFile(std::string& text, const ParamsHeader& block) {
  // Cleared first, so a name with no row or no writer leaves text empty, and an empty record gets
  // no end line.
  text.clear();
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(block));
  if (row && row->write) row->write(text, block);
  if (!text.empty()) FinishPresetRecord(text);
}

void ReadPresetBlockByFile(std::string_view record, ParamsHeader& block, std::int16_t n) {
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(block));
  if (row && row->read) row->read(record, block, n);
}
