// Written copies, file formats, the save action and the "saveacopy" command with the notifications
// that follow them, the "undo" command, additional contexts and printing of the stand-in host.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "host/doc/output.h"
#include "host/doc/persist.h"
#include "host/render/render.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/context.h"
#include "platform/suites/document.h"
#include "platform/suites/file_format.h"
#include "platform/suites/notifier.h"
#include "platform/suites/placed.h"
#include "platform/suites/text.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/table_size.h"

namespace document_output_test {

namespace fs = std::filesystem;
using testing_support::DocumentHost;

// A PNG of w x h pixels of one gray level.
std::string WriteGrayPng(const fs::path& file, int w, int h, double gray) {
  // Paints every pixel of an RGB24 cairo surface with the same level in all three channels, writes
  // it as a PNG at the given path and frees the context and surface. It returns the path as a
  // string so callers can pass it straight to SetRasterFilePath or SetPlacedFilePath. A gray of
  // 0.5 gives about 128 in each channel, the level the placed-image test expects.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, gray, gray, gray);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
  return file.string();
}

bool Exists(const fs::path& p) { return fs::exists(p); }

host::Answer Cancel() {
  host::Answer a;
  a.kind = host::Answer::Kind::kCancel;
  return a;
}

// A template: a point text, an embedded image and one artboard, made in one closed step.
struct OutputHost : DocumentHost {
  // Each suite pointer is fetched once from the fixture. Default member initializers run before
  // the constructor body, so the body can already use frames, art and raster.
  const AIDocumentSuite* document = Suite<AIDocumentSuite>();
  const AIDocumentListSuite* list = Suite<AIDocumentListSuite>();
  const AIFileFormatSuite* formats = Suite<AIFileFormatSuite>();
  const AIActionManagerSuite* actions = Suite<AIActionManagerSuite>();
  const AICommandManagerSuite* commands = Suite<AICommandManagerSuite>();
  const AIMenuSuite* menu = Suite<AIMenuSuite>();
  const AIUndoSuite* undo = Suite<AIUndoSuite>();
  const AIUserSuite* user = Suite<AIUserSuite>();
  const AIArtSuite* art = Suite<AIArtSuite>();
  const AIArtboardSuite* artboards = Suite<AIArtboardSuite>();
  const AIRasterSuite* raster = Suite<AIRasterSuite>();
  const AITextFrameSuite* frames = Suite<AITextFrameSuite>();
  const ATETextRangeSuite* ranges = Suite<ATETextRangeSuite>();
  // Handles made by the constructor: the template's point text, which SetText edits, and its
  // embedded raster, which tests move or repoint.
  AIArtHandle text = nullptr;
  AIArtHandle image = nullptr;

  // Builds the template, then closes the open undo step so that later undos take the document back
  // only as far as this state, never past it.
  OutputHost() {
    EXPECT_EQ(frames->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation, {100, 700}, &text), kNoErr);
    SetText(u"template");
    EXPECT_EQ(art->NewArt(kRasterArt, kPlaceAbove, nullptr, &image), kNoErr);
    EXPECT_EQ(raster->SetRasterFilePath(image, WriteGrayPng(home.path() / "first.png", 4, 4, 0.2).c_str()), kNoErr);
    docs.CloseSteps();
  }
  // Replaces the whole story of the template text. The length is counted in UTF-16 units up to the
  // terminator, so u"template" gives 8. Being a void helper, a failed ASSERT returns from here
  // only, not from the calling test.
  void SetText(const char16_t* s) {
    ATETextRange range;
    ASSERT_EQ(frames->GetStoryRange(text, &range), kNoErr);
    ASSERT_EQ(ranges->Replace(&range, s, std::char_traits<char16_t>::length(s)), kNoErr);
  }
  // Returns the name lookup's error unchanged, for example kNotFoundErr for a name with no
  // command, and otherwise whatever invoking the command through the menu suite returns.
  AIErr Command(const char* name) {
    AICommandID id = 0;
    if (AIErr e = commands->GetCommandIDFromName(name, &id); e != kNoErr) return e;
    return menu->InvokeCommand(id);
  }
  AIDocumentHandle Current() {
    AIDocumentHandle h = nullptr;
    EXPECT_EQ(document->GetDocument(&h), kNoErr);
    return h;
  }
  // Reports the current document's format extension. When the document has no format, as before
  // its first save, it returns the marker "(none)" that tests compare against.
  std::string Extension() {
    AIFileFormatHandle f = nullptr;
    EXPECT_EQ(document->GetDocumentFileFormat(&f), kNoErr);
    std::string ext;
    if (f) {
      EXPECT_EQ(formats->GetFileFormatExtension(f, &ext), kNoErr);
    }
    return f ? ext : "(none)";
  }
  // The format registered under the host's own document-format name, passed to WriteCopy as the
  // format to write in.
  AIFileFormatHandle NativeFormat() {
    AIFileFormatHandle f = nullptr;
    EXPECT_EQ(formats->FindFileFormat(host::doc::kDocumentFormat, &f), kNoErr);
    return f;
  }
  // Canonical JSON lets tests compare whole document states as strings, before and after a write,
  // an undo or a reopen.
  std::string Json() { return host::doc::CanonicalJson(doc); }
  std::string Path(const char* name) { return (home.path() / name).string(); }
};

