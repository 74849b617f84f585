#include "symbologies/linear/code128/code128_art.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "barcode/placement.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/code128/code128_params_ops.h"


std::string Code128DataTooLongFault() {
  return "データが長すぎます（" + std::to_string(kCode128MaxDataBytes) + " バイトまで）";
}

std::string Code128DataFault(const Code128Params& p) {
  const std::string_view typed = p.dataText();
  const std::optional<Code128Codes> codes = ParseCode128Mnemonics(typed, false);
  if (!codes || codes->size() > kCode128MaxCodes) return Code128DataTooLongFault();
  if (codes->empty()) return EmptyFault("データ");
  const auto other = std::find_if(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (other != typed.end()) return CharacterFault("データ", typed, static_cast<std::size_t>(other - typed.begin()));
  // GS1 data the reading took: only their length can be refused, the check digits the reading
  // completed, the FNC1 separators and the printed brackets counted.
  if (p.gs1) return "データが長すぎます（補ったチェックデジットと FNC1 を含めて " + std::to_string(kCode128MaxCodes) + " 文字まで）";
  const auto mode = static_cast<Code128CodeSetMode>(p.codeSetMode);
  if (mode == Code128CodeSetMode::kEdited)
    return "編集: データは CODE A、B、C のどれかで始め、どの文字もそのときのコードセットにあるものにしてください";
  if (std::any_of(codes->begin(), codes->end(), [](char c) {
        const auto u = static_cast<std::uint8_t>(c);
        return IsCode128Switch(u) || u == kCode128Shift;
      }))
    return "コードセットの切り替えと SHIFT は「編集」のときだけ使えます";
  // Typed data within the record's 249 bytes can still need more codes than the symbol takes: the
  // code set the symbol starts in counts, as does every switch and SHIFT the choice adds.
  if (Code128CodeSetsOverflow(*codes, p.excludedText(), false, p.codeSetMode))
    return "データが長すぎます（コードセットの指定と切り替えを含めて " + std::to_string(kCode128MaxCodes) + " 文字まで）";
  if (mode == Code128CodeSetMode::kA || mode == Code128CodeSetMode::kB || mode == Code128CodeSetMode::kC) {
    const char set = static_cast<char>('A' + static_cast<int>(mode) - 1);
    return std::string("データにコードセット ") + set + " で表せない文字があります";
  }
  return "FNC4 の後には、それが変える文字が必要です";
}

int CheckCode128Data(Code128Params& p, char* checkText) {
  const Code128Check c = CheckCode128(p);
  ClearDataFault();
  NoteGs1Fault(c.gs1Fault);
  NoteDataHint(c.completionNote);
  // GS1 data whose completed check digits make them longer than the record holds are refused whole:
  // the record keeps them as typed, never a cut of the completed data.
  const bool completedTooLong = c.completed && c.completed->size() > sizeof p.data - 1;
  if (c.completed && !completedTooLong) {
    p.data[0] = static_cast<std::uint8_t>(c.completed->size());
    std::memcpy(p.data + 1, c.completed->data(), c.completed->size());
  }
  const Code128Encoding& e = c.encoding;
  // A module width of 0 (the setter's and the tag reader's lower limit) draws nothing readable, nor
  // does a bar-width correction that leaves the module, or the space beside it, no width: both are
  // refused as unencodable data is.
  const bool drawn = p.moduleWidth > 0;
  const bool drawable =
      e.valid && !completedTooLong && drawn && CorrectionDrawable(Code128Narrowest(p), p.barWidthCorrection);
  std::string fault;
  if (completedTooLong || !e.valid) fault = Code128DataFault(p);
  else if (!drawn) fault = "モジュール幅は 0 より大きくしてください";
  else fault = kCorrectionFault;
  const int valid = StoreLinearEncoding(
      drawable, e.text, std::string_view(reinterpret_cast<const char*>(e.values.data()), e.values.size()), "",
      checkText, fault);
  // The check value is up to three characters ("%3ld"), or "??".
  const std::string& check = drawable ? e.check : std::string("??");
  std::memcpy(checkText, check.c_str(), check.size() + 1);
  return valid;
}

AIErr BuildCode128Art(const Code128Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view encoded = WorkText(gQaviGlobals->encodedData);
  const std::vector<std::uint8_t> values(encoded.begin(), encoded.end());
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = Code128PathCount(p, values.size());
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildCode128Geometry(p, text, values, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  gQaviGlobals->artKind =
      static_cast<std::int16_t>(p.gs1 ? BarcodeKind::kGs1_128 : BarcodeKind::kCode128);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

AIErr MakeCode128Art(Code128Params& p, AIArtHandle locator) {
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  if (AIErr err = PlacementForLocator(locator, &placement); err != kNoErr) return err;
  char checkText[24] = {};
  if (!CheckCode128Data(p, checkText)) return -1;
  return BuildCode128Art(p, placement, 0);
}

int CheckCode128DataOf(ParamsHeader* block, char* checkText) { return CheckCode128Data(Code128Block(*block), checkText); }

AIErr BuildCode128ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildCode128Art(Code128Block(*block), placement, mergeRun);
}

AIErr MakeCode128ArtOf(ParamsHeader* block, AIArtHandle locator) { return MakeCode128Art(Code128Block(*block), locator); }
