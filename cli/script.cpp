/*
 * Runs the test script line by line against the host and the plug-in, reporting each action as ok
 * or FAILED and stopping at the first failure. Each line is split into words and its verb
 * dispatched to host calls or to the action functions. Its result is judged by both the plug-in's
 * error code and any failure the scripted user recorded meanwhile. A prompt with no queued answer
 * calls back into Run, which feeds it the control, answer and expect lines that follow; these run
 * nested inside the action that showed the prompt, and running_ lets PrintShown head the report
 * with every action still open.
 */
#include "cli/script.h"

#include "cli/arrange_actions.h"
#include "cli/control_actions.h"
#include "cli/expect_action.h"
#include "cli/user_actions.h"

#include "cli/document_actions.h"
#include "host/doc/documents.h"
#include "host/panels.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>
#include <variant>

namespace cli {

bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // '#' starts a comment only where a word would start; inside an unquoted word such as a#b it
      // is an ordinary character.
      break;
    } else if (c == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // An escape takes the next character as it is: "a\"b" gives a"b. A backslash before any
        // other character is kept along with that character.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          w += line[i++];
        } else if (d == '\\' && i < line.size() && (line[i] == 'r' || line[i] == 'n' || line[i] == 't')) {
          // A typed line break or tab, which a script line cannot hold itself.
          w += line[i] == 'r' ? '\r' : line[i] == 'n' ? '\n' : '\t';
          ++i;
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          w += d;
        }
      }
      if (!closed) {
        *error = "unterminated quoted text";
        return false;
      }
      words->push_back(std::move(w));
    } else {
      // An unquoted word ends only at whitespace, so a quote inside it, as in ab"c", stays part of
      // the word.
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      words->push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return true;
}

ScriptRunner::ScriptRunner(host::HostApp& app, host::PluginDriver& driver, std::filesystem::path outDir,
                           std::ostream& report)
    : app_(app), driver_(driver), outDir_(std::move(outDir)), report_(report) {
  // The scripted user calls back into this runner for every prompt it shows; the destructor
  // removes the callback, so it never reaches a destroyed runner.
  app_.user.SetOnShown(
      [this](const std::string& prompt, const std::vector<std::string>& reading) { PrintShown(prompt, reading); });
}

ScriptRunner::~ScriptRunner() { app_.user.SetOnShown(nullptr); }

void ScriptRunner::PrintShown(const std::string& prompt, const std::vector<std::string>& reading) {
  if (running_.empty()) {
    report_ << "host shows: ";
  } else {
    for (Running& r : running_) {
      // Every open action, outermost first, gets its heading once before its first prompt, so a
      // prompt raised by a nested answer line is printed under both lines.
      if (!r.headed) report_ << "line " << r.line << ": " << r.action << "\n";
      r.headed = true;
    }
    report_ << "  ";
  }
  // A text of several lines keeps its lines, each indented under the first.
  for (char c : prompt) {
    if (c == '\r') continue;
    report_ << c;
    // Each newline of the prompt is followed by four spaces and carriage returns are dropped, so a
    // CRLF text prints the same as an LF one.
    if (c == '\n') report_ << "    ";
  }
  report_ << "\n";
  // What the dialog shows, one line a row, under its title.
  for (const std::string& line : reading) report_ << "    " << line << "\n";
}

bool ScriptRunner::Fail(int line, const std::string& action, const std::string& reason) {
  report_ << "line " << line << ": " << action << ": FAILED: " << reason << "\n";
  return false;
}

static std::string CodeText(AIErr e) {
  std::uint32_t u = static_cast<std::uint32_t>(e);
  // A value whose top 16 bits are neither all zero nor all one is shown as its four bytes, highest
  // first, in quotes; small numbers such as 42 or -1 print as decimals.
  if ((u >> 16) != 0 && (u >> 16) != 0xFFFF) {
    std::string s;
    for (int k = 3; k >= 0; --k) s += static_cast<char>((u >> (8 * k)) & 0xFF);
    return "'" + s + "'";
  }
  return std::to_string(e);
}

