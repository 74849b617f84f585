// How filled copies are imposed on a page: a grid of cells, visited in one of four orders, that may
// itself repeat as a grid of grids, with the options of a run. The Layout and serial modes each
// keep one record (blocks "Params_Lay" and "Params_SBC"); it travels as the Layout mode's preset
// records and as the tags of the imposition guide group drawn on the template.
//
// Lengths are points, y counted downwards from the first cell's top. Every record that comes from a
// preset file or a document is checked against the panel's ranges before it is used: counts
// 1-32767, orders 0-3, units and gaps finite within +-16383 pt and totals 0-16383 pt. The panel
// holds every edit whose result leaves them, so that a run can use whatever the panel shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "plugin/presets/preset_file_format.h"
#include "platform/art_types.h"

struct PageSettings {
  ParamsHeader header;
  double unitWidth;    // A: one cell
  double unitHeight;   // B
  double arrayWidth;   // C: one grid of cells
  double arrayHeight;  // D
  double gapX;         // E: between cells
  double gapY;         // F
  std::int16_t columns;    // G: cells across
  std::int16_t rows;       // H: cells down
  std::int16_t cellOrder;  // I: 0 rows left to right, 1 columns top to bottom then right,
                           //    2 rows right to left, 3 columns top to bottom then left
  std::int32_t showGuides;       // J
  std::int32_t fixedAtUnitSize;  // L (tag K): the grid's totals are fixed, the gaps follow
  double arraysWidth;            // P (tag M): the grid of grids
  double arraysHeight;           // Q (N)
  double arrayGapX;              // R (O): between grids
  double arrayGapY;              // S (P)
  std::int16_t arrayColumns;     // T (Q)
  std::int16_t arrayRows;        // U (R)
  std::int16_t arrayOrder;       // V (S)
  std::int32_t fixedAtArraySize;  // W (T)
  std::int32_t arrayOfArrays;     // X (tag L): the grid of grids is in use
  std::int32_t cutAndStack;       // a (tag U)
  std::int32_t keepStartRecord;   // Y
  std::int32_t keepAssignment;    // Z
  std::int16_t artboardsPerDocument;  // K
  std::int16_t serialMode;            // the serial mode's kind; -1 in the Layout mode
  std::int32_t copyCount;             // the serial mode's copy count; 0 in the Layout mode
};

// The preset files of the Layout mode's records.
inline constexpr const char* kPageSettingsPresetFile = "QAVI5_PST_RecordMtrx.txt";
inline constexpr const char* kPageSettingsOldPresetFile = "QAVI4_PST_Layout.txt";

// Settings outside the panel's ranges: a run refuses them, and the panel holds an edit that would
// make them (the record stays as it was), each with the message.
inline constexpr AIErr kPageSettingsRangeErr = FourCC("!gRg");
inline constexpr const char* kPageSettingsRangeMessage =
    "ページ設定の値が範囲を超えています。「単位幅・単位高」と「ヨコ空き・タテ空き」は -16383～16383 pt、"
    "「全幅・全高」は 0～16383 pt（5779.558 mm）の範囲にしてください。\n［組版QAVI7］";

// The panel's ranges.
inline constexpr std::int16_t kPageCountMin = 1;
inline constexpr std::int16_t kPageCountMax = 32767;
inline constexpr std::int16_t kPageOrderMax = 3;
inline constexpr double kPageLengthMax = 16383;

// The most artboards of one output document the panel takes: the host's artboard limit, 100 on a
// host of major version 21 or lower, else 1000.
std::int16_t MostArtboardsPerDocument(std::int32_t hostMajorVersion);

// The Layout mode's initial settings (the whole record, its preset file names included): one cell
// of size 0, counts 1, order 0, every option off but keepAssignment; serialMode -1.
void SetDefaultPageSettings(PageSettings* settings);

// Whether every count, order and length of settings lies in the panel's ranges.
bool PageSettingsInRange(const PageSettings& settings);

// The pitches of cells and of grids, across and down: (total + gap) / count.
double CellPitchX(const PageSettings& s);
double CellPitchY(const PageSettings& s);
double ArrayPitchX(const PageSettings& s);
double ArrayPitchY(const PageSettings& s);

// One key of a preset record of page settings: its letter, value type, field and the check a value
// read must pass; missing is the value of an absent key (NaN: the field stays as it was).
struct PageSettingsPresetKey {
  enum class Check { kTotal, kLength, kCount, kOrder, kFlag, kAny };
  const char* key;
  PresetValueType type;
  std::size_t offset;  // of the field in PageSettings
  Check check;
  double missing;
};
// The keys A to J (the grid of cells and the guides) that every record of page settings begins with.
inline constexpr std::size_t kPageGridPresetKeyCount = 10;
std::span<const PageSettingsPresetKey> PageGridPresetKeys();
// A record of the keys in their order: the name line, then one line per key.
void WritePageSettingsKeys(std::string& text, const PageSettings& settings, std::span<const PageSettingsPresetKey> keys);
// Reads the keys of a record; a value that fails its check leaves its field, an absent key gives its
// missing value. Returns 1 when the last key was found, else 0.
int ReadPageSettingsKeys(std::string_view record, PageSettings* settings, std::span<const PageSettingsPresetKey> keys);

// One preset record: the name line, then A-F, G-I, J, K, L, P-S, T-V, W, X, Y, Z, a.
void WritePageSettingsPreset(std::string& text, const PageSettings& settings);
// Reads a preset record: A to J when present (absent keys leave the field); absent later keys give
// K 1, L 0, P-S 0, T 1, U 1, V 0, W, X, Y 0, Z 1, a 0; index -2 (the initial settings) forces K 1
// and Z 1; serialMode becomes -1 and copyCount 0. A value outside the panel's ranges leaves its
// field as it was. Returns 1 when the last key (a) was found, else 0.
int ReadPageSettingsPreset(std::string_view record, PageSettings* settings, std::int16_t index);
