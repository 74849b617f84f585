// The host program's document actions: grammar, refusals and the files they make.
#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunScript;

// Each row runs in its own RunScript call against the same temp dir. A row passes when the output
// holds "FAILED: " followed by its report anywhere, so a row may give only the start of a longer
// message, as the height row does.
TEST(DocumentScript, RefusesWhatItCannotDo) {
  testing_support::TempDir dir;
  struct Row {
    const char* script;
    const char* report;
  };
  // The rows cover three kinds of refusal: bad arguments to document new, commands sent before any
  // document is open, and bad arguments once a first-line "document new" has opened one.
  const Row rows[] = {
      {"document new width=0", "width takes a length in millimetres above 0 and at most 5779.558"},
      {"document new height=1e9", "height takes a length in millimetres"},
      {"document new width=12,5", "width takes a length in millimetres"},
      {"document new color=hsv", "color takes cmyk, rgb or gray"},
      {"document new size=A4", "document new takes width=MM, height=MM and color=cmyk|rgb|gray"},
      {"export page.png", "no document is open"},
      {"document save a.svg", "no document is open"},
      {"document close", "no document is open"},
      {"dump model.json", "no document is open"},
      {"document new\nexport page.gif", "the file name must end in .png, .pdf or .svg"},
      {"document new\nexport page.png dpi=0", "export takes dpi=N (above 0, at most 2400)"},
      {"document new\nselect some", "select takes all, none or an object number"},
      {"document open missing.svg", "cannot open"},
      {"undo", "no document is open"},
      {"document new\nundo", "there is nothing to undo"},
  };
  for (const auto& r : rows) {
    // The rows that expect "no document is open" show that no document carries over from an
    // earlier row's run.
    const std::string out = RunScript(dir, std::string(r.script) + "\n");
    // On a failure, the row's script and its whole output are printed, so the failing row is
    // named.
    EXPECT_NE(out.find(std::string("FAILED: ") + r.report), std::string::npos) << r.script << "\n" << out;
  }
}

TEST(DocumentScript, ExportsThePageAtTheChosenResolution) {
  testing_support::TempDir dir;
  const std::string out = RunScript(dir,
                                    "document new width=100 height=50 color=gray\n"
                                    "export page.png dpi=72\n"
                                    "export page.pdf\n"
                                    "document save doc.svg\n");
  // The checks below read what the three commands wrote under out/ in the temp dir.
  ASSERT_NE(out.find("done"), std::string::npos) << out;
  // A missing or unreadable PNG gives a surface whose status fails the next assertion, so width
  // and height are only read from a decoded image.
  cairo_surface_t* png = cairo_image_surface_create_from_png((dir.path() / "out" / "page.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // 100 mm x 50 mm at 72 dpi: 283.46 x 141.73 points, whole pixels rounded up.
  EXPECT_EQ(cairo_image_surface_get_width(png), 284);
  EXPECT_EQ(cairo_image_surface_get_height(png), 142);
  cairo_surface_destroy(png);
  std::ifstream pdf(dir.path() / "out" / "page.pdf", std::ios::binary);
  // Only the five-byte signature that starts every PDF is checked; the page size is not.
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  std::stringstream svg;
  svg << std::ifstream(dir.path() / "out" / "doc.svg", std::ios::binary).rdbuf();
  // The saved SVG is searched for the colorModel key with the value that color=gray chose.
  EXPECT_NE(svg.str().find("\"colorModel\":\"gray\""), std::string::npos);
}

// Reads the whole file in binary mode so the bytes compare exactly; a file that cannot be opened
// yields an empty string.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A document whose highest id is near the end of the id range (2^31 - 101, its layer's): symbols
// are made until the ids run out; the "作成" that would pass the range tells that the document holds
// too many objects and changes nothing, and the document then saved opens with its ids as they are.
TEST(DocumentScript, AtTheEndOfTheIdRangeCreateTellsTooManyObjectsAndChangesNothing) {
  testing_support::TempDir dir;
  std::string report = RunScript(dir, "document new width=100 height=70\ndocument save ids.svg\n");
  ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
  const auto file = dir.path() / "out" / "ids.svg";
  std::string text = FileText(file);
  // The layer is found by its saved JSON text: no children and id 1. Only that id is replaced, and
  // the file is rewritten in place before it is opened again.
  const std::string layer = "\"children\":[],\"id\":1,";
  const std::size_t at = text.find(layer);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, layer.size(), "\"children\":[],\"id\":2147483547,");
  std::ofstream(file, std::ios::binary) << text;

  // Two uses of this step come before the before-snapshot. A third click, followed by "answer ok"
  // to dismiss the alert, comes before the after-snapshot.
  const std::string create = "control 1179 click\nselect none\n";
  // Both journal files hold the whole journal up to their point, so the later one's text past
  // before.txt's length covers only the third create.
  report = RunScript(dir, "document open ids.svg\nmenu \"JAN13 (EAN13), アドオン\"\ncontrol 1020 text \"491234567890\"\n" +
                              create + create + "dump before.json\njournal before.txt\n" + "control 1179 click\nanswer ok\n" +
                              "select none\ndump after.json\njournal after.txt\n" +
                              "document save full.svg\ndocument open full.svg\ndump reopened.json\n");
  ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  // The first two made their symbols, untold.
  const std::string made = FileText(out / "before.txt");
  const std::string step = "undo.step バーコードQAVI7: JAN13 (EAN13), アドオン\n";
  const std::size_t first = made.find(step);
  ASSERT_NE(first, std::string::npos) << made;
  // The second search starts past the first match, so the undo step must be logged twice, once per
  // symbol.
  EXPECT_NE(made.find(step, first + step.size()), std::string::npos) << made;
  EXPECT_EQ(made.find("alert."), std::string::npos) << made;
  const std::string journal = FileText(out / "after.txt").substr(made.size());
  // The alert must be followed directly by a line starting "!Obj", which checks where the alert
  // sits in the journal as well as its text.
  EXPECT_NE(journal.find("alert.error ドキュメントにオブジェクトが多すぎて実行できません。\n!Obj"), std::string::npos)
      << journal;
  // Byte-equal dumps around the refused create show it left the model as it was.
  EXPECT_EQ(FileText(out / "after.json"), FileText(out / "before.json")) << "the failed create changed the document";
  // Saving and reopening must keep the ids near the end of the range unchanged.
  EXPECT_EQ(FileText(out / "reopened.json"), FileText(out / "after.json")) << "ids of the reopened document";
}

}  // namespace
