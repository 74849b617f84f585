// The texts of the host's Undo and Redo items for the action the module is carrying out.
#pragma once
#include <string_view>

// Sets "バーコードQAVI7: " (barcode set) or "組版QAVI7: " (data merge) followed by text as both
// the undo and the redo text of the current host action. Raises `ai::Error` when the host cannot
// build the text or refuses it.
void SetUndoText(std::string_view text, bool barcode);
