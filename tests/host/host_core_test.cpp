// The stand-in host's core: memory blocks, suites, contexts, preferences, encodings, the scripted
// user, and the plug-in boundary through a small test plug-in.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "host/driver.h"
#include "host/suites.h"
#include "host/host_app.h"
#include "platform/suite_catalog.h"
#include "platform/suites/blocks.h"
#include "platform/suites/character_encoding.h"
#include "platform/suites/context.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"
#include "tests/support/temp_dir.h"

namespace {

using host::Answer;
using host::HostApp;
using host::HostOptions;

// Each HostApp in this file is rooted in the test's temporary home, with pluginFile pointing at
// plugin/QAVI7.aip inside it.
HostOptions Options(const std::filesystem::path& home) {
  HostOptions o;
  o.home = home;
  o.pluginFile = home / "plugin" / "QAVI7.aip";
  return o;
}

// Acquires suite S through the basic suite by S's name and version. A failure marks the test
// failed with the suite's name and returns whatever pointer the call left.
template <class S>
const S* Acquire(HostApp& app) {
  const S* s = nullptr;
  EXPECT_EQ(AcquireSuite(app.suiteObjects().Basic(), &s), kNoErr) << S::kName;
  return s;
}

// Each Acquire must be paired with this release before the test reads Problems, or the open
// acquisition is counted against the run.
template <class S>
void Release(HostApp& app) {
  app.suiteObjects().Basic()->ReleaseSuite(S::kName, S::kVersion);
}

TEST(HostBlocks, NewBlocksArePoisonedAndLeaksAreReportedByName) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  auto* blocks = Acquire<SPBlocksSuite>(app);
  void* a = nullptr;
  void* b = nullptr;
  // The name given with each block is what the leak report and the journal use to identify it.
  ASSERT_EQ(blocks->AllocateBlock(16, "Params_JAN13", &a), kNoErr);
  ASSERT_EQ(blocks->AllocateBlock(8, "TextInfo", &b), kNoErr);
  const auto* bytes = static_cast<const unsigned char*>(a);
  // Every byte of a new block holds kPoison, so code that reads memory it never wrote sees that
  // value rather than zeros.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], host::BlockLedger::kPoison);
  EXPECT_EQ(blocks->BlockSize(a), 16u);
  ASSERT_EQ(blocks->FreeBlock(b), kNoErr);
  // The second free of the same block is rejected instead of corrupting the ledger.
  EXPECT_EQ(blocks->FreeBlock(b), kBadParameterErr) << "a block freed twice is refused";
  // Only block a is never freed. The one problem is therefore its leak, with its name and its 16
  // bytes, while b's free shows in the journal as "block.free TextInfo".
  Release<SPBlocksSuite>(app);
  auto problems = app.Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "leak: Params_JAN13 (16 bytes)");
  EXPECT_GE(app.journal.Find("block.free TextInfo"), 0);
}

TEST(HostBlocks, AllocationFailsOnRequest) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  auto* blocks = Acquire<SPBlocksSuite>(app);
  // As traced here, the first allocation under "block" succeeds and the second fails. The separate
  // "block:bitBuffer" rule fails the allocation that carries that name.
  app.faults.Fail("block", kOutOfMemoryErr, 2);
  app.faults.Fail("block:bitBuffer", kOutOfMemoryErr);
  void *a = nullptr, *b = nullptr, *c = nullptr;
  EXPECT_EQ(blocks->AllocateBlock(4, "one", &a), kNoErr);
  EXPECT_EQ(blocks->AllocateBlock(4, "two", &b), kOutOfMemoryErr);
  // A failed allocation leaves the output pointer null.
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(blocks->AllocateBlock(4, "bitBuffer", &c), kOutOfMemoryErr);
  blocks->FreeBlock(a);
  Release<SPBlocksSuite>(app);
  // Injected failures are not reported as problems, and the one successful block was freed.
  EXPECT_TRUE(app.Problems().empty());
}

