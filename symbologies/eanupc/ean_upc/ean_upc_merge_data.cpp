#include "symbologies/eanupc/ean_upc/ean_upc_merge_data.h"

#include <algorithm>
#include <string>

#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/text_utils.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

namespace ean_upc_merge_detail {
namespace {

constexpr std::string_view kIsbnHead = "ISBN";
constexpr std::string_view kYenSign = "\xC2\xA5";  // U+00A5 in UTF-8
constexpr std::size_t kBookPrefixChars = 3;

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

}  // namespace
}  // namespace ean_upc_merge_detail

namespace eumd = ean_upc_merge_detail;

void PutEanUpcMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  EanUpcParams& p = EanUpcBlock(*block);
  std::string code, addOn;
  SplitAmpersandData(field, &code, &addOn);
  StoreCutPascalField(p.data, code);
  StoreCutPascalField(p.addOn, addOn);
  p.targetArt = target;
}

std::optional<std::string> TakeEanUpcMergeField(std::string_view field, EanUpcSymbology s) {
  std::string code, addOn;
  SplitAmpersandData(field, &code, &addOn);
  // The panel's own reading of the code and the add-on (digits grouped by spaces or "-").
  const EanUpcEncoding e = EncodeEanUpcOf(s, code, addOn);
  // The encoder puts the check digit in place of the last digit of a code that holds it.
  if (!e.valid || (e.textLine.size() == code.size() && e.textLine != code)) return std::nullopt;
  return std::string(field);
}

void PutBookMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  BookParams& p = BookBlock(*block);
  std::string number, price;
  SplitAmpersandData(field, &number, &price);
  if (std::string_view(number).starts_with(eumd::kIsbnHead)) number.erase(0, eumd::kIsbnHead.size());
  const auto digits = std::count_if(number.begin(), number.end(), eumd::IsDigitByte);
  if ((digits == 12 || digits == 13) && number.size() >= eumd::kBookPrefixChars) {
    SetBookField(p.isbnPrefix, std::string_view(number).substr(0, eumd::kBookPrefixChars));
    std::size_t cut = eumd::kBookPrefixChars;
    if (cut < number.size() && !eumd::IsDigitByte(number[cut])) ++cut;
    number.erase(0, cut);
  }
  SetBookField(p.isbnData, number);
  std::string yen;
  for (char c : price) {
    if (c == '\\') {
      yen += eumd::kYenSign;
    } else {
      yen += c;
    }
  }
  SetBookField(p.priceCode, yen);
  RecomputeBookPrices(p);
  p.targetArt = target;
}

void PutMagzMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  MagzParams& p = MagzBlock(*block);
  std::string code, rest, addOn, freeText;
  SplitAmpersandData(field, &code, &rest);
  SplitAmpersandData(rest, &addOn, &freeText);
  SetMagzPascalField(p.data, code);
  SetMagzPascalField(p.addOn, addOn);
  SplitMagzData(std::string(p.dataText()), std::string(p.addOnText()), p);
  SetMagzTextField(p.labelSuffix, freeText);
  if (MagzFieldText(p.suffixSeparator).empty()) SetMagzTextField(p.suffixSeparator, "/");
  p.targetArt = target;
}

SerialStartData EanUpcSerialStartData(const ParamsHeader& block, EanUpcSymbology s, std::size_t dataDigits) {
  const EanUpcParams& p = EanUpcBlock(block);
  const std::string_view code = p.dataText();
  SerialStartData start{JoinSerialParts(code, p.addOnText()), CountSerialDigits(code) != dataDigits};
  // The encoder puts the check digit in place of the last digit of a code that holds one.
  const EanUpcEncoding e = EncodeEanUpcOf(s, code, "");
  if (e.valid && e.textLine.size() == code.size()) start.checkDigitAt = JoinedLastDigitAt(code);
  return start;
}

SerialStartData BookSerialStartData(const ParamsHeader& block) {
  const BookParams& p = BookBlock(block);
  return {JoinSerialParts(BookFieldText(p.isbnData), BookFieldText(p.priceCode)), false};
}

SerialStartData MagzSerialStartData(const ParamsHeader& block) {
  const MagzParams& p = MagzBlock(block);
  return {JoinSerialParts(p.dataText(), p.addOnText()), false};
}