// The text is changed after the first save, so the document is modified when the copy is written.
// The copy must leave the file path, format and modified flag alone. Reopening the copy must give
// exactly the snapshot, unsaved change included, as an unmodified document.
TEST(DocumentOutput, ACopyOpensBackEqualAndLeavesTheDocumentAsItWas) {
  OutputHost h;
  ASSERT_EQ(h.document->WriteDocument(h.Path("own.svg").c_str()), kNoErr);
  h.SetText(u"changed since");
  ASSERT_TRUE(h.doc.modified);
  const std::string json = h.Json();

  ASSERT_EQ(h.document->WriteCopy(h.Path("copy.svg").c_str(), h.NativeFormat(), 0x400200, false), kNoErr);
  EXPECT_EQ(h.doc.filePath, h.Path("own.svg"));
  EXPECT_EQ(h.Extension(), "svg");
  EXPECT_TRUE(h.doc.modified);
  EXPECT_GE(h.app.journal.Find("document.writeCopy.options qavi-svg 0x400200"), 0);

  AIDocumentHandle copy = nullptr;
  ASSERT_EQ(h.list->Open(h.Path("copy.svg").c_str(), -1, kActionDialogOff, false, &copy), kNoErr);
  const host::doc::Document* opened = h.docs.Resolve(copy);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(host::doc::CanonicalJson(*opened), json);
  EXPECT_FALSE(opened->modified);
}

// Extensions decide formats. A never-saved document has none; writing .ait or .svg switches to
// that extension's format, and the .ait format's name is not the native one. The copy named
// copy.AIT opens as "ait", so the extension match ignores case. With the fourth Open argument true
// and the gray model asked for, the document opens with no format and gray content. No "pdf"
// format is registered.
TEST(DocumentOutput, FormatsFollowTheExtensionAndANeverSavedDocumentHasNone) {
  OutputHost h;
  EXPECT_EQ(h.Extension(), "(none)");
  ASSERT_EQ(h.document->WriteDocument(h.Path("t.ait").c_str()), kNoErr);
  EXPECT_EQ(h.Extension(), "ait");
  AIFileFormatHandle f = nullptr;
  ASSERT_EQ(h.document->GetDocumentFileFormat(&f), kNoErr);
  std::string name;
  ASSERT_EQ(h.formats->GetFileFormatName(f, &name), kNoErr);
  EXPECT_NE(name, host::doc::kDocumentFormat);
  ASSERT_EQ(h.document->WriteDocument(h.Path("t.svg").c_str()), kNoErr);
  EXPECT_EQ(h.Extension(), "svg");
  // A template copy opens in the template format; a forced copy opens untitled, in none.
  ASSERT_EQ(h.document->WriteCopy(h.Path("copy.AIT").c_str(), f, 0, false), kNoErr);
  AIDocumentHandle opened = nullptr;
  ASSERT_EQ(h.list->Open(h.Path("copy.AIT").c_str(), -1, kActionDialogOff, false, &opened), kNoErr);
  EXPECT_EQ(h.Extension(), "ait");
  ASSERT_EQ(h.list->Open(h.Path("t.svg").c_str(), kDocGrayColorModel, kActionDialogOff, true, &opened), kNoErr);
  EXPECT_EQ(h.Extension(), "(none)");
  EXPECT_EQ(h.docs.Resolve(opened)->content().colorModel, kDocGrayColorModel);
  EXPECT_EQ(h.formats->FindFileFormat("pdf", &f), kNotFoundErr);
}

