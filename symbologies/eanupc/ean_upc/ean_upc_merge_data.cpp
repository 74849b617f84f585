#include "symbologies/eanupc/ean_upc/ean_upc_merge_data.h"

#include <algorithm>
#include <string>

#include "barcode/merge_data/digit_data.h"
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/panel/data_fault.h"
#include "barcode/text_utils.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/magazine/magazine.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

namespace ean_upc_merge_detail {
namespace {

constexpr std::string_view kYenSign = "\xC2\xA5";  // U+00A5 in UTF-8
constexpr std::size_t kMagzCodeDigits = 13;       // the code with its check digit
constexpr std::size_t kMagzAddOnDigits = 5;       // the reserve digit and the price

// The magazine code's three parts of a field: the code, the add-on and the free text.
struct MagzParts {
  std::string code, addOn, freeText;
};
MagzParts SplitMagzParts(std::string_view field) {
  MagzParts parts;
  std::string rest;
  SplitAmpersandParts(field, &parts.code, &rest);
  SplitAmpersandParts(rest, &parts.addOn, &parts.freeText);
  return parts;
}

// "…が長すぎます（63 バイトまで）".
std::string TooLongFault(std::string_view what, std::size_t bytes) {
  return std::string(what) + "が長すぎます（" + std::to_string(bytes) + " バイトまで）";
}

// The forms a book code's number takes in a record field.
constexpr std::string_view kBookNumberForms =
    "書籍コードは「ISBN978-4-7777-7123-3」か「9784777771233」（先頭は 978 か 979、末尾はチェックデジット）、"
    "または ISBN の 10 桁「4-7777-7123-7」の形です";

// Why a record field's book number (before "&") is refused: the first character the number takes
// nowhere, named in the field as typed, and the forms it takes.
std::string BookNumberFault(std::string_view number) {
  std::size_t head = number.starts_with("ISBN") ? 4 : 0;
  // the spaces after "ISBN" are read away as ReadBookMergeNumber reads them
  if (head > 0) head = std::min(number.size(), number.find_first_not_of(' ', head));
  std::size_t digits = 0;
  for (std::size_t i = head; i < number.size(); ++i) {
    const char c = number[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      continue;
    }
    const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == number.size());
    if ((c == '-' || ((c == 'X' || c == 'x') && digits == 9)) && !edgeSpace) continue;
    return CharacterFault("書籍コード", number, i) + "（" + std::string(kBookNumberForms) + "）";
  }
  return std::string(kBookNumberForms);
}

}  // namespace
}  // namespace ean_upc_merge_detail

namespace eumd = ean_upc_merge_detail;

void PutEanUpcMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  EanUpcParams& p = EanUpcBlock(*block);
  std::string code, addOn;
  SplitAmpersandParts(field, &code, &addOn);
  StoreCutPascalField(p.data, code);
  StoreCutPascalField(p.addOn, addOn);
  p.targetArt = target;
}

std::optional<MergeFieldReading> ReadEanUpcMergeField(std::string_view field, EanUpcSymbology s) {
  std::string code, addOn;
  SplitAmpersandParts(field, &code, &addOn);
  // The panel's own reading of the code and the add-on (digits grouped by spaces or "-").
  const EanUpcEncoding e = EncodeEanUpcOf(s, code, addOn);
  if (!e.valid) return std::nullopt;
  // The encoder refuses a typed check digit other than its own, so a code it takes holds the check
  // digit it makes, or none (the UPC-E printed form's number system is not in the text line).
  return MergeFieldReading{e.textLine, e.textLine};
}

std::optional<MergeFieldReading> ReadBookMergeField(const ParamsHeader& templ, std::string_view field) {
  std::string number, price;
  SplitAmpersandParts(field, &number, &price);
  // The price part is stored whole or not at all: a cut one could read as another price.
  if (ReplaceAll(price, "\\", eumd::kYenSign).size() > kBookFieldBytes) {
    NoteDataFault(eumd::TooLongFault("分類価格コード", kBookFieldBytes));
    return std::nullopt;
  }
  const std::optional<BookMergeNumber> n = ReadBookMergeNumber(number, BookFieldText(BookBlock(templ).isbnPrefix));
  if (!n) {
    NoteDataFault(eumd::BookNumberFault(number));
    return std::nullopt;
  }
  return MergeFieldReading{n->check, n->typedCheck};
}

std::optional<MergeFieldReading> ReadMagzMergeField(const ParamsHeader&, std::string_view field) {
  const eumd::MagzParts parts = eumd::SplitMagzParts(field);
  // The free text replaces the label's suffix whole or not at all.
  if (parts.freeText.size() >= kMagzLongLabelBytes) {
    NoteDataFault(eumd::TooLongFault("雑誌コード文字の末尾", kMagzLongLabelBytes - 1));
    return std::nullopt;
  }
  const EanUpcEncoding e = EncodeMagz(parts.code, parts.addOn);
  if (!e.valid) return std::nullopt;
  return MergeFieldReading{e.textLine, parts.code.size() == eumd::kMagzCodeDigits ? parts.code : e.textLine};
}

