// Host actions played by their event id, and host commands carried out by their name.
#pragma once
#include "platform/art_types.h"
#include "platform/suites/menu.h"

// The parameters of an action (opaque); the actions the module plays take none (null).
struct _AIActionParamValue;
using AIActionParamValueRef = _AIActionParamValue*;

// Saves the current document to its own file in its own format; the document-write notifications
// (pre-process, post-process, on disk) follow later, when the host processes its events.
inline constexpr const char* kSaveDocumentAction = "host_saveDocument";

struct AIActionManagerSuite {
  static constexpr const char* kName = "AI Action Manager Suite";
  static constexpr std::int32_t kVersion = 5;
  // Plays the action eventId. kNotFoundErr for an action the host does not have; kBadParameterErr
  // for parameters the action does not take.
  virtual AIErr PlayActionEvent(const char* eventId, AIActionDialogStatus dialogStatus,
                                AIActionParamValueRef parameters) const = 0;

 protected:
  ~AIActionManagerSuite() = default;
};

// Host commands the module carries out (AIMenuSuite::InvokeCommand):
// "undo" takes back the current document's last step (closing an open one first);
// "saveacopy" asks the user for a file and writes a copy of the current document there, followed
// by the document-write notifications; a cancelled dialog writes nothing and sends none, and a
// file already under the chosen name is replaced only when the user answers yes to the host's
// question ("replace-file"), no writing nothing.
inline constexpr const char* kUndoCommand = "undo";
inline constexpr const char* kSaveACopyCommand = "saveacopy";

struct AICommandManagerSuite {
  static constexpr const char* kName = "AI Command Manager Suite";
  static constexpr std::int32_t kVersion = 5;
  // The id of the host command name; kNotFoundErr when the host has no such command.
  virtual AIErr GetCommandIDFromName(const char* name, AICommandID* command) const = 0;

 protected:
  ~AICommandManagerSuite() = default;
};