// Both the plain path and one with a "." component are refused as already open, the out-handle
// stays null and no document is added. b.svg is only a written copy and not open, yet with the
// dialog on, a queued Cancel ends the open with kCanceledErr.
TEST(DocumentOutput, OpeningAFileThatIsOpenAlreadyFails) {
  OutputHost h;
  ASSERT_EQ(h.document->WriteDocument(h.Path("a.svg").c_str()), kNoErr);
  AIDocumentHandle again = nullptr;
  EXPECT_EQ(h.list->Open(h.Path("a.svg").c_str(), -1, kActionDialogOff, false, &again), kDocumentAlreadyOpenErr);
  // Also under another spelling of its path.
  const std::string other = (h.home.path() / "." / "a.svg").string();
  EXPECT_EQ(h.list->Open(other.c_str(), -1, kActionDialogOff, false, &again), kDocumentAlreadyOpenErr);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(h.docs.Count(), 1u);
  // With the dialog on the user may decline.
  ASSERT_EQ(h.document->WriteCopy(h.Path("b.svg").c_str(), h.NativeFormat(), 0, false), kNoErr);
  h.app.user.Queue(Cancel());
  EXPECT_EQ(h.list->Open(h.Path("b.svg").c_str(), -1, kActionDialogOn, false, &again), kCanceledErr);
  EXPECT_EQ(h.docs.Count(), 1u);
}

TEST(DocumentOutput, SaveActionAndSaveACopyQueueTheWriteNotificationsUntilEventsAreProcessed) {
  // The order in which the write notifications must be queued and, later, delivered.
  const std::vector<std::string> kThree = {kAIDocumentWritePreprocessNotifier, kAIDocumentWritePostprocessNotifier,
                                           kAIDocumentWriteOnDiskCompleteNotifier};
  OutputHost h;
  std::vector<std::string> delivered;
  // Records each delivered notification type, so the test can tell a queued notification from a
  // delivered one.
  h.app.deliverNotification = [&](const std::string& type, void*) {
    delivered.push_back(type);
    return kNoErr;
  };
  // A write made through the document suite queues no notifications at all.
  ASSERT_EQ(h.document->WriteDocument(h.Path("own.svg").c_str()), kNoErr);
  EXPECT_TRUE(h.app.pendingNotifications.empty()) << "a plug-in's own write sends none";

  h.SetText(u"saved by the action");
  // The save action writes to the document's own file and clears its modified flag. It only queues
  // the three notifications; none are delivered until pending events are processed.
  ASSERT_EQ(h.actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr), kNoErr);
  EXPECT_FALSE(h.doc.modified);
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(std::vector<std::string>(h.app.pendingNotifications.begin(), h.app.pendingNotifications.end()), kThree);
  ASSERT_EQ(h.user->ProcessPendingEvents(), kNoErr);
  EXPECT_EQ(delivered, kThree);
  std::unique_ptr<host::doc::Document> onDisk;
  ASSERT_TRUE(host::doc::ReadDocumentFile(h.Path("own.svg"), &onDisk, nullptr));
  EXPECT_EQ(host::doc::CanonicalJson(*onDisk), h.Json());

  delivered.clear();
  // The save-a-copy dialog is answered with the copy's path. The copy is written while the
  // document keeps its own path, and the same three notifications follow only after events are
  // processed.
  h.app.user.Queue({host::Answer::Kind::kText, h.Path("copy.svg")});
  ASSERT_EQ(h.Command(kSaveACopyCommand), kNoErr);
  EXPECT_TRUE(Exists(h.Path("copy.svg")));
  EXPECT_EQ(h.doc.filePath, h.Path("own.svg"));
  EXPECT_TRUE(delivered.empty());
  ASSERT_EQ(h.user->ProcessPendingEvents(), kNoErr);
  EXPECT_EQ(delivered, kThree);

  // A cancelled save dialog writes nothing and queues nothing; nor does a copy onto a file that is
  // there when the user says not to replace it. Said yes, it is replaced.
  delivered.clear();
  h.app.user.Queue(Cancel());
  ASSERT_EQ(h.Command(kSaveACopyCommand), kNoErr);
  EXPECT_TRUE(h.app.pendingNotifications.empty());
  { std::ofstream(h.Path("copy.svg"), std::ios::binary) << "the user's file"; }
  // The existing file is first kept (answer No, so the bytes stay and nothing is queued), then
  // replaced (answer Yes, so the bytes change and notifications are queued). Either way the
  // replace prompt names the path.
  for (const bool replace : {false, true}) {
    h.app.user.Queue({host::Answer::Kind::kText, h.Path("copy.svg")});
    h.app.user.Queue({replace ? host::Answer::Kind::kYes : host::Answer::Kind::kNo, ""});
    ASSERT_EQ(h.Command(kSaveACopyCommand), kNoErr);
    EXPECT_EQ(h.app.user.Shown().back(), "replace-file: " + h.Path("copy.svg") + " already exists. Replace it?");
    std::ifstream in(h.Path("copy.svg"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes == "the user's file", !replace);
    EXPECT_EQ(h.app.pendingNotifications.empty(), !replace);
  }
  EXPECT_EQ(h.Problems(), std::vector<std::string>{});
}