std::optional<MergeFieldReading> ReadMagzRecordField(const ParamsHeader& templ, std::string_view field) {
  // The panel's code fields always make the five-digit add-on of the reserve digit and the price,
  // and refuse a price left out: a record without them is refused in the panel's words.
  const eumd::MagzParts parts = eumd::SplitMagzParts(field);
  if (parts.addOn.empty()) {
    NoteDataFault(EmptyFault("本体価格"));
    return std::nullopt;
  }
  // a character other than an ASCII digit is named where it stands (a full-width digit with its hint)
  if (const std::string fault = DigitDataFault("アドオンコード", parts.addOn, kDigitsOnly); !fault.empty()) {
    NoteDataFault(fault);
    return std::nullopt;
  }
  if (parts.addOn.size() != eumd::kMagzAddOnDigits) {
    NoteDataFault(CountFault("アドオンコード", {eumd::kMagzAddOnDigits}, parts.addOn.size()));
    return std::nullopt;
  }
  return ReadMagzMergeField(templ, field);
}

void PutBookMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  BookParams& p = BookBlock(*block);
  std::string number, price;
  SplitAmpersandParts(field, &number, &price);
  const std::optional<BookMergeNumber> n = ReadBookMergeNumber(number, BookFieldText(p.isbnPrefix));
  if (n && !n->prefix.empty()) SetBookField(p.isbnPrefix, n->prefix);
  // A number the data file's reading refuses goes in as typed, so that the panel's check names
  // what is wrong with it (never an empty ISBN).
  SetBookField(p.isbnData, n ? std::string_view(n->isbn) : std::string_view(number));
  SetBookField(p.priceCode, ReplaceAll(price, "\\", eumd::kYenSign));
  RecomputeBookPrices(p);
  p.targetArt = target;
}

void PutMagzMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  MagzParams& p = MagzBlock(*block);
  const eumd::MagzParts parts = eumd::SplitMagzParts(field);
  SetMagzPascalField(p.data, parts.code);
  SetMagzPascalField(p.addOn, parts.addOn);
  SplitMagzData(std::string(p.dataText()), std::string(p.addOnText()), p);
  SetMagzTextField(p.labelSuffix, parts.freeText);
  if (MagzFieldText(p.suffixSeparator).empty()) SetMagzTextField(p.suffixSeparator, "/");
  p.targetArt = target;
}

SerialStartData EanUpcSerialStartData(const ParamsHeader& block, EanUpcSymbology s, std::size_t dataDigits) {
  const EanUpcParams& p = EanUpcBlock(block);
  const std::string_view code = p.dataText();
  SerialStartData start{JoinSerialParts(code, p.addOnText()), CountSerialDigits(code) != dataDigits};
  // A code that holds its check digit, right or wrong, holds it as its last digit: every copy gets
  // its own.
  const std::optional<std::string> digits = EncodedDigitData(code, kDigitsGroupedBySpaceOrHyphen);
  if (digits && digits->size() == dataDigits + 1) start.checkDigitAt = JoinedLastDigitAt(code);
  if (const std::optional<TwoReadings> r = EanUpcTwoReadingsOf(s, code)) start.twoReadings = TwoWayRefusal(*r);
  return start;
}

SerialStartData BookSerialStartData(const ParamsHeader& block) {
  const BookParams& p = BookBlock(block);
  const std::string_view isbn = BookFieldText(p.isbnData);
  SerialStartData start{JoinSerialParts(isbn, BookFieldText(p.priceCode)), false};
  // A typed check character is left out of the sequence; every copy gets its own from the check.
  // An ISBN the field takes holds no "&": its place in the joined value is its place in the ISBN.
  if (IsbnCharactersAllowed(isbn)) start.checkDigitAt = BookTypedCheckAt(isbn);
  start.checkDigitWarning = start.checkDigitAt != std::string::npos;
  return start;
}

std::vector<bool> BookSerialNumberBytes(const ParamsHeader&, std::string_view typed) {
  return SecondPartNumberBytes(typed, 4);
}

bool BookSerialValueFits(const ParamsHeader& start, std::string_view value) {
  const std::size_t join = SerialJoinAt(value);
  if (!TakeMergeFieldOf<ReadBookMergeField>(start, value)) return false;
  return join == std::string_view::npos || ParseBookPriceCode(ReplaceAll(value.substr(join + 1), "\\", eumd::kYenSign)).has_value();
}

std::vector<bool> MagzSerialNumberBytes(const ParamsHeader&, std::string_view typed) {
  // A five-digit add-on is its first digit and the price; a two-digit one is a number as a whole.
  const std::size_t join = SerialJoinAt(typed);
  const bool priced = join != std::string_view::npos && CountSerialDigits(typed.substr(join + 1)) == 5;
  return SecondPartNumberBytes(typed, priced ? 1 : 0);
}

SerialStartData MagzSerialStartData(const ParamsHeader& block) {
  const MagzParams& p = MagzBlock(block);
  SerialStartData start{JoinSerialParts(p.dataText(), p.addOnText()), false};
  // Thirteen digits end in the typed check digit: left out of the sequence, computed for each copy.
  if (p.dataText().size() == eumd::kMagzCodeDigits && CountSerialDigits(p.dataText()) == eumd::kMagzCodeDigits) {
    start.checkDigitAt = eumd::kMagzCodeDigits - 1;
    start.checkDigitWarning = true;
  }
  return start;
}
