// Code 128 and GS1-128: mnemonic parsing of the typed data, GS1 preparation (check digits, FNC1
// separators, the 44-digit utility-payment form), the code-set choice, the symbol values with the
// modulo-103 check character, the size and the geometry on the linear frame. Pure: results are
// returned; the work record is filled by the panel's steps (code128_art.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/gs1/gs1_check.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code128/code128_tables.h"

// An internal code string (code128_tables.h): bytes 0-127 ASCII, 247-254 function codes.
using Code128Codes = std::string;

// The typed data as a code string: CR and LF removed, "<;...>" comments dropped, each mnemonic
// (its ">" 3, 4, 6 or 7 places after the "<", the first found deciding) replaced by its code, or
// dropped whole when dropMnemonics is set; a "<" that starts no mnemonic stays a character. Typed
// bytes 247-255 become kCode128NoSet. Nothing for typed data longer than 249 bytes. literal (when
// given) gets one flag per typed byte: true for a byte read as the character it is, false for a
// byte of a mnemonic or a comment and for a line break dropped.
std::optional<Code128Codes> ParseCode128Mnemonics(std::string_view typed, bool dropMnemonics,
                                                  std::vector<bool>* literal = nullptr);

// GS1 data as typed, CR and LF removed, for the one reading of GS1 text (gs1_reading.h): nothing for
// typed data longer than 249 bytes.
std::optional<Code128Codes> Code128Gs1TypedText(std::string_view typed);

// The digits of utility-payment data, its check digit the last.
inline constexpr std::size_t kCode128PaymentDigits = 44;

// The 32 ASCII punctuation characters, the excluded set of utility-payment data.
inline constexpr std::string_view kCode128PaymentExcluded = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
static_assert(kCode128PaymentExcluded.size() == 32);

// The utility-payment check digit: the data are digits among characters passedOver holds (the
// punctuation set, and the AI delimiter pair found); with 43 digits the GS1 modulo-10 check digit of
// them is appended; with 44 the last must be the check digit of the first 43, never replaced (a typo
// would be another payment slip's number): a wrong one gives 0 and, when fault is given, kCheckDigit
// of "(91)" with the right digit. 1, or 0 (data unchanged) for any other digit count (kWrongLength,
// 43 or 44 digits) or any other character (a letter, a space that is no delimiter, a character
// beyond ASCII: kCharacter naming it), which the symbol would carry among the 44 digits.
int AddPaymentCheckDigit(std::string& data, Gs1Fault* fault = nullptr,
                         std::string_view passedOver = kCode128PaymentExcluded);

// The code-set choice and its final pass (code128_code_sets.cpp): the code string with switches,
// SHIFTs and (for GS1 data) the leading FNC1 inserted. mode: 0 best, 1 A, 2 B, 3 C. Characters of
// `excluded` are passed over and go out with their neighbours. A character that an FNC4 changes
// goes out in set A or B with no switch between it and its FNC4. Nothing when the choice stops (a
// character of no code set, or data that does not start in the preferred set) or the result would
// pass 249 codes.
std::optional<Code128Codes> ChooseCode128CodeSets(const Code128Codes& codes, std::string_view excluded, bool gs1,
                                                  std::int16_t mode);
// Whether that choice fails only for its length: the start's code-set code, the switches and SHIFTs
// it adds pass 249 codes (249 data characters of one set need 250).
bool Code128CodeSetsOverflow(const Code128Codes& codes, std::string_view excluded, bool gs1, std::int16_t mode);

// Everything PrepareCode128Data produces: the prepared code string and, for GS1 data, the data
// completed (check digits inserted or corrected, typed mnemonics gone) for the record.
struct Code128Prepared {
  Code128Codes codes;
  std::string completed;
  std::string completionNote;  // GS1 data: Gs1CompletionNote of their reading
};

// Prepares a code string of the automatic modes (0-3); for GS1 data codes is the typed text
// (Code128Gs1TypedText), read once (ReadGs1Text) after its check digits were completed, and the code
// string is the printed text with FNC1 where the reading puts a separator. excluded is extended by
// the GS1 delimiter pair. Fails (nothing) on a CODE A/B/C or SHIFT in the codes, utility-payment data
// of neither 43 nor 44 digits, GS1 text that the reading refuses (the fault then goes to *fault when
// given), and a failed code-set choice.
std::optional<Code128Prepared> PrepareCode128Data(const Code128Codes& codes, std::string& excluded, bool gs1,
                                                  bool payment, std::int16_t mode, Gs1Fault* fault = nullptr);

// The encoded symbol: valid, the human-readable text (codes 32-126 in order, a character an FNC4
// changes as its Latin-1 character in UTF-8, as a reader gives it), the symbol values
// (start, data, check; the stop is implied) and the check text ("%3ld" of the check value, "??"
// when invalid).
struct Code128Encoding {
  bool valid = false;
  std::string text;
  std::vector<std::uint8_t> values;
  std::string check = "??";
};

// Encodes a code string that starts with CODE A, B or C. In set C a digit pairs with the next digit,
// with nothing but excluded characters between them. Refuses a single FNC4, or an FNC4 pair that
// opens a run of changed characters, that is not followed (past excluded characters and a SHIFT)
// by a data character: at the end of the data, before a code-set switch or before FNC1-3.
Code128Encoding EncodeCode128(std::string_view codes, std::string_view excluded);

// The whole data check of a block: parse, prepare (modes 0-3) or take as written (mode 4), encode.
// For utility-payment data the text gets a CR after its 30th digit. completed: the GS1 data to
// store back into the block (set only when the data were prepared as GS1); gs1Fault: the fault of
// GS1 element strings the GS1 check refused.
struct Code128Check {
  Code128Encoding encoding;
  std::optional<std::string> completed;
  Gs1Fault gs1Fault;
  std::string completionNote;  // GS1 data: a GTIN completed from what may be a JAN-13
};
Code128Check CheckCode128(const Code128Params& p);
// Why data CheckCode128 refused outside the GS1 reading cannot be made, as typed: empty or too long
// data, a character of no code set and its place, a code-set switch or SHIFT outside "編集", a
// character the chosen code set cannot show, or an FNC4 without the data character it changes.
std::string Code128DataFault(const Code128Params& p);
// "データが長すぎます（249 バイトまで）": typed data the record cannot hold.
std::string Code128DataTooLongFault();

// The symbol width in mm (unscaled) of `valueCount` stored values by the block's size basis.
double MeasureCode128Size(const Code128Params& p, std::size_t valueCount);
// The same for the block's own data; nothing when it cannot be encoded.
std::optional<double> MeasureCode128Size(const Code128Params& p);

// Drawing entries for valueCount values: box, bearer paths, 3 bars a value and 4 of the stop.
std::int32_t Code128PathCount(const Code128Params& p, std::size_t valueCount);

// Fills the allocated drawing for the symbol values and the readable text and finishes it at the
// placement (which may move). 0, or kBadParameterErr (nothing drawn) for no values, a value
// outside 0-105 or a drawing too small.
AIErr BuildCode128Geometry(const Code128Params& p, std::string_view text, const std::vector<std::uint8_t>& values,
                           const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the bound
// of its bar-width correction): one module.
inline NarrowestElements Code128Narrowest(const Code128Params& p) { return OneElement(p.moduleWidth * p.scale); }
