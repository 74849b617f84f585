#include "symbologies/eanupc/book/book_checks.h"

#include <algorithm>
#include <cmath>

#include "barcode/barcode_limits.h"
#include "barcode/check_digits.h"
#include "barcode/panel/data_fault.h"
#include "barcode/merge_data/digit_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/text_utils.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string DigitsOf(std::string_view s) {
  std::string out;
  for (char c : s)
    if (IsDigit(c)) out.push_back(c);
  return out;
}

// EAN rule over 12 digits: weights 3, 1, 3, ... from the right.
char EanCheck(std::string_view twelve) {
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += (twelve[11 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

void StorePascal(PascalText& field, std::string_view text) {
  const std::size_t n = std::min(text.size(), field.size() - 1);
  field[0] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, field.begin() + 1);
}

// A prefix field that is not three ASCII digits.
std::string PrefixFault(std::string_view field, std::string_view text) {
  if (text.empty()) return EmptyFault(field);
  if (const std::string c = DigitDataFault(field, text, kDigitsOnly); !c.empty()) return c;
  return CountFault(field, {3}, text.size());
}

// The first character IsbnCharactersAllowed refuses.
std::string IsbnCharacterFault(std::string_view typed) {
  std::size_t digits = 0;
  bool checkCharacter = false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (IsDigit(c)) ++digits;
    else if ((c == 'X' || c == 'x') && digits == 9 && !checkCharacter) checkCharacter = true;
    else if (c != '-') return CharacterFault("ISBN", typed, i);
  }
  return CharacterFault("ISBN", typed, typed.size());
}

// Why ParseBookPriceCode refuses a code: its first character off the form, or the form's rule.
std::string PriceCodeFault(std::string_view code) {
  constexpr std::string_view kField = "分類価格コード";
  if (code.empty()) return EmptyFault(kField);
  if (code[0] != 'C') return std::string(kField) + ": 先頭は C です";
  for (std::size_t i = 0; i < code.size(); ++i) {
    const std::string c = WholeCharacterAt(code, i);
    if (c.size() == 3 && HasNonAsciiDecimalDigit(c)) return CharacterFault(kField, code, i);
  }
  return std::string(kField) + ": C と 4 桁の分類コード、¥ と 5 桁までの価格、E の形です（例: C2000 ¥1750E）";
}

}  // namespace

std::optional<std::string> EncodeBook(std::string_view row) {
  std::string digits = DigitsOf(row);
  if (digits.size() != 12 && digits.size() != 13) return std::nullopt;
  digits.resize(12);
  digits.push_back(EanCheck(digits));
  return digits;
}

IsbnCheck CheckIsbn10(std::string_view typed) {
  IsbnCheck r;
  if (typed.empty()) {
    r.fault = EmptyFault("ISBN");
    return r;
  }
  std::string line = "ISBN";
  std::string digits;
  std::size_t cut = std::string_view::npos;  // where a typed check character starts
  std::size_t count = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (IsDigit(c)) {
      ++count;
      if (count <= 9) digits.push_back(c);
      if (count == 10 && cut == std::string_view::npos) cut = i;
    } else if ((c == 'X' || c == 'x') && count == 9 && cut == std::string_view::npos) {
      // A typed check character X stands where a 10th digit would.
      cut = i;
      count = 10;
    }
  }
  if (count != 9 && count != 10) {
    r.fault = CountFault("ISBN", {9, 10}, count);
    return r;
  }
  line.append(typed.substr(0, cut));
  int sum = 0;
  for (std::size_t i = 0; i < 9; ++i) sum += (digits[i] - '0') * static_cast<int>(10 - i);
  const int v = 11 - sum % 11;
  const char check = v == 11 ? '0' : v == 10 ? 'X' : static_cast<char>('0' + v);
  r.check = check;
  if (cut != std::string_view::npos) {
    const char typedCheck = typed[cut] == 'x' ? 'X' : typed[cut];
    if (typedCheck != check) {
      r.fault = "ISBN: " + CheckDigitFault(std::string(1, check), std::string(1, typedCheck));
      return r;
    }
  }
  while (line.size() > 4 && line.back() == '-') line.pop_back();
  line.push_back('-');
  line.push_back(check);
  r.ok = true;
  r.line = std::move(line);
  r.dataDigits = std::move(digits);
  return r;
}