bool ScriptRunner::RunLine(const std::string& line, int n) {
  std::vector<std::string> w;
  std::string error;
  if (!SplitWords(line, &w, &error)) return Fail(n, line, error);
  if (w.empty()) return true;
  // The reported action is the line from its first non-blank character; w being non-empty means
  // such a character exists.
  const std::string action = line.substr(line.find_first_not_of(" \t"));
  running_.push_back({n, action});
  struct Finished {
    std::vector<Running>& running;
    // The entry is popped on every return path, including those of nested lines run while a prompt
    // waits.
    ~Finished() { running.pop_back(); }
  } finished{running_};
  const std::size_t failuresBefore = app_.user.Failures().size();
  auto result = [&](AIErr e) {
    // A failure the scripted user recorded during this line is reported ahead of the plug-in's
    // error code.
    if (app_.user.Failures().size() > failuresBefore) return Fail(n, action, app_.user.Failures().back());
    if (e != kNoErr) return Fail(n, action, "the plug-in returned " + CodeText(e));
    report_ << "line " << n << ": " << action << ": ok\n";
    return true;
  };
  const std::string& verb = w[0];
  if (verb == "notify" && w.size() == 2) {
    return result(driver_.Notify(w[1]));
  }
  if (verb == "menu" && (w.size() == 2 || w.size() == 3)) {
    AIMenuItemHandle item =
        w.size() == 2 ? app_.FindMenuItemByText(w[1]) : app_.FindMenuItemInSubmenu(w[1], w[2]);
    if (!item)
      return Fail(n, action,
                  w.size() == 2 ? "no menu item with the text \"" + w[1] + "\""
                                : "no menu item with the text \"" + w[2] + "\" in the submenu \"" + w[1] + "\"");
    AIErr e = driver_.MenuUpdate(item);
    if (e == kNoErr) e = driver_.MenuGo(item);
    return result(e);
  }
  if (verb == "fail" && w.size() >= 2 && w.size() <= 4) {
    const std::string why = FailOperation(app_, {w.begin() + 1, w.end()});
    return why.empty() ? result(kNoErr) : Fail(n, action, why);
  }
  if (verb == "answer" && w.size() == 2) {
    host::Answer a;
    // Any quote on the line makes the answer a text, so answer "ok" queues the text ok rather than
    // the OK button.
    const bool quoted = line.find('"') != std::string::npos;
    if (quoted) a = {host::Answer::Kind::kText, w[1]};
    else if (w[1] == "ok") a.kind = host::Answer::Kind::kOk;
    else if (w[1] == "cancel") a.kind = host::Answer::Kind::kCancel;
    else if (w[1] == "yes") a.kind = host::Answer::Kind::kYes;
    else if (w[1] == "no") a.kind = host::Answer::Kind::kNo;
    else return Fail(n, action, "answer takes ok, cancel, yes, no or a quoted text");
    app_.user.Queue(a);
    return result(kNoErr);
  }
  if (verb == "key" && w.size() == 5 && (w[2] == "down" || w[2] == "up") && w[3] == "after") {
    const std::string why = KeyAfter(app_, w[1], w[2] == "down", w[4]);
    return why.empty() ? result(kNoErr) : Fail(n, action, why);
  }
  if (verb == "cancel" && w.size() == 3 && w[1] == "after") {
    const std::string why = CancelAfter(app_, w[2]);
    return why.empty() ? result(kNoErr) : Fail(n, action, why);
  }
  if (verb == "key" && w.size() == 3) {
    // shift, alt and ctrl are kept in keysDown as 0, 1 and 2; down inserts and up erases, so
    // repeating either changes nothing.
    int k = w[1] == "shift" ? 0 : w[1] == "alt" ? 1 : w[1] == "ctrl" ? 2 : -1;
    if (k < 0 || (w[2] != "down" && w[2] != "up")) return Fail(n, action, "key takes shift|alt|ctrl down|up");
    if (w[2] == "down") app_.keysDown.insert(k);
    else app_.keysDown.erase(k);
    return result(kNoErr);
  }
  if (verb == "control") {
    const std::string trimmed = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    host::Answer a;
    // The last word counts as quoted when the line, stripped of trailing blanks and a carriage
    // return, ends with a quote.
    if (!ParseControlAction(w, !trimmed.empty() && trimmed.back() == '"', &a, &error)) return Fail(n, action, error);
    std::string faultLine;
    const std::string why = RunControlAction(app_, a, &faultLine);
    if (!faultLine.empty()) PrintShown("fault line: " + faultLine);
    return why.empty() ? result(kNoErr) : Fail(n, action, why);
  }
  if (verb == "expect") {
    const std::string trimmed = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    const std::string why = RunExpectAction(w, !trimmed.empty() && trimmed.back() == '"');
    return why.empty() ? result(kNoErr) : Fail(n, action, why);
  }
  if (verb == "flyout" && w.size() == 2) {
    // At most nine digits keeps the number below 1,000,000,000, so stoul cannot throw and the
    // value fits the 32-bit id.
    const bool digits = !w[1].empty() && w[1].size() <= 9 && w[1].find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return Fail(n, action, "flyout takes an item number");
    if (!host::panels::ChooseFlyoutItem(app_, static_cast<std::uint32_t>(std::stoul(w[1])), &error))
      return Fail(n, action, error);
    return result(kNoErr);
  }
  if (verb == "prefs" && w.size() == 1) {
    for (auto& [k, v] : app_.preferences.All()) {
      report_ << "  " << k << " = ";
      std::visit(
          [&](auto&& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) report_ << (x ? "true" : "false");
            else if constexpr (std::is_same_v<T, AIPoint>) report_ << "(" << x.h << ", " << x.v << ")";
            else if constexpr (std::is_same_v<T, std::string>) report_ << '"' << x << '"';
            else report_ << x;
          },
          v);
      report_ << "\n";
    }
    return result(kNoErr);
  }
  // Documents. Relative paths are below the output folder.
  auto done = [&](const std::string& why) { return why.empty() ? result(kNoErr) : Fail(n, action, why); };
  // A relative path is joined under the output folder; an absolute one replaces it, as
  // std::filesystem's / operator does.
  auto path = [&](const std::string& p) { return outDir_ / std::filesystem::path(p); };
  if (verb == "document" && w.size() >= 2 && w[1] == "new")
    return done(DocumentNew(app_, driver_, {w.begin() + 2, w.end()}));
  if (verb == "document" && w.size() == 3 && w[1] == "open") return done(DocumentOpen(app_, driver_, path(w[2])));
  if (verb == "document" && w.size() == 3 && w[1] == "save") return done(DocumentSave(app_, path(w[2])));
  if (verb == "document" && w.size() == 2 && w[1] == "close") return done(DocumentClose(app_));
  if (verb == "export" && (w.size() == 2 || w.size() == 3))
    return done(ExportDocument(app_, path(w[1]), {w.begin() + 2, w.end()}));
  // "select id" is matched before the two-word selects, and "all" or "none" before SelectNth, so
  // those words never reach SelectNth.
  if (verb == "select" && w.size() >= 3 && w[1] == "id") return done(SelectIds(app_, driver_, {w.begin() + 2, w.end()}));
  if (verb == "text" && w.size() == 5 && w[2] == "select") return done(TextSelect(app_, w[1], w[3], w[4]));
  if (verb == "journal" && w.size() == 2) return done(WriteJournal(app_, path(w[1])));
  if (verb == "select" && w.size() == 2 && (w[1] == "all" || w[1] == "none"))
    return done(Select(app_, driver_, w[1]));
  if (verb == "select" && w.size() == 2) return done(SelectNth(app_, driver_, w[1]));
  if (verb == "move" && w.size() == 3) return done(MoveSelection(app_, w[1], w[2]));
  if (verb == "rotate" && w.size() == 2) return done(RotateSelection(app_, w[1]));
  if (verb == "delete" && w.size() == 1) return done(DeleteSelection(app_, driver_));
  if (verb == "dump" && w.size() == 2) return done(Dump(app_, path(w[1])));
  if (verb == "undo" && w.size() == 1) return done(UndoLastStep(app_));
  // Another program saving a file over one the user works with (a data file edited between runs).
  if (verb == "file" && w.size() == 4 && w[1] == "copy") {
    std::error_code ec;
    std::filesystem::copy_file(path(w[2]), path(w[3]), std::filesystem::copy_options::overwrite_existing, ec);
    return done(ec ? "cannot copy: " + ec.message() : std::string());
  }
  return Fail(n, action, "unknown action or wrong number of words");
}

