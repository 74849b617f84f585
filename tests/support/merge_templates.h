// Template documents for the data-merge tests: the objects a designer marks with fields (text
// frames of every kind and threads, symbols built through the barcode framework, images and image
// placeholders) and the objects a scan must tell apart (a guide, a nested group, objects on locked
// and hidden layers), in a stand-in host with the module's suites and work record.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_types.h"
#include "plugin/globals.h"
#include "plugin/params_header.h"
#include "plugin/suites.h"
#include "tests/support/doc_fixture.h"

namespace testing_support {

// A DocumentHost whose suites the module's code reaches through HostSuite, with a zeroed work
// record that has its four text buffers (what a run uses, without the module's start-up).
class TemplateHost : public DocumentHost {
 public:
  TemplateHost();
  ~TemplateHost();
  TemplateHost(const TemplateHost&) = delete;
  TemplateHost& operator=(const TemplateHost&) = delete;
  QaviGlobals& globals() { return *globals_; }
  // What the host reports at the end, the module's suites released first.
  std::vector<std::string> Finish();
  // The work record as a Layout run finds it: the assignment key, record 1, the tab, UTF-8, direct
  // writes and a host of major version 31.
  void PrepareLayoutRun();

 private:
  std::unique_ptr<Suites> suites_;
  std::unique_ptr<QaviGlobals> globals_;
  std::vector<std::vector<char>> buffers_;
};

// The objects of a template, in document order (first painted first) unless said otherwise.
struct MergeTemplate {
  AIArtHandle pointText = nullptr;     // "Name"
  AIArtHandle areaText = nullptr;      // "Address" in a 200 x 60 frame
  AIArtHandle pathText = nullptr;      // "Along the path" on an open path
  AIArtHandle verticalText = nullptr;  // vertical point text "縦書き"
  std::vector<AIArtHandle> thread2;    // two linked area frames
  std::vector<AIArtHandle> thread3;    // three linked area frames
  AIArtHandle janOuter = nullptr;      // a plain group holding the JAN-13 symbol
  AIArtHandle jan13 = nullptr;         // the symbol group (tag "Parent"), built for "490123456789"
  AIArtHandle code128 = nullptr;       // a Code 128 symbol group for "QAVI-128"
  AIArtHandle placedImage = nullptr;
  AIArtHandle imagePlaceholder = nullptr;  // point text "=IMAGE,C,50"
  AIArtHandle guide = nullptr;             // a guide path
  AIArtHandle nestedOuter = nullptr;       // a group holding nestedInner and a path
  AIArtHandle nestedInner = nullptr;       // a group holding nestedText
  AIArtHandle nestedText = nullptr;        // point text "Inner"
  AIArtHandle lockedText = nullptr;        // point text on the layer "Locked" (not editable)
  AIArtHandle hiddenText = nullptr;        // point text on the layer "Hidden" (not visible)
  AIArtHandle lockedHiddenPath = nullptr;  // a path on the layer "Both" (neither)
};

// Assignment values the template is made with, under a key (empty value: no tag).
struct TemplateValues {
  std::string key = "VKT_pvdla_Assign_L";
  std::string pointText = "<HD>1";
  std::string areaText = "2T(-50~0,0,100)H";
  std::string pathText = "3";
  std::string verticalText = "4*";
  std::string threadHead = "5";
  std::string jan13 = "6";
  std::string code128 = "7";
  std::string placedImage = "8";
  std::string imagePlaceholder = "9";
  std::string nestedText = "10";
};

// A template for filling copies, in the page's top-left quarter (a 2 x 2 grid of 297 x 421 pt cells):
// a group holding point text assigned "2*", page numbers "No.007" with "<N1>" and with "<N2>", a
// "<HD>1" heading, a two-frame threaded story for field 3, a JAN-13 symbol for field 4, an "=IMAGE"
// placeholder for field 5, and point text for field 6 on the layer "Locked" (locked at the end).
struct FillTemplate {
  AIArtHandle group = nullptr;
  AIArtHandle groupText = nullptr;      // "Field 2" at (40, 800), assigned "2*"
  AIArtHandle pageNumber = nullptr;     // "No.007" at (40, 460), "<N1>"
  AIArtHandle pageNumberLR = nullptr;   // "No.007" at (200, 460), "<N2>"
  AIArtHandle heading = nullptr;        // "Heading" at (40, 830), "<HD>1"
  std::vector<AIArtHandle> thread;      // two linked 100 x 30 frames at (40, 760) and (160, 760), "3"
  AIArtHandle jan13 = nullptr;          // "4"
  AIArtHandle imagePlaceholder = nullptr;  // "=IMAGE" at (40, 560), "5"
  AIArtHandle lockedText = nullptr;        // "Locked" at (200, 800), "<ST>6"
  // The objects a run fills with the selection: every one above but the locked text.
  std::vector<AIArtHandle> selection;
};
FillTemplate BuildFillTemplate(TemplateHost& host);

// The Layout mode's template as a designer draws it, without assignments, in one cell at the
// page's top left: an area text for a name (40, 800, 160 x 24 pt), a JAN-13 symbol below it, an
// "=IMAGE" placeholder naming the folder "images", a page-number text "No.0" and, with qrCode, a
// QR Code symbol of "TEMPLATE" without text right of the JAN-13 symbol.
struct LayoutTemplate {
  AIArtHandle name = nullptr;
  AIArtHandle jan13 = nullptr;
  AIArtHandle image = nullptr;
  AIArtHandle pageNumber = nullptr;
  AIArtHandle qr = nullptr;
};
LayoutTemplate BuildLayoutTemplate(TemplateHost& host, bool qrCode = true);

// The same objects laid out as one label of a label sheet, as the bundled example ships it: every
// object's bounds hold what a run puts there, so that the label's bounds are its cell. The name
// frame (40, 800, 180 x 20 pt) on top; the photo's placeholder an area text (40, 774, 60 x 40 pt)
// that an image fits across; the JAN-13 symbol right of it; the page number "No.1" outside the
// label, at the foot of the page.
LayoutTemplate BuildLabelSheetTemplate(TemplateHost& host);

// Builds the template into the host's document (new layers "Locked", "Hidden" and "Both" above the
// first), with nothing selected at the end.
MergeTemplate BuildMergeTemplate(TemplateHost& host, const TemplateValues& values = {});

// The text of a frame's story as UTF-8, and a frame's story replaced by text.
std::string StoryText(AIArtHandle frame);
void SetStoryText(AIArtHandle frame, std::string_view text);

// A closed rectangle path with its top left corner at (left, top) (y up), selected or not.
AIArtHandle AddTemplateRectangle(double left, double top, double width, double height, bool selected);

// Point text at (x, y) (y up) holding text, tagged with the assignment value under key, selected.
AIArtHandle AddAssignedPointText(AIRealPoint at, std::string_view text, const char* key, const char* value);
// A point text at at (y up) holding text, above everything.
AIArtHandle AddTemplatePointText(AIRealPoint at, std::string_view text);
// A JAN-13 symbol of "490123456789" built through the framework's creation path.
AIArtHandle AddTemplateJan13(TemplateHost& host);
// A Code 128 symbol of "QAVI-128" built through the framework's creation path.
AIArtHandle AddTemplateCode128(TemplateHost& host);
// A Data Matrix symbol of "TEMPLATE" without text, by the factory values, the same way, its top
// left at (260, 770): right of the Layout template's QR Code.
AIArtHandle AddTemplateDataMatrix(TemplateHost& host);
// The locator part of a symbol group deleted, as a designer's edit of the group leaves it.
void DeleteSymbolLocator(TemplateHost& host, AIArtHandle symbol);
// frames linked area frames (100 x 30 pt, 120 pt apart from x 40) at top, the first holding text.
std::vector<AIArtHandle> AddTemplateThread(int frames, double top, std::string_view text);

// A symbol made from block (of type's block layout) through its panel's creation path
// (GenerateBarcodeByType), as the panel's "作成" makes it: the new group, null when refused.
AIArtHandle MakeSymbolFromBlock(TemplateHost& host, BarcodeType type, ParamsHeader* block);
// A zeroed block of the type with its panel's factory values (as the panel's controller makes them:
// the preset file names and the GS1 flag before the row's init), the options set on it, and the
// row's data form of data; the storage the block heads.
std::vector<std::max_align_t> MakeFactoryBlock(BarcodeType type, std::string_view data,
                                               const std::function<void(ParamsHeader&)>& options = {});
// A symbol of the type made the same way from MakeFactoryBlock's block.
AIArtHandle MakeFactorySymbol(TemplateHost& host, BarcodeType type, std::string_view data,
                              const std::function<void(ParamsHeader&)>& options = {});

// Selects exactly the given objects (a group counts as selected through its contents).
void SelectOnly(std::initializer_list<AIArtHandle> objects);

// Every object of the current document in document order (a group before its contents), as the
// scan receives it; the host's list is released.
std::vector<AIArtHandle> AllTemplateObjects();
// The selected objects in document order.
std::vector<AIArtHandle> SelectedTemplateObjects();

// The text frames of the current document whose story starts with prefix (the filled copies of a
// run), with their bounds and the artboard their centre lies on (-1 on none).
struct PlacedText {
  std::string text;
  AIRealRect bounds{};
  int artboard = -1;
};
std::vector<PlacedText> PlacedTexts(std::string_view prefix);

// Saves the host's document at path, where a script can `document open` it; the path.
std::filesystem::path SaveTemplate(TemplateHost& host, const std::filesystem::path& path);

}  // namespace testing_support