IsbnCheck CheckIsbn13(std::string_view prefixed) {
  IsbnCheck r;
  const std::string digits = DigitsOf(prefixed);
  if (digits.size() != 12 && digits.size() != 13) {
    r.fault = CountFault("ISBN", {9, 10}, digits.size() < 3 ? 0 : digits.size() - 3);
    return r;
  }
  const std::string row = *EncodeBook(digits);
  r.check = row[12];
  if (digits.size() == 13 && digits[12] != r.check) {
    r.fault = "ISBN: " + CheckDigitFault(std::string(1, r.check), std::string(1, digits[12]));
    return r;
  }
  std::size_t seen = 0, end = 0;
  for (; end < prefixed.size() && seen < 12; ++end)
    if (IsDigit(prefixed[end])) ++seen;
  r.ok = true;
  r.line = (IsIsbnPrefix(prefixed.substr(0, 3)) ? "ISBN" : "") + std::string(prefixed.substr(0, end)) + "-" + r.check;
  r.row = row;
  return r;
}

bool IsIsbnPrefix(std::string_view prefix) { return prefix == kIsbn10Prefix || prefix == "979"; }

std::optional<BookPriceCode> ParseBookPriceCode(std::string_view code) {
  if (code.size() < 5 || code[0] != 'C') return std::nullopt;
  // A full-width digit would be printed in the line but read as no digit at all.
  if (HasNonAsciiDecimalDigit(code)) return std::nullopt;
  BookPriceCode parts;
  std::size_t i = 1;
  while (i < code.size() && IsDigit(code[i])) parts.classification.push_back(code[i++]);
  if (parts.classification.size() != 4) return std::nullopt;
  // Between the classification and the price: blanks and one yen sign ("¥", "￥", or "\" as typed
  // on a Japanese keyboard). Any other character refuses the code: a letter O typed for a zero
  // would otherwise end or start the price elsewhere than the printed line shows.
  constexpr std::string_view kYenSigns[] = {"\xC2\xA5", "\xEF\xBF\xA5", "\\"};
  bool yen = false;
  while (i < code.size()) {
    if (code[i] == ' ') {
      ++i;
      continue;
    }
    const auto sign = std::find_if(std::begin(kYenSigns), std::end(kYenSigns),
                                   [&](std::string_view s) { return code.substr(i).starts_with(s); });
    if (yen || sign == std::end(kYenSigns)) break;
    yen = true;
    i += sign->size();
  }
  // The price: digits, with blanks among them and thousands separators ("1,750", "17,500"). A comma
  // that digits follow must be followed by exactly three; one followed by anything else ends the price.
  std::size_t group = 0;  // digits since the last thousands separator, when there was one
  bool grouped = false;
  for (; i < code.size(); ++i) {
    if (code[i] == ' ') continue;
    if (code[i] == ',') {
      std::size_t next = i + 1;
      while (next < code.size() && code[next] == ' ') ++next;
      if (next == code.size() || !IsDigit(code[next])) break;
      if (grouped && group != 3) return std::nullopt;
      grouped = true;
      group = 0;
      continue;
    }
    if (!IsDigit(code[i])) break;
    if (parts.price.size() == kBookPriceDigits) return std::nullopt;  // the lower row holds 5
    parts.price.push_back(code[i]);
    ++group;
  }
  if (grouped && group != 3) return std::nullopt;
  // After the price: its end mark ("E", or ",-" and "-" as prices are written) and blanks; any other
  // character (a letter among the digits, a decimal point) refuses the code.
  std::string_view tail = code.substr(std::min(i, code.size()));
  while (!tail.empty() && tail.back() == ' ') tail.remove_suffix(1);
  if (!tail.empty() && tail != "E" && tail != ",-" && tail != "-") return std::nullopt;
  return parts;
}

std::optional<std::string> NormalizeBookPriceCode(std::string_view code) {
  const std::optional<BookPriceCode> parts = ParseBookPriceCode(code);
  if (!parts) return std::nullopt;
  return parts->classification + std::string(kBookPriceDigits - parts->price.size(), '0') + parts->price;
}

bool IsbnCharactersAllowed(std::string_view typed) {
  std::size_t digits = 0;
  bool checkCharacter = false;
  for (char c : typed) {
    if (IsDigit(c)) ++digits;
    else if ((c == 'X' || c == 'x') && digits == 9 && !checkCharacter) checkCharacter = true;
    else if (c != '-') return false;
  }
  return true;
}

std::optional<std::string> BookPrefixDigits(std::string_view text) {
  const std::optional<std::string> digits = EncodedDigitData(text, kDigitsOnly);
  if (!digits || digits->size() != kBookPrefixDigits) return std::nullopt;
  return digits;
}