TEST(HostContext, AnUnbalancedContextIsReported) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  auto* ctx = Acquire<AIContextSuite>(app);
  AIAppContextHandle outer = nullptr, inner = nullptr;
  // The two pushes nest, so only the inner context may be popped first. The refused pop of outer
  // leaves depth 1, which the release reports along with the out-of-order attempt.
  ctx->PushAppContext(nullptr, &outer);
  ctx->PushAppContext(nullptr, &inner);
  EXPECT_NE(ctx->PopAppContext(outer), kNoErr) << "the outer context cannot be popped first";
  EXPECT_EQ(ctx->PopAppContext(inner), kNoErr);
  Release<AIContextSuite>(app);
  auto problems = app.Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "unbalanced application context: depth 1");
  EXPECT_NE(problems[1].find("out of order"), std::string::npos);
}

TEST(HostPreferences, TypedValuesSurviveARestartAndMissingKeysAreErrors) {
  testing_support::TempDir home;
  {
    // The first app writes four typed values under two prefixes and saves them explicitly before
    // it goes out of scope.
    HostApp app(Options(home.path()));
    auto* prefs = Acquire<AIPreferenceSuite>(app);
    EXPECT_EQ(prefs->PutStringPreference("BarcodeQAVI7_GenPrefs_VKT", "MenuOrder2", "00,01,"), kNoErr);
    EXPECT_EQ(prefs->PutBooleanPreference("BarcodeQAVI7_GenPrefs_VKT", "MenuOrderFixed2", true), kNoErr);
    EXPECT_EQ(prefs->PutPointPreference("P", "Location", AIPoint{12, -34}), kNoErr);
    EXPECT_EQ(prefs->PutRealPreference("P", "Scale", 1.25), kNoErr);
    Release<AIPreferenceSuite>(app);
    app.SavePreferences();
  }
  // A second app on the same home reads back what the first one saved.
  HostApp app(Options(home.path()));
  auto* prefs = Acquire<AIPreferenceSuite>(app);
  std::string order;
  AIBoolean fixed = false;
  AIPoint where;
  AIReal scale = 0;
  EXPECT_EQ(prefs->GetStringPreference("BarcodeQAVI7_GenPrefs_VKT", "MenuOrder2", &order), kNoErr);
  EXPECT_EQ(order, "00,01,");
  EXPECT_EQ(prefs->GetBooleanPreference("BarcodeQAVI7_GenPrefs_VKT", "MenuOrderFixed2", &fixed), kNoErr);
  EXPECT_TRUE(fixed);
  EXPECT_EQ(prefs->GetPointPreference("P", "Location", &where), kNoErr);
  EXPECT_EQ(where, (AIPoint{12, -34}));
  EXPECT_EQ(prefs->GetRealPreference("P", "Scale", &scale), kNoErr);
  EXPECT_EQ(scale, 1.25);
  // n is preset to 7 so the check below can show that a missing key leaves the output untouched.
  std::int32_t n = 7;
  EXPECT_EQ(prefs->GetIntegerPreference("P", "Missing", &n), kNoSuchPreferenceErr);
  EXPECT_EQ(n, 7) << "a missing key leaves the output alone";
  // The key exists but was stored as a real, so reading it as an integer is a type error rather
  // than a missing key.
  EXPECT_EQ(prefs->GetIntegerPreference("P", "Scale", &n), kPreferenceTypeErr);
  Release<AIPreferenceSuite>(app);
}

