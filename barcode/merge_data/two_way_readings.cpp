#include "barcode/merge_data/two_way_readings.h"

#include "barcode/merge_data/merge_field_rule.h"

namespace {

const TwoWayReadingRow& RowOf(TwoWayReading form) {
  for (const TwoWayReadingRow& row : kTwoWayReadings)
    if (row.form == form) return row;
  return kTwoWayReadings[0];  // every form has its row
}

// A name before a particle: a space after one that ends in ASCII ("UPC-A なら", "11 桁なら").
std::string Before(std::string_view name) {
  const bool ascii = !name.empty() && static_cast<unsigned char>(name.back()) < 0x80;
  return std::string(name) + (ascii ? " " : "");
}

// A name after a particle: a space before one that starts in ASCII ("を 6 桁と").
std::string After(std::string_view name) {
  const bool ascii = !name.empty() && static_cast<unsigned char>(name.front()) < 0x80;
  return (ascii ? " " : "") + std::string(name);
}

}  // namespace

std::string TwoWayNote(const TwoReadings& r) {
  const TwoWayReadingRow& row = RowOf(r.form);
  if (r.form == TwoWayReading::kGtinOrJan13)
    return "チェックデジットを付けて " + r.takenForm + " にしました。" + r.typed + " が JAN-13 なら先頭に 0 を付けた 14 桁 " +
           r.otherForm + " で入力してください";
  return r.typed + " を" + After(row.takenAs) + " " + Before(r.taken) + "と読みました。" + std::string(row.otherAs) + " " +
         Before(r.other) + "のつもりなら " + r.otherForm + " と入力してください";
}

std::string TwoWayRefusal(const TwoReadings& r) {
  const TwoWayReadingRow& row = RowOf(r.form);
  return r.typed + " は、" + std::string(row.takenAs) + " " + Before(r.taken) + "とも、" + std::string(row.otherAs) + " " +
         Before(r.other) + "とも読めます。" + Before(row.takenName) + "なら " + r.takenForm + "、" + Before(row.otherName) +
         "なら " + r.otherForm + " と入力してください";
}

std::string ReadTwoWays(const TwoReadings& r, std::string* note) {
  if (ReadingRecordField()) return TwoWayRefusal(r);
  if (note) *note = TwoWayNote(r);
  return {};
}
