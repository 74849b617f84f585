// The user: alerts, questions, text input, file and folder dialogs, progress.
#pragma once
#include <string>

#include "platform/host_types.h"

enum class AIAnswer : std::int32_t { kYes = 0, kNo = 1, kCancel = 2 };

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
  // kCanceledErr when the user cancels.
  virtual AIErr GetInputFromUser(const char16_t* title, const char16_t* prompt, const char16_t* initial,
                                 std::u16string* text) const = 0;
  virtual AIErr GetFolder(const char16_t* title, std::string* folder) const = 0;
  virtual AIErr GetFileToOpen(const char16_t* title, const char16_t* filter, std::string* path) const = 0;
  virtual AIErr GetFileToSave(const char16_t* title, const char16_t* initialName, std::string* path) const = 0;
  // Progress of a long operation; Cancelled is true once the user asked to stop.
  virtual AIErr SetProgressText(const char16_t* text) const = 0;
  virtual AIErr UpdateProgress(std::int32_t current, std::int32_t maximum) const = 0;
  virtual AIErr CloseProgress() const = 0;
  virtual AIBoolean Cancelled() const = 0;
  virtual AIErr CreateResourceManagerHandle(AIResourceManagerHandle* handle) const = 0;
  virtual AIErr DisposeResourceManagerHandle(AIResourceManagerHandle handle) const = 0;

 protected:
  ~AIUserSuite() = default;
};
