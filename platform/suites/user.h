// The user: alerts, questions, text input, file and folder dialogs, progress.
#pragma once
#include <string>

#include "platform/host_types.h"

enum class AIAnswer : std::int32_t { kYes = 0, kNo = 1, kCancel = 2 };

// The host's measurement-unit codes and labels; the size of each unit in points.
inline constexpr std::int32_t kAIPointUnits = 1;         // "pt", 1
inline constexpr std::int32_t kAIInchUnits = 2;          // "in", 72
inline constexpr std::int32_t kAIMillimeterUnits = 3;    // "mm", 72 / 25.4
inline constexpr std::int32_t kAICentimeterUnits = 4;    // "cm", 720 / 25.4
inline constexpr std::int32_t kAIPicaUnits = 5;          // "p", 12
inline constexpr std::int32_t kAIFeetInchesUnits = 8;   // shown in feet, "ft", 864
inline constexpr std::int32_t kAIPixelUnits = 10;        // "px", 1 (72 pixels an inch)
inline constexpr std::int32_t kAIQUnits = 12;            // "Q" (also read: "H"), 72 / 25.4 / 4
inline constexpr std::int32_t kAIMeterUnits = 14;        // "m", 72000 / 25.4
inline constexpr std::int32_t kAIYardUnits = 15;         // "yd", 2592
inline constexpr std::int32_t kAIFeetUnits = 16;         // "ft", 864

// The host's cursors (AIUserSuite::SetCursor).
inline constexpr std::int32_t kAIWaitCursorId = -3;
inline constexpr std::int32_t kAIArrowCursorId = -4;

// A text that is not a number, or an expression that gives none.
inline constexpr AIErr kBadNumberErr = FourCC("!Num");

struct AIMeasurementOptions {
  std::int32_t unit = kAIPointUnits;  // bare numbers and the result are in this unit
  AIReal minimum = 0;
  AIReal maximum = 0;
  AIReal defaultValue = 0;  // the result for an empty text
  std::int32_t precision = 4;
};

struct AIUserSuite {
  static constexpr const char* kName = "AI User Suite";
  static constexpr std::int32_t kVersion = 21;
  // Messages are UTF-16. Every call waits for the user's answer.
  virtual AIErr ErrorAlert(const char16_t* message) const = 0;
  virtual AIErr WarningAlert(const char16_t* message) const = 0;
  virtual AIErr MessageAlert(const char16_t* message) const = 0;
  virtual AIErr OKCancelAlert(const char16_t* message, AIBoolean* ok) const = 0;
  virtual AIErr YesNoAlert(const char16_t* message, AIBoolean* yes) const = 0;
  virtual AIErr YesNoCancelAlert(const char16_t* message, AIAnswer* answer) const = 0;
  // An information with a "今後このメッセージを表示しない" box under it; *dontShowAgain tells whether
  // the user ticked the box. The caller keeps the flag (the host remembers nothing).
  virtual AIErr InformationAlertWithDontShow(const char16_t* message, AIBoolean* dontShowAgain) const = 0;
  // kCanceledErr when the user cancels.
  virtual AIErr GetInputFromUser(const char16_t* title, const char16_t* prompt, const char16_t* initial,
                                 std::u16string* text) const = 0;
  virtual AIErr GetFolder(const char16_t* title, std::string* folder) const = 0;
  // filter: pairs of NUL-ended name and pattern texts, ended by one more NUL (null: every file).
  // path: on entry the folder the dialog starts in (empty: the host's choice); the chosen file on
  // success, unchanged on a cancel.
  virtual AIErr GetFileToOpen(const char16_t* title, const char16_t* filter, std::string* path) const = 0;
  virtual AIErr GetFileToSave(const char16_t* title, const char16_t* initialName, std::string* path) const = 0;
  // Progress of a long operation; Cancelled is true once the user asked to stop.
  virtual AIErr SetProgressText(const char16_t* text) const = 0;
  virtual AIErr UpdateProgress(std::int32_t current, std::int32_t maximum) const = 0;
  virtual AIErr CloseProgress() const = 0;
  virtual AIBoolean Cancelled() const = 0;
  virtual AIErr CreateResourceManagerHandle(AIResourceManagerHandle* handle) const = 0;
  virtual AIErr DisposeResourceManagerHandle(AIResourceManagerHandle handle) const = 0;
  // Shows one of the host's cursors (kAIWaitCursorId, kAIArrowCursorId) through a resource manager.
  virtual AIErr SetCursor(std::int32_t cursorId, AIResourceManagerHandle manager) const = 0;
  // Lets the host deliver the events it has queued (the user's input among them) before returning.
  virtual AIErr ProcessPendingEvents() const = 0;
  // ---- numbers and measurements
  //
  // Units are the host's measurement-unit codes below; lengths cross in points (1/72 inch).
  // Formatting: the value rounded half away from zero to `precision` decimals (0 to 10), trailing
  // zeros and a trailing point removed, "-0" written "0", '.' as the decimal point in every
  // locale; a measurement adds a space and the unit's label ("10 mm", "2.5 in", "12.3457 pt").
  // Parsing (ParseReal): a decimal number ("12", "-1.5", ".5", "1e3"; full-width digits, point and
  // minus read as ASCII), optionally followed by one unit label, which is ignored (so a formatted
  // measurement parses back to its number). Anything else, and every non-finite number ("nan",
  // "inf", "1e999"), is refused with kBadNumberErr and the output left unchanged.
  // Expressions (EvaluateMeasurement): numbers, each with an optional unit label (a bare number is
  // in options.unit; "3p6" is 3 picas 6 points), combined with + - * / and parentheses. The
  // result, in options.unit, is clamped to [minimum, maximum], rounded to the precision, and
  // returned with its normalised text (in options.unit with its label). An empty text gives the
  // default. A malformed expression, a division by zero or a non-finite result is refused with
  // kBadNumberErr; a minimum above the maximum or an unknown unit with kBadParameterErr; the
  // outputs are then left unchanged.
  virtual AIErr FormatReal(AIReal value, std::int32_t precision, std::u16string* text) const = 0;
  virtual AIErr FormatMeasurement(AIReal points, std::int32_t unit, std::int32_t precision,
                                  std::u16string* text) const = 0;
  virtual AIErr ParseReal(const char16_t* text, AIReal* value) const = 0;
  virtual AIErr EvaluateMeasurement(const char16_t* text, const AIMeasurementOptions& options,
                                    std::u16string* normalised, AIReal* value) const = 0;


 protected:
  ~AIUserSuite() = default;
};
