// What the QR Code and rMQR controllers share: the 2-D panels' text and correction setters
// (MatrixPanelCtrlr; QrParams, RmqrParams name these fields alike), the label font, and the texts
// both panels show (the usage text's refusal, the symbol size in the ruler unit, the data's display
// form with its control characters as mnemonics).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/panel/data_fault.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/matrix/matrix_ctrlr.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/qr_family/qr_family_params.h"

// The longest data text of a QR-family panel, in bytes (its display form included).
inline constexpr std::size_t kQrPanelTextBytes = 65535;
inline constexpr std::size_t kQrUsageTextBytes = 128;
inline constexpr std::size_t kQrSizeTextBytes = 128;

// The display form of typed data: text with its control bytes as mnemonics (line ends by the
// line-end code, backslashes kept). 1 when rewritten (into *shown), 0 when the text holds no
// control byte, -1 when the display form would pass kQrPanelTextBytes (*shown is then empty):
// such data are refused whole, never cut.
int QrFamilyDisplayForm(std::string_view typed, std::int16_t lineEndCode, std::string* shown);
// Whether typed text holds a control byte (below 0x20, or 0x7F): text that a panel shows in its
// display form.
bool HasQrFamilyControlByte(std::string_view typed);

// width " x " height, each as the host formats a length in the document's ruler unit with 4
// decimals and its label, into text (at most 127 bytes); "?" when the host cannot format them.
void FormatQrFamilySize(double widthPt, double heightPt, std::span<char> text);

// A usage or size text into its field (zeroed, at most 127 bytes, cut at a character boundary).
void PutQrFamilyText(std::span<char> out, std::string_view text);

// The usage text of a refused check.
inline constexpr std::string_view kQrRefusedUsage = "?";
// The usage text of refused data: "?", and under the Shift_JIS modes (-1, 5, 6) the first typed
// character the mode cannot hold, named: "? JIS X 0208 にない文字: ①"; with gs1 the fault of the one
// reading of the text (with the excluded characters): "? (17): 6 桁が必要です", else the first
// character of the element strings as encoded that a fixed mode (numeric, alphanumeric, kanji)
// cannot hold: "? 数字モードにない文字: A", "? 数字モードにない文字: FNC1（AI の区切り）".
void PutQrFamilyRefusedUsage(std::span<char> usage, std::string_view typed, std::int16_t modeChoice, bool gs1 = false,
                             std::string_view excluded = {});
// The same for a block: its typed text, mode choice, GS1 flag and excluded characters (Micro QR
// names them `panelData` and `mode`, and has no GS1).
template <class P>
void PutQrFamilyRefusedUsage(std::span<char> usage, const P& p) {
  if constexpr (requires { p.panelData; })
    PutQrFamilyRefusedUsage(usage, {p.panelData, strnlen(p.panelData, sizeof p.panelData)}, p.mode);
  else
    PutQrFamilyRefusedUsage(usage, {p.enteredData, strnlen(p.enteredData, sizeof p.enteredData)}, p.modeChoice,
                            p.gs1 == 1, {p.excluded, strnlen(p.excluded, sizeof p.excluded)});
}

// The text and correction setters are the 2-D panels' (MatrixPanelCtrlr).
template <class P>
class QrFamilyCtrlr : public MatrixPanelCtrlr<P> {
 public:
  using MatrixPanelCtrlr<P>::Block;

  // Runs the data check and writes the usage text; the check's result. Data the largest symbol
  // cannot hold keep their count and the limit in the text, "?" before them (overCapacity set).
  virtual int FormatUsageText(std::span<char> text) = 0;
  // The symbol's width and height with their quiet zones, in the ruler unit ("?" before a check
  // chose a version). Result 0.
  virtual int FormatSymbolSize(std::span<char> text) = 0;

  // A panel record's typed text into the block's data and entered data, in its display form when
  // it holds control bytes (text then takes that form and *rewritten is set). False when the text
  // or its display form passes kQrPanelTextBytes: refused whole, the block keeps its data.
  bool StorePanelText(std::string& text, bool* rewritten) {
    if (rewritten) *rewritten = false;
    if (text.size() > kQrPanelTextBytes) return false;
    std::string shown;
    const int form = QrFamilyDisplayForm(text, Block().lineEndCode, &shown);
    if (form == -1) return false;
    if (form == 1) {
      text = std::move(shown);
      if (rewritten) *rewritten = true;
    }
    StoreQrFamilyData(Block(), text);
    return true;
  }
  // The check of stored panel data (none when they were refused) with its usage text, "?" and the
  // encoded data emptied when they do not fit. 0 when they fit, 1 otherwise.
  int CheckPanelData(bool accepted, std::span<char> usage) {
    overCapacity = false;
    const int fits = accepted && FormatUsageText(usage);
    if (!fits) {
      SetQrFamilyEncoded(false);
      if (!accepted) {
        // data not stored were not checked: no earlier fault is theirs, only their length
        ClearDataFault();
        NoteDataFault(TooLongFault(kQrPanelTextBytes));
      }
      // the count the user must cut the data to stays in view
      if (!overCapacity) PutQrFamilyRefusedUsage(usage, Block());
    }
    return fits ? 0 : 1;
  }

 protected:
  bool overCapacity = false;  // the last usage text counts data over the symbol's capacity

 public:

  // The text style's font looked up again (a panel refresh); a style that names no font takes the
  // label font of 1.75 mm characters.
  void ResolveTextStyle() {
    TextStyle& style = Block().textStyle;
    ResolveLabelFont(style, style.fontName[0] == 0 ? kQrTextHeightMm : 0);
  }
};