TEST(DocumentOutput, InjectedFailuresReturnTheirErrorAndWriteNothing) {
  // Each row injects kOutOfMemoryErr at one operation on a fresh host.
  struct Row {
    const char* name;
    const char* op;
    bool action;  // the save action, else "saveacopy"
  };
  // Each row expects its error to come back, no copy, an untouched own.svg, the document still
  // modified, nothing queued, and the injected failure fired, which proves the run reached that
  // operation.
  const Row rows[] = {
      {"action fails", "action.play", true},
      {"save write fails", "document.write", true},
      {"copy write fails", "document.writeCopy", false},
      {"command fails", "command.saveacopy", false},
  };
  for (const Row& r : rows) {
    OutputHost h;
    ASSERT_EQ(h.document->WriteDocument(h.Path("own.svg").c_str()), kNoErr);
    h.SetText(u"not to be written");
    const auto before = fs::last_write_time(h.Path("own.svg"));
    h.app.faults.Fail(r.op, kOutOfMemoryErr);
    AIErr e = kNoErr;
    if (r.action) {
      e = h.actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr);
    } else {
      // Rows that reach the copy dialog get the copy's path as their answer; the row failing the
      // command itself is given none.
      if (std::string(r.op) != "command.saveacopy") h.app.user.Queue({host::Answer::Kind::kText, h.Path("copy.svg")});
      e = h.Command(kSaveACopyCommand);
    }
    EXPECT_EQ(e, kOutOfMemoryErr) << r.name;
    EXPECT_FALSE(Exists(h.Path("copy.svg"))) << r.name;
    EXPECT_EQ(fs::last_write_time(h.Path("own.svg")), before) << r.name;
    EXPECT_TRUE(h.doc.modified) << r.name;
    EXPECT_TRUE(h.app.pendingNotifications.empty()) << r.name;
    EXPECT_TRUE(h.app.faults.Unfired().empty()) << r.name;
  }
}

// Only the second on-disk notification is withheld; counting starts from the first call. Saves one
// and three each deliver all three types, while save two delivers two. Fifty rounds of event
// processing show that the missing one is not merely late.
TEST(DocumentOutput, AWithheldOnDiskNotificationNeverComes) {
  OutputHost h;
  std::vector<std::string> delivered;
  h.app.deliverNotification = [&](const std::string& type, void*) {
    delivered.push_back(type);
    return kNoErr;
  };
  ASSERT_EQ(h.document->WriteDocument(h.Path("own.svg").c_str()), kNoErr);
  h.app.faults.Fail("notify.onDisk", kCantHappenErr, 2);
  for (int save = 1; save <= 3; ++save) {
    delivered.clear();
    ASSERT_EQ(h.actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr), kNoErr);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(h.user->ProcessPendingEvents(), kNoErr);
    const bool onDisk = std::count(delivered.begin(), delivered.end(), kAIDocumentWriteOnDiskCompleteNotifier) == 1;
    EXPECT_EQ(delivered.size(), onDisk ? 3u : 2u) << "save " << save;
    EXPECT_EQ(onDisk, save != 2) << "save " << save;
  }
}

// Each call is refused with a different error: a command name not known, an unused command id, an
// unknown action, non-null action parameters, a dialog value that is not a known mode, and a save
// action on a document with no file yet.
TEST(DocumentOutput, UnknownActionsAndCommandsAndParametersAreRefused) {
  OutputHost h;
  AICommandID id = 0;
  EXPECT_EQ(h.commands->GetCommandIDFromName("print", &id), kNotFoundErr);
  EXPECT_EQ(h.menu->InvokeCommand(99), kBadParameterErr);
  EXPECT_EQ(h.actions->PlayActionEvent("host_openDocument", kActionDialogOff, nullptr), kNotFoundErr);
  EXPECT_EQ(h.actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff,
                                       reinterpret_cast<AIActionParamValueRef>(1)),
            kBadParameterErr);
  // A document that was never saved has no file of its own to save to.
  EXPECT_EQ(h.actions->PlayActionEvent(kSaveDocumentAction, kActionDialogOff, nullptr), kFileErr);
  EXPECT_EQ(h.actions->PlayActionEvent(kSaveDocumentAction, 7, nullptr), kBadParameterErr);
}