bool ScriptRunner::Run(std::istream& script) {
  std::string line;
  int n = 0;
  std::optional<std::string> held;  // a line read ahead and given back
  auto next = [&](std::string* out) {
    // A held line is returned before the stream is read again, so a line the refill read ahead but
    // did not run still gets its turn in the main loop.
    if (!held) return static_cast<bool>(std::getline(script, *out));
    *out = std::move(*held);
    held.reset();
    return true;
  };
  // A prompt or modal dialog that finds no answer queued reads on: the control and answer lines
  // right after the action that opened it answer it, one at a time; expect lines among them check
  // the dialog as those answers left it.
  bool stopped = false;
  app_.user.SetRefill([&]() {
    std::string l;
    while (!stopped && next(&l)) {
      std::vector<std::string> w;
      std::string error;
      // Blank and comment-only lines are counted, so later line numbers stay true, and then
      // skipped.
      if (SplitWords(l, &w, &error) && w.empty()) {
        ++n;
        continue;
      }
      if (w.empty() || (w[0] != "control" && w[0] != "answer" && w[0] != "expect")) {
        // Any other line ends the answering: it is held for the main loop, and false tells the
        // waiting prompt that no answer came.
        held = std::move(l);
        return false;
      }
      const std::size_t before = app_.user.Pending();
      // Running the line here nests it under the action that showed the prompt; a failure sets
      // stopped, which ends both this refill and the main loop.
      if (!RunLine(l, ++n)) stopped = true;
      if (!stopped && w[0] == "expect") continue;  // checks, answers nothing
      // True only when the line queued a new answer; a control line that acted without queuing one
      // returns false.
      return !stopped && app_.user.Pending() > before;
    }
    return false;
  });
  struct ClearRefill {
    host::ScriptedUser& user;
    // Clearing the refill on every return keeps the callback, which captures this function's
    // locals, from outliving them.
    ~ClearRefill() { user.SetRefill(nullptr); }
  } clearRefill{app_.user};
  while (!stopped && next(&line)) {
    ++n;
    // A nested line's failure inside this action sets stopped even when the outer action itself
    // reported ok.
    const bool ok = RunLine(line, n) && !stopped;
    // Between actions the host is idle: it sends the notifications of work it finished meanwhile.
    app_.DeliverPendingNotifications();
    // Each action is one message to the plug-in: one undo step per document.
    host::doc::Documents(app_).CloseSteps();
    // Notifications are delivered and steps closed before a failure returns, so the last action's
    // work is still flushed.
    if (!ok) return false;
  }
  return true;
}

}  // namespace cli