std::optional<BookMergeNumber> ReadBookMergeNumber(std::string_view number, std::string_view templatePrefix) {
  constexpr std::string_view kIsbnHead = "ISBN";
  const bool isbnHead = number.starts_with(kIsbnHead);
  if (isbnHead) number.remove_prefix(kIsbnHead.size());
  // "ISBN 978-…" as the book prints it: the space after the head separates it for the eye alone
  if (isbnHead) number.remove_prefix(std::min(number.size(), number.find_first_not_of(' ')));
  BookMergeNumber n;
  const auto digits = static_cast<std::size_t>(std::count_if(number.begin(), number.end(), IsDigit));
  if (digits == 12 || digits == 13) {
    const std::optional<std::string> prefix = BookPrefixDigits(number.substr(0, std::min(number.size(), kBookPrefixDigits)));
    if (!prefix || (isbnHead && !IsIsbnPrefix(*prefix))) return std::nullopt;
    number.remove_prefix(kBookPrefixDigits);
    if (number.starts_with('-')) number.remove_prefix(1);
    if (!EncodedDigitData(number, kDigitsGroupedByHyphen)) return std::nullopt;
    n.prefix = *prefix;
    n.isbn = std::string(number);
    if (digits == 13) {
      n.typedCheck = std::string(1, number[number.find_last_of("0123456789")]);
      n.check = std::string(1, EncodeBook(n.prefix + n.isbn)->back());
    }
    return n;
  }
  if (!IsbnCharactersAllowed(number)) return std::nullopt;
  n.isbn = std::string(number);
  if (const std::size_t at = BookTypedCheckAt(number); at != std::string_view::npos) {
    if (templatePrefix != kIsbn10Prefix) return std::nullopt;
    n.typedCheck = std::string(1, number[at] == 'x' ? 'X' : number[at]);
    n.check = std::string(1, CheckIsbn10(number).check);
  }
  return n;
}

std::size_t BookTypedCheckAt(std::string_view isbn) {
  std::size_t digits = 0;
  for (std::size_t i = 0; i < isbn.size(); ++i) {
    if (IsDigit(isbn[i]) && ++digits == 10) return i;
    if ((isbn[i] == 'X' || isbn[i] == 'x') && digits == 9) return i;
  }
  return std::string_view::npos;
}

bool IsbnLineIn13DigitForm(const BookParams& p) {
  // A 10-digit ISBN exists only under the prefix 978.
  return p.isbnForm == kIsbnForm13 || BookFieldText(p.isbnPrefix) != kIsbn10Prefix;
}

BookData CheckBookData(const BookParams& p) {
  BookData d;
  const auto fault = [&d](std::string text) {
    if (d.fault.empty()) d.fault = std::move(text);
  };
  const std::string_view prefix = BookFieldText(p.isbnPrefix);
  // An ISBN with other characters gets no line and no upper row, like one with a wrong digit count;
  // so does a prefix that is not three digits (a letter is never read as "0", a longer text never cut).
  const std::string_view typed = BookFieldText(p.isbnData);
  if (!BookPrefixDigits(prefix)) {
    fault(PrefixFault("ISBN の先頭", prefix));
  } else if (!IsbnCharactersAllowed(typed)) {
    fault(IsbnCharacterFault(typed));
  } else {
    // A typed 10th character is a check character: the upper row's EAN check digit (a number typed
    // with its prefix, as the data merge reads one) or, under 978, the ISBN's own check character
    // (a 10-digit ISBN typed whole). Either must be right, never replaced; the row is made from the
    // digits before it. A wrong one is named as the form prints it: the ISBN's own in the 10-digit
    // form (and for an X, which is only ever that), else the row's.
    std::string_view isbn = typed;
    const auto count = static_cast<std::size_t>(
        std::count_if(typed.begin(), typed.end(), [](char c) { return IsDigit(c) || c == 'X' || c == 'x'; }));
    if (count > 10) {
      fault(CountFault("ISBN", {9, 10}, count));
    } else if (const std::size_t at = BookTypedCheckAt(typed); at != std::string_view::npos) {
      const char typedCheck = typed[at] == 'x' ? 'X' : typed[at];
      const std::string_view before = typed.substr(0, at);
      const IsbnCheck isbn10 = CheckIsbn10(prefix == kIsbn10Prefix ? typed : std::string_view());
      const IsbnCheck row = CheckIsbn13(std::string(prefix) + "-" + std::string(before));
      if (row.ok && typedCheck != row.check && !isbn10.ok) {
        const bool ownCharacter = prefix == kIsbn10Prefix && (!IsbnLineIn13DigitForm(p) || typedCheck == 'X');
        fault(ownCharacter ? isbn10.fault
                           : "ISBN: " + CheckDigitFault(std::string(1, row.check), std::string(1, typedCheck)));
      }
      isbn = before;
    } else if (!MayComplete(Completion::kBookCheckDigit)) {
      fault("ISBN: チェックデジットまで入力してください");
    }
    if (!d.fault.empty()) {
      // refused above
    } else if (IsbnLineIn13DigitForm(p)) {
      const IsbnCheck c = CheckIsbn13(std::string(prefix) + "-" + std::string(isbn));
      if (c.ok) {
        d.textLine = c.line;
        d.check = c.check;
        d.upperRow = c.row;
      }
      fault(c.fault);
    } else {
      const IsbnCheck c = CheckIsbn10(isbn);
      if (c.ok) {
        d.textLine = c.line;
        d.check = c.check;
        if (auto row = EncodeBook(std::string(prefix) + c.dataDigits)) d.upperRow = *row;
      }
      fault(c.fault);
    }
  }
  if (!d.upperRow.empty()) d.upperOut = d.upperRow.substr(3);
  const std::string_view priceCode = BookFieldText(p.priceCode);
  const std::optional<std::string> nine = NormalizeBookPriceCode(priceCode);
  const std::optional<std::string> lowerPrefix = BookPrefixDigits(BookFieldText(p.pricePrefix));
  if (!nine) fault(PriceCodeFault(priceCode));
  else if (!lowerPrefix) fault(PrefixFault("JANコード2 の先頭", BookFieldText(p.pricePrefix)));
  else if (auto row = EncodeBook(*lowerPrefix + *nine)) d.lowerRow = *row;
  if (!d.lowerRow.empty()) d.lowerOut = d.lowerRow.substr(3);
  d.valid = !d.upperRow.empty() && !d.lowerRow.empty();
  // A bar-width correction that leaves the narrowest bar, or the narrowest space, no width is refused
  // as rows that do not check are: nothing to draw, the check character shown "?".
  if (!CorrectionDrawable(EanNarrowest(p.scale), p.barWidthCorrection)) {
    d.valid = false;
    d.check = '?';
    fault(kCorrectionFault);
  }
  if (d.valid) d.fault.clear();
  return d;
}

