// The preset files of every panel and the dispatch from a block's preset file name to the record
// writer and reader of its panel.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/params_header.h"

// Starts text afresh with the block's name line and appends its value lines.
using PresetRecordWriter = void (*)(std::string& text, const ParamsHeader& block);
// Applies a record to the block; n is the preset index (-2: the initial settings are applied).
using PresetRecordReader = void (*)(std::string_view record, ParamsHeader& block, std::int16_t n);
// Fills a zeroed block of the panel with its factory values and its two file names.
using PresetFactoryValues = void (*)(ParamsHeader& block);

struct PresetFileRow {
  const char* fileName;
  const char* oldFileName;  // the oldest format family's name, or empty
  PresetRecordWriter write;  // null until the panel's record is built
  PresetRecordReader read;
  PresetFactoryValues factory;
  std::size_t blockSize;  // bytes of the panel's parameter block (for the factory presets)
  bool copied;            // one of the files that CopyPresetFiles copies between folders
  // The longest value line its records may hold: 255 bytes, except for a panel whose data text is
  // a line of its own (at most a whole record; a record too long for its data is refused).
  std::size_t valueMaxBytes = 255;
};

inline constexpr std::size_t kPresetFileCount = 32;
// Every panel's preset file, in the order in which CopyPresetFiles walks them (the 31 rows marked
// copied), then the files that are not copied. Listed with the module's composition
// (module/preset_files.cpp), which knows every family's and the data merge's records.
extern const std::array<PresetFileRow, kPresetFileCount> kPresetFiles;

// A zeroed block of a panel's size, aligned for any field, filled with the panel's factory values.
class FactoryPresetBlock {
 public:
  explicit FactoryPresetBlock(const PresetFileRow& row);
  ParamsHeader& header() { return *reinterpret_cast<ParamsHeader*>(storage_.data()); }

 private:
  std::vector<std::max_align_t> storage_;
};

// The row of a preset file name (exact comparison); null when none.
const PresetFileRow* FindPresetFileRow(std::string_view fileName);

// The block's preset file name.
std::string_view PresetFileName(const ParamsHeader& block);

// Builds the block's record text by its preset file name, ended with the record's end line; text
// is empty for a name without a writer. The one writer of every record of every preset file.
void WritePresetBlockByFile(std::string& text, const ParamsHeader& block);
// Applies a record to the block by its preset file name; nothing for a name without a reader. The
// one reader: its values come through FindPresetValue, which undoes the escapes.
void ReadPresetBlockByFile(std::string_view record, ParamsHeader& block, std::int16_t n);
