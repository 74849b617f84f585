// Result codes with a fixed meaning across the module, the table of their messages and the alert
// that shows a code to the user.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/art_types.h"  // kNoDocumentErr ('DOC?'), kTooManyObjectsErr

inline constexpr AIErr kStopErr = FourCC("STOP");           // already told the user, or stopped; never shown
inline constexpr AIErr kPluginStartErr = FourCC("EPN ");    // start-up, first use or a notification failed
inline constexpr AIErr kInstallationErr = FourCC("InvI");   // installation files missing
inline constexpr AIErr kOutOfMemoryMsgErr = FourCC("!MEM");  // the plug-in object could not be made
inline constexpr AIErr kPathTooLongErr = FourCC("tLgP");
inline constexpr AIErr kCannotEncodeErr = FourCC("!EnC");

struct ErrorMessage {
  AIErr code;
  const char* message;  // UTF-8
};

// 57 rows and an end row whose code is 0: the module's 56 and the document whose object ids are
// used up (kTooManyObjectsErr).
extern const std::array<ErrorMessage, 58> ErrorMessageTable;

// At most this many bytes of a table message are shown (cut at a character boundary).
inline constexpr std::size_t kErrorMessageMaxBytes = 239;

// The alert text of a code: the table's message (or "その他のエラーです。"), "\n" and the code
// text. Empty for 0 and 'STOP'.
std::string ErrorAlertText(AIErr code);

// The code as shown: its four characters, high byte first, when its high 16 bits are neither all
// zero nor all one (a byte outside printable ASCII shows as '?'); otherwise the signed decimal.
std::string ErrorCodeText(AIErr code);

// Shows ErrorAlertText(code) in the host's error alert; nothing for 0 and 'STOP'. Raises
// `ai::Error` when the host cannot build the text. The code counts as told (NoteErrorTold).
void ShowErrorAlert(AIErr code);

// The alert text of a code about a subject (a file or a document the failure concerns): the
// table's message, the subject on a line of its own, then the code text. Empty for 0 and 'STOP'.
std::string ErrorAlertTextAbout(AIErr code, std::string_view subject);
// Shows ErrorAlertTextAbout in the host's error alert, as ShowErrorAlert does.
void ShowErrorAlertAbout(AIErr code, std::string_view subject);

// The failures told to the user: ShowErrorAlert notes every code it shows, and a step that tells a
// failure with a message of its own notes the code with NoteErrorTold. A caller that reports the
// failures of a longer operation takes a mark before it and shows a code only when it was not told
// since (each failure is told once). The record keeps the last few codes only.
std::uint64_t ErrorsToldMark();
void NoteErrorTold(AIErr code);
bool ErrorToldSince(std::uint64_t mark, AIErr code);

// The error alert of whatever a handler the host calls directly (a flyout menu, a dialog's
// notification, a notifier) raised: a host error shows its code, exhausted memory -108, anything
// else 'CANT'. Raises nothing, even when the alert itself cannot be shown.
// Call it inside a catch handler only.
void ShowCaughtErrorAlert() noexcept;

// Runs handler; nothing it raises leaves: ShowCaughtErrorAlert reports it instead. Returns true
// when the handler ran to its end.
template <class Handler>
bool GuardHostHandler(Handler&& handler) noexcept {
  try {
    handler();
    return true;
  } catch (...) {
    ShowCaughtErrorAlert();
  }
  return false;
}