// Two copies on one home, each started from the same file and quitting one after the other: each
// writes what it changed into the file as the other left it. Values set together under one prefix
// come from one copy; what a copy only read, or set back as it was, stays as the other stored it.
TEST(HostPreferences, TwoCopiesQuittingKeepWhatEachStored) {
  testing_support::TempDir home;
  const std::filesystem::path file = home.path() / "preferences.json";
  using Prefs = host::Preferences;
  {
    // The starting file holds four values under three prefixes: Gone, Lay and Menu.
    Prefs start;
    start.Put("Gone", "k", std::int32_t{1});
    start.Put("Lay", "record", std::int32_t{3});
    start.Put("Lay", "file", std::string("f.txt"));
    start.Put("Menu", "order", std::string("00,01,"));
    ASSERT_TRUE(start.Save(file));
  }
  // Both copies load the same snapshot. Each Save reads the file as it is at that moment and
  // writes only what that copy changed.
  Prefs a, b;
  ASSERT_TRUE(a.Load(file));
  ASSERT_TRUE(b.Load(file));
  // a: a value of its own, one removed, a record number changed in the same file, the menu order
  // set again as it was.
  a.Put("A", "only", true);
  // Removing a key that exists succeeds. The removal reaches the file when a saves.
  ASSERT_EQ(a.Remove("Gone", "k"), kNoErr);
  a.Put("Lay", "record", std::int32_t{5});
  // This is the value as loaded, but record under the same prefix changed. a's save therefore
  // writes all of Lay, so b's g.txt is not paired with a's record 5.
  a.Put("Lay", "file", std::string("f.txt"));
  // This sets the order back to its loaded value, which counts as no change. b's 01,00, survives
  // a's later save.
  a.Put("Menu", "order", std::string("00,01,"));
  // b: a value of its own, another record in another file, another menu order; it quits first.
  b.Put("B", "only", AIPoint{1, 2});
  b.Put("Lay", "record", std::int32_t{7});
  b.Put("Lay", "file", std::string("g.txt"));
  b.Put("Menu", "order", std::string("01,00,"));
  std::string error;
  // b saves first. a's save then merges into the file as b left it.
  ASSERT_TRUE(b.Save(file, &error)) << error;
  ASSERT_TRUE(a.Save(file, &error)) << error;

  Prefs after;
  ASSERT_TRUE(after.Load(file));
  bool aOnly = false;
  AIPoint bOnly{};
  std::int32_t record = 0, gone = 0;
  std::string dataFile, order;
  EXPECT_EQ(after.Get("A", "only", &aOnly), kNoErr);
  EXPECT_TRUE(aOnly);
  EXPECT_EQ(after.Get("B", "only", &bOnly), kNoErr);
  EXPECT_EQ(bOnly, (AIPoint{1, 2}));
  // a's removal of Gone/k is carried into the file.
  EXPECT_EQ(after.Get("Gone", "k", &gone), kNoSuchPreferenceErr);
  EXPECT_EQ(after.Get("Lay", "record", &record), kNoErr);
  EXPECT_EQ(after.Get("Lay", "file", &dataFile), kNoErr);
  EXPECT_EQ(record, 5) << "the record number and its file come from one copy";
  EXPECT_EQ(dataFile, "f.txt");
  EXPECT_EQ(after.Get("Menu", "order", &order), kNoErr);
  EXPECT_EQ(order, "01,00,") << "set back as it was is no change";
  // What the file holds now is what each copy reads from then on.
  EXPECT_EQ(a.Get("B", "only", &bOnly), kNoErr);

  // A file that became unreadable since the start is never written over.
  const std::string damaged = "{ not json";
  { std::ofstream(file, std::ios::binary) << damaged; }
  // a now has a change to write, but its Save first reads the file, finds it unparsable and
  // refuses. The bytes stay exactly as damaged.
  a.Put("A", "more", true);
  EXPECT_FALSE(a.Save(file, &error));
  EXPECT_NE(error.find("could not be read as preferences"), std::string::npos) << error;
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST(HostEncoding, ShiftJisRoundTripAndItsFailures) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  auto* enc = Acquire<AICharacterEncodingSuite>(app);
  const std::string utf8 = "組版QAVI7 ｶﾅ";
  char sjis[64];
  std::size_t n = 0;
  // 組版 takes four Shift_JIS bytes, QAVI7 five, the space one and each half-width kana one: 4 + 5 +
  // 1 + 2 = 12 bytes, so index 10 is ｶ.
  ASSERT_EQ(enc->ConvertBuffer(utf8.data(), utf8.size(), kAIUTF8CharacterEncoding, sjis, sizeof sjis,
                               kAIShiftJISCharacterEncoding, &n),
            kNoErr);
  // 組 = 0x91 0x67, 版 = 0x94 0xC5 (JIS X 0208 in Shift_JIS); half-width kana are single bytes.
  ASSERT_EQ(n, 12u);
  EXPECT_EQ(std::string(sjis, 4), "\x91\x67\x94\xC5");
  EXPECT_EQ(static_cast<unsigned char>(sjis[10]), 0xB6);
  char back[64];
  std::size_t m = 0;
  // Converting those 12 bytes back gives the original UTF-8 exactly.
  ASSERT_EQ(enc->ConvertBuffer(sjis, n, kAIShiftJISCharacterEncoding, back, sizeof back, kAIUTF8CharacterEncoding, &m),
            kNoErr);
  EXPECT_EQ(std::string(back, m), utf8);

  // A lead byte without its trail byte is not Shift_JIS.
  const char broken[] = "AB\x91";
  // The trailing 0x91 is a lead byte with no trail byte, so the whole call fails and m is set to 0
  // rather than counting the "AB" before it.
  EXPECT_EQ(enc->ConvertBuffer(broken, 3, kAIShiftJISCharacterEncoding, back, sizeof back, kAIUTF8CharacterEncoding, &m),
            kEncodingInvalidBytesErr);
  EXPECT_EQ(m, 0u);
  // Malformed UTF-8 as input.
  EXPECT_EQ(enc->ConvertBuffer("\xC3", 1, kAIUTF8CharacterEncoding, sjis, sizeof sjis, kAIShiftJISCharacterEncoding, &n),
            kEncodingInvalidBytesErr);
  // A character Shift_JIS has no code for.
  const std::string emoji = "\xF0\x9F\x98\x80";
  EXPECT_EQ(enc->ConvertBuffer(emoji.data(), emoji.size(), kAIUTF8CharacterEncoding, sjis, sizeof sjis,
                               kAIShiftJISCharacterEncoding, &n),
            kEncodingUnmappableErr);
  // Output too short.
  EXPECT_EQ(enc->ConvertBuffer(utf8.data(), utf8.size(), kAIUTF8CharacterEncoding, sjis, 4,
                               kAIShiftJISCharacterEncoding, &n),
            kEncodingBufferTooShortErr);
  // 0x5C reads as the backslash and 0x7E as the overline.
  ASSERT_EQ(enc->ConvertBuffer("\x5C\x7E", 2, kAIShiftJISCharacterEncoding, back, sizeof back, kAIUTF8CharacterEncoding, &m),
            kNoErr);
  // The overline comes out as the three UTF-8 bytes E2 80 BE, so two input bytes give four output
  // bytes.
  EXPECT_EQ(std::string(back, m), "\\\xE2\x80\xBE");
  Release<AICharacterEncodingSuite>(app);
}

