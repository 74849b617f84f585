// The default browser from the registry and the chain of browsers a help page is opened with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/toolkit.h"
#include "plugin/help/help_browser.h"
#include "tests/plugin/module_fixture.h"

namespace {

// Registry lookups in the toolkit state are keyed as "key path|value name"; the empty part after
// "|" names the key's unnamed value, which is where the open command is read from.
constexpr const char* kCommandKey = "HKEY_CLASSES_ROOT\\BrowserHTML\\shell\\open\\command|";

// Each test gets a started module and direct access to the toolkit state, whose registry and shell
// results it seeds and whose recorded shell calls it checks.
class HelpBrowser : public module_test::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    Start();
    // Taken after Start, so the state the tests change is the one the running module reads.
    state_ = host::toolkit::State();
  }
  void SetChoice(std::u16string progId, os::RegistryType type = os::RegistryType::kString) {
    // Built the same "key|value" way as kCommandKey, so GetDefaultBrowserPath finds the ProgId
    // there.
    const std::string key = std::string(kUrlChoiceKey) + "|" + std::string(kUrlChoiceValue);
    state_->registry[key] = std::move(progId);
    // The type is stored apart from the text, so a test can give a well-formed string under a type
    // the reader refuses.
    state_->registryTypes[key] = type;
  }
  void SetCommand(std::u16string command, os::RegistryType type = os::RegistryType::kString) {
    state_->registry[kCommandKey] = std::move(command);
    state_->registryTypes[kCommandKey] = type;
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    // One string per call, so a whole chain compares at once; an open by file association has no
    // parameters and ends in "|".
    for (const auto& c : state_->shellCalls) out.push_back(c.verb + "|" + c.file + "|" + c.parameters);
    return out;
  }
  host::toolkit::ToolkitState* state_ = nullptr;
};

TEST(HelpBrowserCommand, ProgramOfOpenCommand) {
  struct Row {
    std::string command;
    std::optional<std::string> program;
  };
  const Row rows[] = {
      {R"("C:\Program Files\Browser\browser.exe" --single-argument %1)", R"(C:\Program Files\Browser\browser.exe)"},
      {R"(C:\Browser\browser.exe -osint -url "%1")", R"(C:\Browser\browser.exe)"},
      {"\x01\t \"C:\\B\\b.exe\" %1", R"(C:\B\b.exe)"},
      {"\r\nC:\\B\\b.exe", R"(C:\B\b.exe)"},
      {R"("C:\B\b.exe)", std::nullopt},           // the quote is never closed
      {R"("" %1)", std::nullopt},                 // empty program
      {"   ", std::nullopt},
      {"\"C:\\B\\b\x07.exe\" %1", std::nullopt},  // a control character inside the program
  };
  // Streaming the command names the failing row.
  for (const Row& r : rows) EXPECT_EQ(ProgramOfOpenCommand(r.command), r.program) << r.command;
}

TEST_F(HelpBrowser, DefaultBrowserFromTheHttpsChoiceAndItsOpenCommand) {
  std::u16string path = u"stale";
  // The stale value is cleared even when the lookup fails and -1 is returned.
  EXPECT_EQ(GetDefaultBrowserPath(&path), -1);  // nothing registered
  EXPECT_TRUE(path.empty());

  SetChoice(u"BrowserHTML");
  SetCommand(u"\"C:\\Program Files\\Browser\\browser.exe\" --single-argument %1");
  ASSERT_EQ(GetDefaultBrowserPath(&path), 0);
  EXPECT_EQ(path, u"C:\\Program Files\\Browser\\browser.exe");

  SetChoice(u"BrowserHTML", os::RegistryType::kExpandString);
  // A leading control character and space are skipped, and an unquoted program ends at its first
  // space, dropping "-url %1".
  SetCommand(u"\x1f C:\\Browser\\b.exe -url %1");
  ASSERT_EQ(GetDefaultBrowserPath(&path), 0);
  EXPECT_EQ(path, u"C:\\Browser\\b.exe");
}