void StoreBookWorkStrings(const BookData& data, QaviGlobals& g) {
  StorePascal(g.readableText, data.textLine);
  StorePascal(g.addOnText, "");
  StorePascal(g.encodedData, data.encodedDigits());
}

namespace {

std::string WithComma(const std::string& s, std::size_t minLen, std::size_t maxLen) {
  if (s.size() < minLen || s.size() > maxLen) return s;
  return s.substr(0, s.size() - 3) + "," + s.substr(s.size() - 3);
}

}  // namespace

std::int64_t BookTaxRateHundredths(double taxRate) {
  const double rate = std::isfinite(taxRate) ? std::clamp(taxRate, 0.0, 100.0) : 0.0;
  return std::llround(rate * 100);
}

std::string BookTaxRateText(double taxRate) {
  const std::int64_t hundredths = BookTaxRateHundredths(taxRate);
  std::string text = std::to_string(hundredths / 100);
  if (const std::int64_t cents = hundredths % 100; cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

BookPriceTexts ComputeTaxIncludedPrice(std::string_view priceCode, double taxRate, std::int16_t rounding,
                                       bool thousandsSeparator) {
  BookPriceTexts out;
  const std::optional<BookPriceCode> parts = ParseBookPriceCode(priceCode);
  if (!parts) return out;  // no lower row: no texts
  const std::string& digits = parts->price;
  // The price printed as a number: "0980" is 980. "00000" is kept as typed, as its tax-included text is.
  const std::size_t nonZero = digits.find_first_not_of('0');
  out.base = digits == "00000" || digits.empty() ? digits : nonZero == std::string::npos ? "0" : digits.substr(nonZero);
  if (digits == "00000") {
    out.taxIncluded = digits;
  } else {
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    // The price times (10000 + rate in hundredths) / 10000, exactly.
    const std::int64_t num = value * (10000 + BookTaxRateHundredths(taxRate));
    constexpr std::int64_t den = 10000;
    std::int64_t result = num / den;
    if (rounding == static_cast<std::int16_t>(BookRounding::HalfAwayFromZero)) result = (num + den / 2) / den;
    else if (rounding == static_cast<std::int16_t>(BookRounding::Up)) result = (num + den - 1) / den;
    out.taxIncluded = std::to_string(result);
  }
  if (thousandsSeparator) {
    // The comma goes after the thousands: bases of 4 and 5 digits, tax-included prices of 4 to 6.
    out.base = WithComma(out.base, 4, 5);
    out.taxIncluded = WithComma(out.taxIncluded, 4, 6);
  }
  return out;
}
