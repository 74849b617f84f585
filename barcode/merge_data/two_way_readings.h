// The forms of data that read as two items, in one list: a panel takes one of the readings in front
// of its user and says on its fault line which one it took and how to write the other; a data-merge
// run, where nobody looks at each copy, refuses such a record field and names both readings and what
// to write for each; the serial mode refuses such start data (every copy would carry the reading
// the user may not have meant). Each family finds its own forms and hands them here for the words.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

enum class TwoWayReading : std::uint8_t {
  // 13 digits as a GTIN-14's data (after (01) or (02), ITF-14): a GTIN-14 without its check digit,
  // or, when they hold a JAN-13's own check digit, a JAN-13 without the GTIN-14's leading 0
  kGtinOrJan13,
  // a JAN-13 of 12 digits beginning with 0 whose last is the UPC-A check digit of the first 11: a
  // JAN-13 without its check digit, or a UPC-A with its own (the JAN-13 0 and the 12 digits)
  kJan13OrUpca,
  // a UPC-A of 11 digits whose last is the check digit of the first 10: a UPC-A without its check
  // digit, or a UPC-A with its own whose leading 0 a spreadsheet dropped
  kUpcaOrZeroDropped,
  // a UPC-E of 7 digits beginning with 0 whose last is the check digit of the first 6: six digits
  // and their check digit, or the number system 0 and six digits without it
  kUpceSevenDigits,
};

// Data of one of the forms: the item the panel draws (taken) and the other (other), each as its
// digits are read and with the data that mean it alone (the forms to write).
struct TwoReadings {
  TwoWayReading form;
  std::string typed;      // the digits as the field holds them
  std::string taken;      // the item the panel draws
  std::string takenForm;  // what to write for it alone
  std::string other;      // the other item
  std::string otherForm;  // what to write for it alone
};

// One row of the list: the two readings in the user's words, each as the item it makes ("チェック
// デジットを付けた JAN-13") and as the short name the advice uses ("JAN-13").
struct TwoWayReadingRow {
  TwoWayReading form;
  std::string_view takenAs, takenName;
  std::string_view otherAs, otherName;
};
inline constexpr TwoWayReadingRow kTwoWayReadings[] = {
    {TwoWayReading::kGtinOrJan13, "チェックデジットを付ける GTIN", "GTIN-14", "先頭に 0 を付ける JAN-13", "JAN-13"},
    {TwoWayReading::kJan13OrUpca, "チェックデジットを付けた JAN-13", "JAN-13", "チェックデジットまである UPC-A", "UPC-A"},
    {TwoWayReading::kUpcaOrZeroDropped, "チェックデジットを付けた UPC-A", "チェックデジットのない 11 桁",
     "先頭の 0 が落ちた UPC-A", "先頭の 0 が落ちた UPC-A"},
    {TwoWayReading::kUpceSevenDigits, "6 桁とチェックデジットの UPC-E", "6 桁とチェックデジット",
     "ナンバーシステム 0 と 6 桁の UPC-E", "ナンバーシステム 0 と 6 桁"},
};

// The panel's note of data it took in the reading taken: "036000291452 をチェックデジットを付けた
// JAN-13 0360002914522 と読みました。チェックデジットまである UPC-A 036000291452（JAN-13 では
// 0036000291452）のつもりなら 0036000291452 と入力してください". 13 digits as a GTIN-14's data keep
// their note ("チェックデジットを付けて 49012345678942 にしました。…").
std::string TwoWayNote(const TwoReadings& r);
// A data merge's refusal of a record field of the form, both readings and both forms named:
// "036000291452 は、チェックデジットを付けた JAN-13 0360002914522 とも、チェックデジットまである
// UPC-A 036000291452（JAN-13 では 0036000291452）とも読めます。JAN-13 なら 0360002914522、UPC-A なら
// 0036000291452 と入力してください".
std::string TwoWayRefusal(const TwoReadings& r);

// Why 13 digits of a GTIN-14's data (after their AI, or as an ITF-14's data) are refused in a run,
// whatever their check digit: the completion of a GS1 key is no record field's (kCompletions).
inline constexpr std::string_view kThirteenDigitsTwoWaysText =
    "チェックデジットのない 13 桁は、チェックデジットを付ける GTIN とも先頭に 0 を付ける JAN-13 とも読めます。14 桁で入力してください";

// What a check does with data of the form: inside a data merge's reading of a record field the data
// are refused and the refusal returned; elsewhere (a panel, a serial copy advanced from start data
// the user wrote) the reading taken stands, *note gets its note and "" is returned.
std::string ReadTwoWays(const TwoReadings& r, std::string* note);