// Each row: what the step (or steps) change, and which undo takes them back. The document's
// canonical JSON after the undo equals the snapshot taken where the row says.
TEST(DocumentOutput, UndoTable) {
  // The three ways to undo: the undo command while the change's step is still open, UndoChanges on
  // that open step, or closing the step first and then the undo command.
  enum class Undo { kCommandAfterOpenStep, kUndoChangesOfOpenStep, kCommandAfterClosedSteps };
  struct Row {
    const char* name;
    std::function<void(OutputHost&)> change;
    Undo how;
  };
  // The change lambdas each edit one part of the document; fill runs all three and adds a path.
  auto text = [](OutputHost& h) { h.SetText(u"record 1"); };
  auto image = [](OutputHost& h) {
    ASSERT_EQ(h.raster->SetRasterFilePath(h.image, WriteGrayPng(h.home.path() / "second.png", 6, 3, 0.9).c_str()),
              kNoErr);
  };
  auto artboard = [](OutputHost& h) {
    std::int32_t index = 0;
    ASSERT_EQ(h.artboards->AddArtboard({700, 800, 900, 600}, "page 2", &index), kNoErr);
    ASSERT_EQ(h.artboards->SetArtboardName(0, "page 1"), kNoErr);
  };
  auto fill = [&](OutputHost& h) {
    text(h);
    image(h);
    artboard(h);
    AIArtHandle path = nullptr;
    ASSERT_EQ(h.art->NewArt(kPathArt, kPlaceAbove, nullptr, &path), kNoErr);
  };
  const Row rows[] = {
      {"fill, undo command", fill, Undo::kCommandAfterOpenStep},
      {"text, undo command", text, Undo::kCommandAfterOpenStep},
      {"image, undo command", image, Undo::kCommandAfterOpenStep},
      {"artboards, undo command", artboard, Undo::kCommandAfterOpenStep},
      {"fill, undo changes", fill, Undo::kUndoChangesOfOpenStep},
      {"image, undo changes", image, Undo::kUndoChangesOfOpenStep},
      {"fill, undo command after two closed steps", fill, Undo::kCommandAfterClosedSteps},
      {"text, undo command after two closed steps", text, Undo::kCommandAfterClosedSteps},
      {"artboards, undo command after two closed steps", artboard, Undo::kCommandAfterClosedSteps},
  };
  // Every row starts a fresh host. The group made in its own closed step must survive the undo,
  // which shows that one undo reaches only the row's change and not the step before it.
  for (const Row& r : rows) {
    OutputHost h;
    // An earlier, closed step that the undo must not reach.
    AIArtHandle earlier = nullptr;
    ASSERT_EQ(h.art->NewArt(kGroupArt, kPlaceAbove, nullptr, &earlier), kNoErr);
    h.docs.CloseSteps();
    const std::string before = h.Json();
    r.change(h);
    ASSERT_NE(h.Json(), before) << r.name;
    switch (r.how) {
      case Undo::kCommandAfterOpenStep:
        ASSERT_EQ(h.Command(kUndoCommand), kNoErr) << r.name;
        break;
      case Undo::kUndoChangesOfOpenStep:
        ASSERT_EQ(h.undo->UndoChanges(), kNoErr) << r.name;
        break;
      case Undo::kCommandAfterClosedSteps:
        // Closing the change's step leaves two closed steps, the earlier group and the change, and
        // the undo command must take back only the last.
        ASSERT_EQ(h.undo->CloseUndoStep(h.Current()), kNoErr) << r.name;
        ASSERT_EQ(h.Command(kUndoCommand), kNoErr) << r.name;
        break;
    }
    EXPECT_EQ(h.Json(), before) << r.name;
    EXPECT_TRUE(h.art->ValidArt(earlier)) << r.name;
  }
}

// Embedded pixels are shared by the document and its undo steps, never copied per step.
TEST(DocumentOutput, UndoStepsShareTheEmbeddedPixels) {
  // Locking the image stores its prior state in the closed step, keyed by the art's id. That saved
  // copy must point at the very pixel buffer the live art uses.
  OutputHost h;
  const host::doc::Art* live = h.Art(h.image);
  ASSERT_NE(live->Detail().pixels, nullptr);
  const auto* pixels = live->Detail().pixels.get();
  ASSERT_EQ(h.art->SetArtUserAttr(h.image, kArtLocked, kArtLocked), kNoErr);  // the object as it was is kept
  h.docs.CloseSteps();
  const host::doc::UndoStep* step = h.docs.LastStep(h.doc);
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(step->saved.count(live->id), 1u);
  EXPECT_EQ(step->saved.at(live->id)->EditDetail().pixels.get(), pixels);
  // A change whose reach is unknown keeps the whole document, its images shared all the same.
  h.docs.BeginChange(h.doc);
  h.docs.CloseSteps();
  step = h.docs.LastStep(h.doc);
  ASSERT_TRUE(step->whole);
  const host::doc::Art* kept = nullptr;
  for (auto& c : step->before.layers[0]->group->children)
    if (c->id == live->id) kept = c.get();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Detail().pixels.get(), pixels);
}

