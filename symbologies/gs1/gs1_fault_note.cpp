#include "symbologies/gs1/gs1_fault_note.h"

void NoteGs1Fault(const Gs1Fault& fault) {
  if (fault) NoteDataFault(Gs1FaultText(fault));
}

void NoteGs1Reading(const Gs1Reading& reading) {
  NoteGs1Fault(reading.fault);
  if (reading.Ok()) NoteDataHint(Gs1CompletionNote(reading));
}
