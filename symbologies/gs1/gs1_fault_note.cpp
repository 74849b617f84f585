/*
 * Adds typing hints to GS1 faults and passes a reading's fault, or its completion note, to the
 * data-fault record.
 */
#include "symbologies/gs1/gs1_fault_note.h"

void HintBareGtin(Gs1Fault* fault, std::string_view typed) {
  if (!fault->hint.empty() || typed.empty()) return;
  // a full-width bracket is no AI's bracket: "（01）04901234567894" as typed by an input method
  constexpr std::string_view kFullWidthOpen = "\xEF\xBC\x88";  // （
  // Checked before the kind filter below, so a full-width bracket earns its hint on any fault, not
  // only a missing AI.
  if (fault->kind != Gs1FaultKind::kNone && typed.find(kFullWidthOpen) != std::string_view::npos) {
    fault->hint = "全角の括弧「（」「）」は AI の括弧になりません: 半角で (01) のように入力してください";
    return;
  }
  if (fault->kind != Gs1FaultKind::kNoAi && fault->kind != Gs1FaultKind::kNoLeadingAi) return;
  for (char c : typed)
    if (c < '0' || c > '9') return;
  // Exactly 14 digits get the (01)-prefixed text to copy; any other digit count gets the general
  // advice.
  fault->hint = typed.size() == 14 ? "(01) を付けてください: (01)" + std::string(typed)
                                   : "(01) を付けて GTIN の 14 桁を入力してください";
}

void HintAmpersandSplit(Gs1Fault* fault) {
  if (fault->kind != Gs1FaultKind::kNoAi && fault->kind != Gs1FaultKind::kNoLeadingAi) return;
  fault->hint = "フィールドの「&」はリニア部と２Ｄ部の区切りです。データの「&」は「&&」と書いてください";
}

void NoteGs1Fault(const Gs1Fault& fault) {
  if (fault) NoteDataFault(Gs1FaultText(fault));
}

void NoteGs1Reading(const Gs1Reading& reading) {
  NoteGs1Fault(reading.fault);
  // The completion note is noted only when the reading reports Ok.
  if (reading.Ok()) NoteDataHint(Gs1CompletionNote(reading));
}