// The run's pattern per output document: fill a page, write a copy, undo, close the step. The host
// holds no more undo steps, and no more references to the image's pixels, after many cycles (a
// thousand; a hundred under the sanitizers) than after one.
TEST(DocumentOutput, FillWriteUndoCyclesHoldNoMoreAfterAThousandThanAfterOne) {
  // The fixture's TableSize picks the cycle count, normally 1000 and 100 under sanitizers. Each
  // cycle edits text, adds an artboard, shifts the image by i × 0.5 points, writes a copy to its
  // own file, undoes and closes the step. The counts taken after cycle one must hold to the end;
  // the JSON must return to the template; and no steps may have been dropped, so a steady count
  // does not come from discarding steps.
  OutputHost h;
  const auto folder = h.home.path() / "copies";
  fs::create_directories(folder);
  const std::string template_json = h.Json();
  std::size_t stepsAfterOne = 0;
  long pixelRefsAfterOne = 0;
  const int cycles = static_cast<int>(testing_support::TableSize(1000, 100));
  for (int i = 1; i <= cycles; ++i) {
    h.SetText(u"record");
    std::int32_t index = 0;
    ASSERT_EQ(h.artboards->AddArtboard({700, 800, 900, 600}, "page", &index), kNoErr);
    ASSERT_EQ(h.art->SetArtMatrix(h.image, {1, 0, 0, 1, i * 0.5, 0}), kNoErr);
    const auto copy = folder / ("copy-" + std::to_string(i) + ".svg");
    ASSERT_EQ(h.document->WriteCopy(copy.c_str(), h.NativeFormat(), 0x400200, false), kNoErr);
    ASSERT_EQ(h.Command(kUndoCommand), kNoErr);
    ASSERT_EQ(h.undo->CloseUndoStep(h.Current()), kNoErr);
    if (i == 1) {
      stepsAfterOne = h.docs.HeldSteps();
      pixelRefsAfterOne = h.Art(h.image)->EditDetail().pixels.use_count();
    }
  }
  EXPECT_EQ(h.docs.HeldSteps(), stepsAfterOne);
  EXPECT_EQ(h.Art(h.image)->EditDetail().pixels.use_count(), pixelRefsAfterOne);
  EXPECT_EQ(h.Json(), template_json);
  EXPECT_EQ(h.docs.DroppedSteps(), 0u);
}

// A written copy leaves the document holding what it held: a text drawn for the page lets the
// layout it was drawn with go (a layout asked for earlier stays), and an image file placed many
// times is read once, one image of the page, drawn at every place.
TEST(DocumentOutput, AWriteKeepsNoLayoutItMadeAndAFilePlacedManyTimesIsOneImage) {
  OutputHost h;
  AIArtHandle asked = nullptr;
  // Asking for layout bounds makes this text keep its layout; the template text never asked for
  // one, so it keeps none.
  ASSERT_EQ(h.frames->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation, {100, 650}, &asked), kNoErr);
  ATETextRange range;
  ASSERT_EQ(h.frames->GetStoryRange(asked, &range), kNoErr);
  ASSERT_EQ(h.ranges->Replace(&range, u"asked", 5), kNoErr);
  AIRealRect bounds;
  ASSERT_EQ(h.frames->GetLayoutBounds(asked, &bounds), kNoErr);
  const AIPlacedSuite* placed = h.Suite<AIPlacedSuite>();
  const std::string file = WriteGrayPng(h.home.path() / "placed.png", 4, 4, 0.5);
  // Three placed arts show one PNG of gray 0.5 at x offsets 0, 20 and 40 points.
  for (int i = 0; i < 3; ++i) {
    AIArtHandle p = nullptr;
    ASSERT_EQ(h.art->NewArt(kPlacedArt, kPlaceAbove, nullptr, &p), kNoErr);
    ASSERT_EQ(placed->SetPlacedFilePath(p, file.c_str()), kNoErr);
    ASSERT_EQ(h.art->SetArtMatrix(p, {1, 0, 0, 1, 20.0 * i, 0}), kNoErr);
  }
  auto keeps = [&](AIArtHandle text) { return h.Art(text)->Detail().text.story.KeepsLayout(); };
  ASSERT_FALSE(keeps(h.text));
  ASSERT_TRUE(keeps(asked));

  ASSERT_EQ(h.document->WriteCopy(h.Path("copy.svg").c_str(), h.NativeFormat(), 0, false), kNoErr);
  EXPECT_FALSE(keeps(h.text));
  EXPECT_TRUE(keeps(asked));
  std::ifstream in(h.Path("copy.svg"), std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t images = 0;
  // Counts "<image" occurrences; each search starts just past the last match.
  for (std::size_t at = 0; (at = svg.find("<image", at)) != std::string::npos; ++at) ++images;
  EXPECT_EQ(images, 2u) << "the embedded image and the placed file, once each";
  // A 64 × 4 pixel strip at 72 dpi, where a pixel is a point. Each 4-point placement is centred
  // near x = 20i + 2 and reads about 128, while x = 10 lies in the gap between the first two and
  // stays white.
  const host::render::GrayImage page = host::render::RenderGray(h.doc, nullptr, {0, 4, 64, 0}, 72);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(page.At(20 * i + 2, 2), 128, 8) << "place " << i;
  EXPECT_EQ(page.At(10, 2), 255);
}