TEST_F(HelpBrowser, DefaultBrowserRefusesValuesItCannotTrust) {
  std::u16string path;
  SetChoice(u"BrowserHTML", os::RegistryType::kDword);
  SetCommand(u"C:\\b.exe");
  EXPECT_EQ(GetDefaultBrowserPath(&path), -1);

  SetChoice(u"BrowserHTML");
  SetCommand(u"C:\\b.exe", os::RegistryType::kExpandString);  // only a plain string command is used
  EXPECT_EQ(GetDefaultBrowserPath(&path), -1);
  SetCommand(u"C:\\b.exe", os::RegistryType::kBinary);
  EXPECT_EQ(GetDefaultBrowserPath(&path), -1);
  // 602 UTF-16 characters take 1,204 bytes, more than the 1,024 read, so the command is refused
  // instead of being cut.
  SetCommand(u"\"" + std::u16string(600, u'a') + u"\"");  // beyond the 1,024 bytes read
  EXPECT_EQ(GetDefaultBrowserPath(&path), -1);

  // A ProgId that would reach another key is not followed.
  SetChoice(u"..\\BrowserHTML");
  // A command planted under the key the "..\\" ProgId would reach; the -1 shows the lookup never
  // went there.
  state_->registry["HKEY_CLASSES_ROOT\\..\\BrowserHTML\\shell\\open\\command|"] = u"C:\\evil.exe";
  EXPECT_EQ(GetDefaultBrowserPath(&path), -1);
  EXPECT_TRUE(path.empty());
}

TEST_F(HelpBrowser, FallbackChainGetsTheQuotedPathAsOneParameter) {
  SetChoice(u"BrowserHTML");
  SetCommand(u"\"C:\\B\\b.exe\" %1");
  const std::string page = "/opt/My Plugins/QAVI7_Help/barcode_batchview.html";
  const std::string quoted = "\"" + page + "\"";

  // Results are used one per shell call in order; 2 and 31 count as failures and 33 as a start, as
  // with ShellExecute's rule that values above 32 succeed.
  state_->shellResults = {2, 31, 33};  // the default browser and Edge do not start; iexplore does
  EXPECT_TRUE(OpenFileInBrowser(page));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open|C:\\B\\b.exe|" + quoted, "open|MicrosoftEdge.exe|" + quoted,
                                               "open|iexplore.exe|" + quoted}));

  // Nothing starts: every browser is tried, then the file's own association, which fails too.
  state_->shellCalls.clear();
  state_->shellResults.clear();
  // With the list empty, every call gets shellResult 0, a failure, so the whole chain runs.
  state_->shellResult = 0;
  EXPECT_FALSE(OpenFileInBrowser(page));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "open|C:\\B\\b.exe|" + quoted, "open|MicrosoftEdge.exe|" + quoted,
                         "open|iexplore.exe|" + quoted, "open|firefox.exe|" + quoted, "open|chrome.exe|" + quoted,
                         "open|" + page + "|"}));
}

TEST_F(HelpBrowser, WithoutADefaultBrowserTheChainStartsAtTheUsualOnes) {
  // No ProgId is registered, so the first call goes to Edge and its 40 ends the chain.
  state_->shellResults = {40};
  EXPECT_TRUE(OpenFileInBrowser("/help/a b.html"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open|MicrosoftEdge.exe|\"/help/a b.html\""}));
}

TEST_F(HelpBrowser, APathThatCannotBeQuotedIsOnlyOpenedByItsAssociation) {
  // A quote in the path would end the quoted parameter early and let the rest pass as extra
  // arguments, so no browser is called with it.
  EXPECT_TRUE(OpenFileInBrowser("/help/a\" --evil \".html"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open|/help/a\" --evil \".html|"}));
}

TEST(HelpFileUrl, PathsBecomeFileUrls) {
  EXPECT_EQ(FileUrlOfPath("/opt/QAVI7_Help/barcode_QR.html"), "file:///opt/QAVI7_Help/barcode_QR.html");
  // Space, "#" and "%" are percent-encoded while "/" is kept.
  EXPECT_EQ(FileUrlOfPath("/a b/#%.html"), "file:///a%20b/%23%25.html");
  // Non-ASCII text is encoded byte by byte from its UTF-8 form, in upper-case hex.
  EXPECT_EQ(FileUrlOfPath("/ヘ"), "file:///%E3%83%98");
}

}  // namespace
