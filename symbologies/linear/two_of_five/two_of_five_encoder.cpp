#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/panel/data_fault.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

TwoOf5Encoding EncodeTwoOf5(std::string_view data, std::int16_t checkOption, std::int16_t checkKind) {
  // The digits of Code 2 of 5, then an even count: a leading "0" in front of the digits and the text
  // (no check kind's result depends on a leading zero).
  TwoOf5Encoding e = EncodeCodeTof(data, checkOption, checkKind);
  if (e.valid && e.digits.size() % 2 == 1) {
    if (!MayComplete(Completion::kInterleavedLeadingZero)) {
      NoteDataFault("データ: 桁数が奇数です（先頭に 0 を付けた偶数桁で入力してください）");
      TwoOf5Encoding refused;
      if (!e.check.empty()) refused.check = "?";
      return refused;
    }
    e.digits.insert(e.digits.begin(), '0');
    e.text.insert(e.text.begin(), '0');
    e.leadingZero = true;
  }
  return e;
}