// Handing back a context is journalled with its count and the document's name. A second hand-back
// of the same handle is refused, and the context errors it records are cleared.
TEST(DocumentOutput, AdditionalContextsAreRecordedAndMustComeBack) {
  OutputHost h;
  const AIContextSuite* context = h.Suite<AIContextSuite>();
  AIAppContextHandle extra = nullptr;
  ASSERT_EQ(context->GetAdditionalContext(&extra), kNoErr);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(context->ReleaseAdditionalContext(extra, h.Current()), kNoErr);
  EXPECT_GE(h.app.journal.Find("context.additional.back 1 untitled"), 0);
  EXPECT_EQ(context->ReleaseAdditionalContext(extra, h.Current()), kBadParameterErr) << "handed back twice";
  h.app.contextErrors.clear();

  // The third call counts earlier calls too: the first call above, the second (which succeeds and
  // is then kept out) and this third one, which fails and leaves its out-handle null.
  h.app.faults.Fail("context.additional", kCantHappenErr, 3);  // calls count from the start
  ASSERT_EQ(context->GetAdditionalContext(&extra), kNoErr);
  AIAppContextHandle refused = nullptr;
  EXPECT_EQ(context->GetAdditionalContext(&refused), kCantHappenErr);
  EXPECT_EQ(refused, nullptr);
  // The context from the second call was never handed back, so Problems reports one. The record is
  // cleared once checked.
  EXPECT_EQ(h.Problems(), std::vector<std::string>{"additional application contexts not handed back: 1"});
  h.app.additionalContexts.clear();
}

// pdfinfo's page sizes, in points, of every page of a PDF.
std::vector<std::pair<double, double>> PdfPageSizes(const std::string& file) {
  // Runs pdfinfo on pages 1 to 100 with stderr merged into the output and the file name in single
  // quotes. Only lines of the form "Page N size: W x H pts" are kept. If popen fails, or pdfinfo
  // prints no such lines, the result is empty.
  const std::string command = "pdfinfo -f 1 -l 100 '" + file + "' 2>&1";
  std::vector<std::pair<double, double>> sizes;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return sizes;
  std::array<char, 512> line;
  while (std::fgets(line.data(), static_cast<int>(line.size()), p)) {
    int page = 0;
    double w = 0, hgt = 0;
    if (std::sscanf(line.data(), "Page %d size: %lf x %lf pts", &page, &w, &hgt) == 3) sizes.emplace_back(w, hgt);
  }
  pclose(p);
  return sizes;
}