TEST(HostUser, AnUnansweredPromptFailsWithItsTextAndLeftoverAnswersFailToo) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  auto* user = Acquire<AIUserSuite>(app);
  // The one queued answer is used by YesNoAlert. ErrorAlert then finds the queue empty, returns
  // kCanceledErr and records the prompt as unanswered. The Ok queued afterwards is never used and
  // is reported as left over.
  app.user.Queue({Answer::Kind::kNo, ""});
  AIBoolean yes = true;
  EXPECT_EQ(user->YesNoAlert(u"移行しますか？", &yes), kNoErr);
  EXPECT_FALSE(yes);
  EXPECT_EQ(user->ErrorAlert(u"ドキュメントがありません"), kCanceledErr);
  app.user.Queue({Answer::Kind::kOk, ""});
  Release<AIUserSuite>(app);
  auto problems = app.Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "unanswered error: ドキュメントがありません");
  EXPECT_EQ(problems[1], "1 answer(s) left over");
}

TEST(HostUser, AnInformationWithADontShowBoxTellsWhetherTheBoxWasTicked) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  auto* user = Acquire<AIUserSuite>(app);
  AIBoolean ticked = true;
  // For this prompt kOk means the box was left unticked and kYes means it was ticked. Shown logs
  // each prompt with its kind as a prefix.
  app.user.Queue({Answer::Kind::kOk, ""});
  EXPECT_EQ(user->InformationAlertWithDontShow(u"ガイド枠", &ticked), kNoErr);
  EXPECT_FALSE(ticked);
  app.user.Queue({Answer::Kind::kYes, ""});
  EXPECT_EQ(user->InformationAlertWithDontShow(u"ガイド枠", &ticked), kNoErr);
  EXPECT_TRUE(ticked);
  EXPECT_EQ(app.user.Shown(), (std::vector<std::string>{"information: ガイド枠", "information: ガイド枠"}));
  Release<AIUserSuite>(app);
  EXPECT_TRUE(app.Problems().empty());
}

