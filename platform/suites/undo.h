// Undo: every message to the plug-in that changes a document makes one undo step.
#pragma once
#include "platform/art_types.h"

struct AIUndoSuite {
  static constexpr const char* kName = "AI Undo Suite";
  static constexpr std::int32_t kVersion = 12;
  // The texts the host's Undo and Redo menu items show for the open step (UTF-16).
  virtual AIErr SetUndoText(const char16_t* undoText, const char16_t* redoText) const = 0;
  // Reverts the changes of the open step so far (kNoErr when nothing has changed yet).
  virtual AIErr UndoChanges() const = 0;
  // Makes the document the one whose changes the open step records.
  virtual AIErr SetUndoDocument(AIDocumentHandle document) const = 0;
  virtual AIErr CountTransactions(std::int32_t* past) const = 0;
  // Ends the open step of the document, so that the next undo returns to the state it has now.
  virtual AIErr CloseUndoStep(AIDocumentHandle document) const = 0;

 protected:
  ~AIUndoSuite() = default;
};