// The template's artboard prints as A4 in points (210 mm × 72 / 25.4 ≈ 595.28), and the added
// artboard {700, 300, 900.5, 150} as 200.5 × 150, one PDF page each. The job records the file's
// base name, the page count and duplex, and its PDF lies in the spool folder.
TEST(DocumentOutput, PrintingWritesOnePdfPagePerArtboardAndLogsTheJob) {
  OutputHost h;
  ASSERT_EQ(h.document->WriteDocument(h.Path("card.svg").c_str()), kNoErr);
  std::int32_t index = 0;
  ASSERT_EQ(h.artboards->AddArtboard({700, 300, 900.5, 150}, "back", &index), kNoErr);
  ASSERT_EQ(h.list->Print(h.Current(), kActionDialogOff, true), kNoErr);
  ASSERT_EQ(h.app.printJobs.size(), 1u);
  const host::PrintJob& job = h.app.printJobs[0];
  EXPECT_EQ(job.document, "card.svg");
  EXPECT_EQ(job.pages, 2);
  EXPECT_TRUE(job.duplex);
  EXPECT_EQ(fs::path(job.file).parent_path(), h.app.SpoolFolder());
  const auto sizes = PdfPageSizes(job.file);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0].first, 595.2756, 0.01);
  EXPECT_NEAR(sizes[0].second, 841.8898, 0.01);
  EXPECT_NEAR(sizes[1].first, 200.5, 0.01);
  EXPECT_NEAR(sizes[1].second, 150, 0.01);
  std::ostringstream log;
  log << std::ifstream(h.app.SpoolFolder() / "jobs.log").rdbuf();
  // rfind at position 0 tests whether the log begins with this entry.
  EXPECT_EQ(log.str().rfind("print card.svg pages=2 duplex=on file=", 0), 0u) << log.str();

  // Injected: the print fails with its error and spools nothing; or it succeeds and writes no file.
  h.app.faults.Fail("print", kCantHappenErr, 2);
  h.app.faults.Fail("print.file", kCantHappenErr, 2);
  EXPECT_EQ(h.list->Print(h.Current(), kActionDialogOff, false), kCantHappenErr);
  EXPECT_EQ(h.app.printJobs.size(), 1u);
  EXPECT_EQ(h.list->Print(h.Current(), kActionDialogOff, false), kNoErr);
  ASSERT_EQ(h.app.printJobs.size(), 2u);
  EXPECT_TRUE(h.app.printJobs[1].file.empty());
  EXPECT_FALSE(h.app.printJobs[1].duplex);
  // A print dialog the user cancels prints nothing.
  h.app.user.Queue(Cancel());
  EXPECT_EQ(h.list->Print(h.Current(), kActionDialogOn, false), kCanceledErr);
  EXPECT_EQ(h.app.printJobs.size(), 2u);
}

// The job log is a file of the host's own in a folder others may share: a link planted under its
// name, and a pipe, are refused with the name told, the file the link leads to unchanged; a log whose
// last entry a crash cut short gets its next entry on a line of its own.
TEST(DocumentOutput, TheJobLogIsAppendedWholeAndNeverThroughALink) {
  // A symlink to a user file, then a FIFO, is planted under the job log's name. Print must fail
  // with kFileErr, add no job, journal the log's path as being in the way, and leave the link's
  // target unchanged.
  OutputHost h;
  ASSERT_EQ(h.document->WriteDocument(h.Path("card.svg").c_str()), kNoErr);
  const fs::path log = h.app.SpoolFolder() / "jobs.log";
  fs::create_directories(log.parent_path());
  const fs::path other = h.home.path() / "other.txt";
  std::ofstream(other) << "the user's file\n";
  struct Row {
    const char* name;
    std::function<void()> plant;
  };
  const Row rows[] = {
      {"a link", [&] { fs::create_symlink(other, log); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }},
  };
  for (const Row& row : rows) {
    // SCOPED_TRACE labels failures with the row's name; fs::remove clears the previous row's
    // plant, removing a link itself and not its target.
    SCOPED_TRACE(row.name);
    fs::remove(log);
    row.plant();
    const std::size_t jobs = h.app.printJobs.size();
    EXPECT_EQ(h.list->Print(h.Current(), kActionDialogOff, false), kFileErr);
    EXPECT_EQ(h.app.printJobs.size(), jobs);
    EXPECT_GE(h.app.journal.Find("print card.svg failed: cannot write " + log.string() + ": " + log.string() +
                                 " is in the way"),
              0);
    std::ostringstream bytes;
    bytes << std::ifstream(other).rdbuf();
    EXPECT_EQ(bytes.str(), "the user's file\n");
  }
  fs::remove(log);
  // A log ending mid-entry with no newline; the next entry must start on a line of its own and end
  // with ".pdf" and a newline.
  std::ofstream(log, std::ios::binary) << "print cut sh";
  ASSERT_EQ(h.list->Print(h.Current(), kActionDialogOff, false), kNoErr);
  std::ostringstream written;
  written << std::ifstream(log).rdbuf();
  EXPECT_EQ(written.str().rfind("print cut sh\nprint card.svg pages=1 duplex=off file=", 0), 0u) << written.str();
  EXPECT_TRUE(written.str().ends_with(".pdf\n")) << written.str();
}

}  // namespace document_output_test
