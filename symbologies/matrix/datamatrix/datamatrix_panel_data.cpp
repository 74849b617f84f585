#include "symbologies/matrix/datamatrix/datamatrix_panel_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "plugin/strings.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_art.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "symbologies/matrix/matrix_typed_data.h"

DataMatrixPanelData& ModuleDataMatrixPanelData() {
  static DataMatrixPanelData record;
  return record;
}

int EncodeDataMatrixMnemonics(DataMatrixParams& p) {
  std::string shown;
  switch (MatrixDisplayFormOf(p.dataText(), kDataMatrixPanelDataBytes, shown)) {
    case MatrixDisplayForm::kUnchanged: return 0;
    case MatrixDisplayForm::kRewritten: return StoreDataMatrixData(p, shown) ? 1 : -1;
    default: return -1;
  }
}

bool FormatDataMatrixUsage(DataMatrixParams& p, std::span<char> text) {
  DataMatrixWork& work = ModuleDataMatrixWork();
  double ratio = 0;
  bool fits = false;
  std::string_view gs1Fault;  // the fault of GS1 data the preparation refused
  std::int32_t needed = -1;    // the codewords of data over what the symbol holds
  ClearDataFault();            // a refusal never shows an earlier check's fault
  if (p.encodation == kDataMatrixSeparatorScheme) NoteDataFault(kDataMatrixSeparatorFault);
  if (p.encodation != kDataMatrixSeparatorScheme) {
    char delimiter = 0;
    const bool prepared = PrepareDataMatrixData(p.gs1Mode != 0, p.data, p.excludedText(), work, delimiter) != 0;
    if (!prepared && p.gs1Mode != 0) gs1Fault = DataFaultNote();
    if (prepared) {
      p.aiDelimiter = static_cast<unsigned char>(delimiter);
      // No scheme packs more than two bytes (a digit pair) into a codeword: input past twice the
      // largest symbol's codewords cannot fit, and a keystroke in a full field need not encode it.
      fits = work.inputLength <= 2 * kDataMatrixMaxSquareCodewords && EncodeDataMatrix(p, work, &ratio);
    }
    if (!fits) NoteDataMatrixRefusal(p, work, prepared, &needed);
  }
  // The size is chosen also for a module size or correction that draws nothing readable, and refused.
  fits = fits && DataMatrixModulesDrawable(p);
  if (gQaviGlobals) {
    gQaviGlobals->encodedData[0] = fits ? 1 : 0;
    gQaviGlobals->encodedData[1] = fits ? '?' : 0;
  }
  const std::int32_t limit = DataMatrixCodewordLimit(p);
  if (!fits && needed > limit) {
    // over what the symbol holds: the count and the limit, "?" before them
    CopyUtf8Bounded(text, "? " + std::to_string(needed) + " / " + std::to_string(limit));
    return false;
  }
  if (!fits || p.chosenSizeIndex < 0) {
    CopyUtf8Bounded(text, gs1Fault.empty() ? std::string("?") : "? " + std::string(gs1Fault));
    return false;
  }
  const auto& row = DataMatrixSymbolAttributes[static_cast<std::size_t>(p.chosenSizeIndex)];
  char line[kDataMatrixUsageTextBytes];
  std::snprintf(line, sizeof line, " %.1f %% （サイズ: %d x %d）", std::round(ratio * 1000) / 10,
                row[kDmSymbolRows], row[kDmSymbolColumns]);
  CopyUtf8Bounded(text, line);
  return true;
}

void FormatDataMatrixSymbolSize(const DataMatrixParams& p, std::int32_t rulerUnit, std::span<char> text) {
  if (text.empty()) return;
  text[0] = '\0';
  const std::size_t rows = DataMatrixSymbolAttributes.size();
  if (p.chosenSizeIndex < 0 || static_cast<std::size_t>(p.chosenSizeIndex) >= rows) return;
  if (!DataMatrixModulesDrawable(p)) {
    CopyUtf8Bounded(text, "?");
    return;
  }
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  if (!user) return;
  const auto& row = DataMatrixSymbolAttributes[static_cast<std::size_t>(p.chosenSizeIndex)];
  const int q = std::max<int>(0, p.quietZone);
  const std::int32_t unit = HostUnitOfRulerUnit(rulerUnit).value_or(kAIPointUnits);
  std::u16string width, height;
  if (user->FormatMeasurement((row[kDmSymbolColumns] + 2 * q) * p.moduleSize, unit, 4, &width) != kNoErr ||
      user->FormatMeasurement((row[kDmSymbolRows] + 2 * q) * p.moduleSize, unit, 4, &height) != kNoErr)
    return;
  CopyUtf8Bounded(text, FromHostText(width) + " x " + FromHostText(height));
}

int ApplyDataMatrixPanelData(DataMatrixParams& p, DataMatrixPanelData& record, bool* rewritten) {
  if (rewritten) *rewritten = false;
  // Data longer than the field are refused whole (the block keeps its data), never cut.
  bool displayFits = StoreDataMatrixData(p, record.data);
  p.symbolShape = record.shape == 1 ? 1 : 0;
  if (p.symbolShape == 0)
    p.squareSizeIndex = static_cast<std::int16_t>(record.squareSizeItem - 2);
  else
    p.rectSizeIndex = static_cast<std::int16_t>(record.rectSizeItem - 2);
  p.encodation = static_cast<std::int16_t>(record.encodationItem - 2);
  p.gs1Mode = record.gs1 ? 1 : 0;
  StoreDataMatrixExcluded(p, {record.excludedChars, strnlen(record.excludedChars, sizeof record.excludedChars)});

  const int encoded = displayFits ? EncodeDataMatrixMnemonics(p) : 0;
  if (encoded == 1) {
    record.data.assign(p.dataText());
    if (rewritten) *rewritten = true;
  }
  displayFits = displayFits && encoded != -1;
  if (!FormatDataMatrixUsage(p, record.usageText) || !displayFits) {
    if (!displayFits) {
      // refused whole, never cut: the field holds no more (its display form included)
      CopyUtf8Bounded(record.usageText, "?");
      ClearDataFault();
      NoteDataFault(TooLongFault(kDataMatrixPanelDataBytes));
      if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
    }
    return 1;
  }
  return 0;
}
