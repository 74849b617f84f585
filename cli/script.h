// The host program's script language: one action a line, '#' comments, texts in double quotes.
//
//   notify "NAME"                    send the host notification NAME to the plug-in
//   menu "TEXT"                      choose the plug-in's menu item whose text is TEXT
//   menu "PARENT" "TEXT"             choose the item whose text is TEXT in the submenu PARENT
//   fail "OP" [N] [CODE]             make the host operation OP fail on its N-th call (counted
//                                    from the start), or on every call, with CODE (default 'FILE')
//   answer ok|cancel|yes|no|"TEXT"   queue the user's answer to the next prompt
//   key shift|alt|ctrl down|up       hold or release a key
//   key shift|alt|ctrl down after N  hold the key from the N-th time the plug-in lets the host
//                                    process pending events (counted from this line)
//   cancel after N                   the N-th query of the progress bar's cancel (counted from this
//                                    line) and later ones answer yes, until the progress bar closes
//   prefs                            print the host preferences
//   control ID text "TEXT"|click|check on|off|choose N|"TEXT"|dblclick N|"TEXT"
//                                    act on a control of the running modal dialog, else of the
//                                    shown panel's dialog (see cli/control_actions.h)
//   expect ID text "TEXT"|enabled|disabled|checked|unchecked|shown|hidden
//                                    fail unless the control of the running modal dialog, else of
//                                    the shown panel's dialog, is so (see cli/expect_action.h)
//   flyout N                         choose the item with id N of the shown panel's flyout menu
//   document new [width=MM] [height=MM] [color=cmyk|rgb|gray]
//   document open PATH | document save PATH | document close
//   export PATH [dpi=N]              the current document as .png, .pdf or .svg
//   select all|none|N                select every object of the current document, none, or the
//                                    Nth object of the current layer (1 the bottom one)
//   select id ID [ID...]             select exactly the objects with these ids (as dump shows them),
//                                    each with everything inside it
//   text ID select FROM TO           give the text focus to the story of frame ID, selecting
//                                    [FROM, TO) in UTF-16 units
//   journal PATH                     write the host's journal, one entry a line
//   move DX DY                       move the selection by DX, DY mm (y up)
//   rotate DEGREES                   rotate the selection counter-clockwise about its centre
//   dump PATH                        the current document's model as JSON, with the text focus
//   undo                             undo the current document's last step
//
// Every action is reported on one line; the first failing action ends the run. Every alert, question,
// message and dialog that an action shows is printed under that action's line, indented, as the
// user would read it: an action that shows one is reported before it ("line N: ACTION"), its
// prompts follow, then the lines that answered them, then the action's own result line. A dialog
// is printed by its title with what it shows under it, one row a line (host::toolkit::DialogReading),
// again whenever an answer changed that. A click on a disabled button of a panel prints the panel's
// fault line ("fault line: ...") under the action before its failure.
// A prompt shown between actions (at start-up or at quit) is printed as "host shows: ...".

#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/driver.h"
#include "host/host_app.h"

namespace cli {

// Splits a line into words; a double-quoted text is one word (\" and \\ inside it are escapes).
// Returns false with a reason for an unterminated quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* error);

class ScriptRunner {
 public:
  ScriptRunner(host::HostApp& app, host::PluginDriver& driver, std::filesystem::path outDir, std::ostream& report);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;
  // Runs one line. Returns false, with the reason reported, when the action failed.
  bool RunLine(const std::string& line, int lineNumber);
  // Runs a whole script; stops at the first failed action.
  bool Run(std::istream& script);

 private:
  bool Fail(int line, const std::string& action, const std::string& reason);
  // Prints a prompt as it is shown, under the line of the action that raised it, with what else it
  // shows (a dialog's lines) under it.
  void PrintShown(const std::string& prompt, const std::vector<std::string>& reading = {});
  // The actions running now, outermost first: an action that answers a prompt runs inside the one
  // that showed it.
  struct Running {
    int line;
    std::string action;
    bool headed = false;  // its "line N: ACTION" printed before its prompts
  };
  std::vector<Running> running_;
  host::HostApp& app_;
  host::PluginDriver& driver_;
  std::filesystem::path outDir_;
  std::ostream& report_;
};

}  // namespace cli
