#include "symbologies/gs1/gs1_fault_note.h"

#include <cstring>

#include "plugin/globals.h"
#include "plugin/strings.h"

void ClearGs1FaultNote() {
  if (gQaviGlobals) gQaviGlobals->gs1Fault[0] = '\0';
}

void NoteGs1Fault(const Gs1Fault& fault) {
  if (!fault || !gQaviGlobals || gQaviGlobals->gs1Fault[0] != '\0') return;
  CopyUtf8Bounded(gQaviGlobals->gs1Fault, Gs1FaultText(fault));
}

std::string_view Gs1FaultNote() {
  if (!gQaviGlobals) return {};
  return {gQaviGlobals->gs1Fault, strnlen(gQaviGlobals->gs1Fault, sizeof gQaviGlobals->gs1Fault)};
}
