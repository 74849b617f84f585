// The file format, action manager and command manager suites over the document model.
#include "host/doc/output.h"
#include "host/doc/suite_support.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/file_format.h"

namespace host::doc {

namespace {

// Each method validates the format handle or name together with its output pointer before writing
// anything, so a failed call leaves the caller's output untouched. The exception is
// FindFileFormat, which always writes its output.
class FileFormatImpl final : public AIFileFormatSuite, DocSuiteBase {
 public:
  explicit FileFormatImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr GetFileFormatName(AIFileFormatHandle format, std::string* name) const override {
    const FileFormat* f = ResolveFormat(format);
    // An unknown handle and a null output pointer both give kBadParameterErr.
    if (!f || !name) return kBadParameterErr;
    *name = f->name;
    return kNoErr;
  }
  AIErr GetFileFormatExtension(AIFileFormatHandle format, std::string* extension) const override {
    const FileFormat* f = ResolveFormat(format);
    if (!f || !extension) return kBadParameterErr;
    *extension = f->extension;
    return kNoErr;
  }
  AIErr FindFileFormat(const char* name, AIFileFormatHandle* format) const override {
    if (!name || !format) return kBadParameterErr;
    const FileFormat* f = FindFormat(name);
    *format = f ? FormatHandle(*f) : nullptr;
    return f ? kNoErr : kNotFoundErr;
  }
};

class ActionManagerImpl final : public AIActionManagerSuite, DocSuiteBase {
 public:
  explicit ActionManagerImpl(HostApp& app) : DocSuiteBase(app) {}
  // Only the save-document event is handled. The checks run in a fixed order: record the call,
  // consult Fault, match the event id, refuse parameters, find the current document, ask the save
  // dialog, then save.
  AIErr PlayActionEvent(const char* eventId, AIActionDialogStatus dialogStatus,
                        AIActionParamValueRef parameters) const override {
    if (!eventId) return kBadParameterErr;
    // The call goes to Record before any check, so unknown or rejected events are recorded too.
    Record(std::string("action.play ") + eventId);
    if (AIErr e = Fault("action.play"); e != kNoErr) return e;
    if (std::string(eventId) != kSaveDocumentAction) return kNotFoundErr;
    // This event takes no parameters, so any non-null parameter block is rejected.
    if (parameters) return kBadParameterErr;
    Document* doc = Current();
    if (!doc) return kNoDocumentErr;
    // Any error from the dialog, such as a cancel, returns before SaveToOwnFile runs, and the
    // document is not saved.
    if (AIErr e = AskDialog(app_, dialogStatus, "save-dialog", DocumentName(*doc)); e != kNoErr) return e;
    return SaveToOwnFile(app_, *doc);
  }
};

class CommandManagerImpl final : public AICommandManagerSuite, DocSuiteBase {
 public:
  explicit CommandManagerImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr GetCommandIDFromName(const char* name, AICommandID* command) const override {
    if (!name || !command) return kBadParameterErr;
    *command = 0;
    // Command IDs are 1-based positions in app_.commands, so 0, left in *command on a miss, never
    // names a command. For example, the third command (i = 2) gets ID 3. When names repeat, the
    // first match wins.
    for (std::size_t i = 0; i < app_.commands.size(); ++i)
      if (app_.commands[i].name == name) {
        *command = static_cast<AICommandID>(i + 1);
        return kNoErr;
      }
    return kNotFoundErr;
  }
};

}  // namespace

void ProvideFileSuites(HostApp& app, Suites& suites) {
  ProvideSuite<AIFileFormatSuite, FileFormatImpl>(app, suites);
  ProvideSuite<AIActionManagerSuite, ActionManagerImpl>(app, suites);
  ProvideSuite<AICommandManagerSuite, CommandManagerImpl>(app, suites);
  RegisterDocumentCommands(app);
}

}  // namespace host::doc
