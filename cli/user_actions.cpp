/*
 * Turns the words of the command-line actions that play the user or inspect the host into changes
 * of host state: the document's selection, its text focus, scripted cancels and keys, injected
 * faults and the journal file. WholeNumber is the shared check on numeric words. SelectIds,
 * CancelAfter, KeyAfter and FailOperation check all their words before changing anything. Each
 * action returns an empty string on success, else the reason.
 */
#include "cli/user_actions.h"

#include <charconv>
#include <cstdio>

#include "host/doc/documents.h"
#include "host/text/doc_text.h"
#include "host/whole_file.h"
#include "platform/suites/notifier.h"

namespace cli {

namespace {

// A whole number from min to max, written in decimal digits only.
bool WholeNumber(const std::string& s, std::int64_t min, std::int64_t max, std::int64_t* out) {
  // Ten digits at most keeps any accepted value inside int64, so from_chars cannot overflow.
  // Digits only rejects signs and spaces. Leading zeros pass: "007" reads as 7.
  if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size() && *out >= min && *out <= max;
}

int KeyCode(const std::string& name) {
  // -1 marks an unknown name; KeyAfter stores 0, 1 or 2 as the key's code.
  return name == "shift" ? 0 : name == "alt" ? 1 : name == "ctrl" ? 2 : -1;
}

}  // namespace

std::string SelectIds(host::HostApp& app, host::PluginDriver& driver, const std::vector<std::string>& ids) {
  auto* doc = host::doc::Documents(app).Current();
  if (!doc) return "no document is open";
  std::vector<host::doc::Art*> arts;
  for (auto& text : ids) {
    std::int64_t id = 0;
    // Every id is checked and looked up before the selection changes, so one bad id leaves the old
    // selection as it was.
    if (!WholeNumber(text, 1, UINT32_MAX, &id)) return "select id takes object ids (whole numbers above 0)";
    host::doc::Art* a = doc->Find(static_cast<std::uint32_t>(id));
    // An object with layerGroup set is refused as if it were absent.
    if (!a || a->layerGroup) return "the document has no object with the id " + text;
    arts.push_back(a);
  }
  doc->DeselectAll();
  // A group is selected with what is inside it, as select N and a click select it.
  for (auto* a : arts) doc->SelectWithContents(*a);
  // The plug-in is told only once the whole new selection is in place; a nonzero reply is
  // reported, but the selection stays changed.
  const AIErr e = driver.Notify(kAIArtSelectionChangedNotifier);
  return e == kNoErr ? "" : "the plug-in returned " + std::to_string(e) + " to the selection notification";
}

std::string TextSelect(host::HostApp& app, const std::string& id, const std::string& from, const std::string& to) {
  auto* doc = host::doc::Documents(app).Current();
  if (!doc) return "no document is open";
  std::int64_t frame = 0, start = 0, end = 0;
  // FROM and TO are capped at INT32_MAX so the int32 casts below keep their values; their order is
  // not checked here.
  if (!WholeNumber(id, 1, UINT32_MAX, &frame) || !WholeNumber(from, 0, INT32_MAX, &start) ||
      !WholeNumber(to, 0, INT32_MAX, &end))
    return "text takes an object id and select FROM TO (whole numbers)";
  host::doc::Art* a = doc->Find(static_cast<std::uint32_t>(frame));
  if (!a) return "the document has no object with the id " + id;
  std::string why;
  if (!host::text::SetTextFocus(*doc, *a, static_cast<std::int32_t>(start), static_cast<std::int32_t>(end), &why))
    return why;
  // Recorded only after the focus is set, as the words were typed: "text.focus 7 0..5".
  app.journal.Record("text.focus " + id + " " + from + ".." + to);
  return "";
}

std::string CancelAfter(host::HostApp& app, const std::string& n) {
  std::int64_t v = 0;
  if (!WholeNumber(n, 1, INT32_MAX, &v)) return "cancel after takes a number above 0";
  app.events.cancelAfter = static_cast<int>(v);
  // Resets the query count so that N is counted from this command.
  app.events.cancelQueries = 0;
  return "";
}

std::string KeyAfter(host::HostApp& app, const std::string& key, bool down, const std::string& n) {
  const int code = KeyCode(key);
  std::int64_t v = 0;
  if (code < 0 || !WholeNumber(n, 1, INT32_MAX, &v)) return "key takes shift|alt|ctrl down|up after N (N above 0)";
  // Counted from now: calls made before this line do not count.
  for (auto& k : app.events.keys) k.atCall -= app.events.pendingEventsCalls;
  // The loop above rebased each pending key by the calls already made, so resetting here keeps
  // their place: a key due at call 5 after 3 calls now waits for call 2.
  app.events.pendingEventsCalls = 0;
  app.events.keys.push_back({code, static_cast<int>(v), down});
  return "";
}

std::string FailOperation(host::HostApp& app, const std::vector<std::string>& words) {
  static constexpr const char* kUsage = "fail takes \"OP\" [N] [CODE]: N above 0, CODE a number or four characters";
  if (words.empty() || words.size() > 3 || words[0].empty()) return kUsage;
  std::int64_t onCall = 0;
  AIErr code = kFileErr;
  std::size_t next = 1;
  // The second word is N only if it is a whole number above 0; otherwise it is tried as CODE. So
  // "fail OP -108" fails every call with -108, while "fail OP 5" sets N=5 and keeps 'FILE'.
  if (next < words.size() && WholeNumber(words[next], 1, INT32_MAX, &onCall)) ++next;
  if (next < words.size()) {
    const std::string& c = words[next++];
    std::int32_t number = 0;
    auto [p, ec] = std::from_chars(c.data(), c.data() + c.size(), number);
    // Zero is refused as a code, and a word that parses fully as a number wins over four
    // characters: "1234" is the number 1234.
    if (ec == std::errc() && p == c.data() + c.size() && number != 0) {
      code = number;
    } else if (c.size() == 4) {
      const char four[5] = {c[0], c[1], c[2], c[3], '\0'};
      code = FourCC(four);
    } else {
      return kUsage;
    }
  }
  // A word left over after CODE fails the whole command.
  if (next != words.size()) return kUsage;
  // When N is absent, onCall stays 0 and is passed as is.
  app.faults.Fail(words[0], code, static_cast<int>(onCall));
  return "";
}

std::string WriteJournal(host::HostApp& app, const std::filesystem::path& path) {
  // Written whole, as every file the program writes: a reader never sees half a journal.
  std::string error;
  const AIErr e = host::WriteFileWhole(
      path.string(),
      [&](std::FILE* out, std::string*) {
        for (const auto& entry : app.journal.Entries())
          if (std::fwrite(entry.data(), 1, entry.size(), out) != entry.size() || std::fputc('\n', out) == EOF)
            return false;
        return true;
      },
      host::TargetLink::kWrittenThrough, &error);
  // The writer's own message is preferred; if it gives none, a plain one names the path.
  return e == kNoErr ? "" : error.empty() ? "cannot write " + path.string() : error;
}

}  // namespace cli