TEST(HostSuites, UnknownNamesAndWrongVersionsFail) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  const void* p = nullptr;
  auto* basic = app.suiteObjects().Basic();
  // An unknown name and a known name with an unsupported version fail with different codes, and
  // neither fills the pointer.
  EXPECT_EQ(basic->AcquireSuite("AI No Such Suite", 1, &p), kSuiteNotFoundErr);
  EXPECT_EQ(basic->AcquireSuite("AI Menu Suite", 99, &p), kSuiteVersionErr);
  EXPECT_EQ(p, nullptr);
  // Releasing a suite that was never acquired is refused.
  EXPECT_EQ(basic->ReleaseSuite("AI Menu Suite", 11), kBadParameterErr) << "nothing to release";
}

TEST(HostDriver, ATestPluginAcquiresEverySuiteAndBalancesOnShutdown) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  host::PluginDriver driver(app);
  std::string error;
  ASSERT_EQ(driver.LoadLibrary(QAVI_TEST_PLUGIN, &error), kNoErr) << error;
  ASSERT_EQ(driver.Startup(), kNoErr);
  // Start-up acquisitions are checked both in total and per entry of kRequiredSuiteTable, where
  // each entry is acquired exactly once.
  EXPECT_EQ(app.suites.TotalAcquired(), 151);
  for (auto& s : kRequiredSuiteTable) EXPECT_EQ(app.suites.Count(s.name), 1) << s.name;

  AIMenuItemHandle item = app.FindMenuItemByText("テスト項目");
  ASSERT_NE(item, nullptr);
  // The menu item asks a yes-no question and then shows a message, so two answers are queued in
  // that order.
  app.user.Queue({Answer::Kind::kYes, ""});
  app.user.Queue({Answer::Kind::kOk, ""});
  EXPECT_EQ(driver.MenuGo(item), kNoErr);
  EXPECT_EQ(app.user.Shown(), (std::vector<std::string>{"yes-no: 続けますか？", "message: 続けます"}));
  EXPECT_EQ(driver.Notify(kAIDocumentOpenedNotifier), kNoErr);

  ASSERT_EQ(driver.Shutdown(), kNoErr);
  // Shutdown releases every acquisition Startup made, bringing the total back to 0 with no
  // problems left.
  EXPECT_EQ(app.suites.TotalAcquired(), 0);
  EXPECT_TRUE(app.Problems().empty());
}

TEST(HostDriver, AFailedAcquisitionEndsStartUpWithTheHostsCode) {
  testing_support::TempDir home;
  HostApp app(Options(home.path()));
  host::PluginDriver driver(app);
  std::string error;
  ASSERT_EQ(driver.LoadLibrary(QAVI_TEST_PLUGIN, &error), kNoErr) << error;
  // Failing the acquisition of one suite makes Startup return that code, and the driver stays not
  // started.
  app.faults.Fail("acquire:AI Tag Suite", kSuiteNotFoundErr);
  EXPECT_EQ(driver.Startup(), kSuiteNotFoundErr);
  EXPECT_FALSE(driver.Started());
}

}  // namespace
