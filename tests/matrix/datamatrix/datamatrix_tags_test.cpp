// Art tags and preset records of Data Matrix symbols through type 26's rows: every field round
// trip, symbols of the older layout, the missing data tag, the module size's fallbacks, the
// initial settings, and hostile tags and records held to the panel's limits.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_art.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/datamatrix/datamatrix_presets.h"
#include "symbologies/matrix/datamatrix/datamatrix_tags.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/render_decode.h"

namespace {

// Tests how Data Matrix parameter blocks survive art tags and preset records. A block with its
// fields set away from the factory numbers is written through the symbology row's writeTags or the
// preset writer, read back into a fresh factory block, and compared field by field. Variants
// rename keys to an older layout, drop or override single tags, and feed out-of-range or oversized
// values. They check what the reader keeps, clamps or falls back on, and which status it returns.
// One hostile block is then encoded, drawn and decoded with ZXing, and a store fixture saves and
// loads long data through the preset file.
const SymbologyOps& DmRow() { return SymbologyOf(BarcodeType::kDataMatrix); }

// A fresh block holding the factory numbers; every reader test starts from one, so a field the
// reader leaves alone keeps a known value the test can check.
std::unique_ptr<DataMatrixParams> DmFactory() {
  auto p = std::make_unique<DataMatrixParams>();
  SetDataMatrixFactoryNumbers(*p);
  return p;
}

// A block whose every stored field differs from the factory value; the data longer than a
// short tag and with a line break and a "$" TAB.
std::unique_ptr<DataMatrixParams> DmDistinctive() {
  auto p = DmFactory();
  // The data holds angle brackets, a semicolon and a two-byte UTF-8 sequence, then grows in
  // 23-byte steps to at least 1200 bytes.
  std::string data = "Distinctive <;comment> caf\xC3\xA9 ";
  while (data.size() < 1200) data += "0123456789ABCDEFabcdef ";
  StoreDataMatrixData(*p, data);
  p->gs1Mode = 0;
  p->symbolShape = 1;
  p->squareSizeIndex = 7;
  p->rectSizeIndex = 3;
  p->encodation = 4;
  p->textShown = 0;
  StoreDataMatrixExcluded(*p, "#!");
  p->outlineText = 1;
  p->inverted = 1;
  p->moduleSize = 2.5;
  p->moduleShape = 3;
  p->darkModuleCorrection = -12.5;
  p->quietZone = 7;
  p->textStyle.fontIndex = 3;
  // The font name is length-prefixed: byte 0 holds the count 5 and the five characters follow with
  // no terminator.
  p->textStyle.fontName[0] = 5;
  std::memcpy(p->textStyle.fontName + 1, "OCR-B", 5);
  p->textStyle.styleKind = 1;
  p->textStyle.fontSize = 9.5;
  p->textPlacement = 4;
  p->textOffsetX = -1.25;
  p->textOffsetY = 3.5;
  p->gs1LineBreak = 1;
  p->lineSpacing = 1.75;
  p->tracking = -40;
  p->horizontalScale = 80;
  p->head.overprintBars = 1;
  p->head.overprintText = 1;
  p->head.opacityOn = 1;
  p->head.opacity = 0.25;
  return p;
}

// Compares every field the tests set; the font name is compared as raw bytes over the whole array,
// so bytes past the length byte's count must agree too.
void ExpectSameFields(const DataMatrixParams& a, const DataMatrixParams& b) {
  EXPECT_EQ(a.gs1Mode, b.gs1Mode);
  EXPECT_EQ(a.symbolShape, b.symbolShape);
  EXPECT_EQ(a.squareSizeIndex, b.squareSizeIndex);
  EXPECT_EQ(a.rectSizeIndex, b.rectSizeIndex);
  EXPECT_EQ(a.encodation, b.encodation);
  EXPECT_EQ(a.dataText(), b.dataText());
  EXPECT_EQ(a.textShown, b.textShown);
  EXPECT_EQ(a.excludedText(), b.excludedText());
  EXPECT_EQ(a.outlineText, b.outlineText);
  EXPECT_EQ(a.inverted, b.inverted);
  EXPECT_DOUBLE_EQ(a.moduleSize, b.moduleSize);
  EXPECT_EQ(a.moduleShape, b.moduleShape);
  EXPECT_DOUBLE_EQ(a.darkModuleCorrection, b.darkModuleCorrection);
  EXPECT_EQ(a.quietZone, b.quietZone);
  EXPECT_EQ(a.textStyle.fontIndex, b.textStyle.fontIndex);
  EXPECT_EQ(0, std::memcmp(a.textStyle.fontName, b.textStyle.fontName, sizeof a.textStyle.fontName));
  EXPECT_EQ(a.textStyle.styleKind, b.textStyle.styleKind);
  EXPECT_DOUBLE_EQ(a.textStyle.fontSize, b.textStyle.fontSize);
  EXPECT_EQ(a.textPlacement, b.textPlacement);
  EXPECT_DOUBLE_EQ(a.textOffsetX, b.textOffsetX);
  EXPECT_DOUBLE_EQ(a.textOffsetY, b.textOffsetY);
  EXPECT_EQ(a.gs1LineBreak, b.gs1LineBreak);
  EXPECT_DOUBLE_EQ(a.lineSpacing, b.lineSpacing);
  EXPECT_DOUBLE_EQ(a.tracking, b.tracking);
  EXPECT_DOUBLE_EQ(a.horizontalScale, b.horizontalScale);
  EXPECT_EQ(a.head.overprintBars, b.head.overprintBars);
  EXPECT_EQ(a.head.overprintText, b.head.overprintText);
  EXPECT_EQ(a.head.opacityOn, b.head.opacityOn);
  EXPECT_DOUBLE_EQ(a.head.opacity, b.head.opacity);
}

using Tags = std::vector<std::pair<std::string, std::string>>;

class DataMatrixTagsTest : public art_builder_test::ArtBuilderTest {
 protected:
  // A new group art carrying each pair as a tag, in the order given.
  AIArtHandle Tagged(const Tags& tags) {
    AIArtHandle group = NewArt(kGroupArt);
    for (const auto& [key, value] : tags) Tag(group, key.c_str(), value);
    return group;
  }
  // The tags a block writes, with some keys removed or renamed by `edit` (empty: dropped).
  Tags Written(const DataMatrixParams& p) {
    // Writes through the row's writeTags with the header inside head, then lists each key in
    // TagKeys order with its text.
    AIArtHandle group = NewArt(kGroupArt);
    EXPECT_EQ(DmRow().writeTags(group, &p.head.header), kNoErr);
    Tags tags;
    for (const std::string& k : TagKeys(group)) tags.emplace_back(k, TagText(group, k.c_str()));
    return tags;
  }
  // Drops each pair whose key is listed; listed keys that are absent are ignored.
  static Tags Without(Tags tags, const std::vector<std::string>& dropped) {
    std::erase_if(tags, [&](const auto& t) { return std::find(dropped.begin(), dropped.end(), t.first) != dropped.end(); });
    return tags;
  }
  // Each key in set is erased and then appended, so an overridden key moves to the end of the
  // list.
  static Tags With(Tags tags, const Tags& set) {
    for (const auto& [k, v] : set) {
      std::erase_if(tags, [&key = k](const auto& t) { return t.first == key; });
      tags.emplace_back(k, v);
    }
    return tags;
  }
};

TEST_F(DataMatrixTagsTest, EveryFieldRoundTripsInKeyOrder) {
  // The marker key comes first, then the short keys; tags written after these are not checked
  // here.
  const std::vector<std::string> order = {"VKT_pvdla_DataMatrix_2__", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                          "J",  "J0", "K", "L", "M", "N", "P", "Q", "Q0", "R", "S", "T", "U",
                                          "V",  "W",  "a", "b", "c", "d", "A3", "A4"};
  const auto written = DmDistinctive();
  const Tags tags = Written(*written);
  std::vector<std::string> keys;
  for (const auto& t : tags) keys.push_back(t.first);
  ASSERT_GT(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  const auto tag = [&](const std::string& k) {
    for (const auto& t : tags)
      if (t.first == k) return t.second;
    return std::string();
  };
  EXPECT_EQ(tag("VKT_pvdla_DataMatrix_2__"), "QAVI4");
  EXPECT_EQ(tag("F"), std::string(written->dataText()));
  // L carries the module size in millimetres: 2.5 points × 25.4 / 72 = 0.881944, written with six
  // decimals.
  EXPECT_EQ(tag("L"), "0.881944");
  // A negative value is written with an underscore in place of the minus sign.
  EXPECT_EQ(tag("N"), "_12.500000");

  auto read = DmFactory();
  // Reading into a factory block must restore every field the distinctive block changed.
  ASSERT_EQ(DmRow().readTags(Tagged(tags), &read->head.header), kNoErr);
  ExpectSameFields(*written, *read);
  EXPECT_EQ(DmRow().writeTags(NewArt(kGroupArt), nullptr), kNoErr) << "a null block writes nothing";
}

TEST_F(DataMatrixTagsTest, OlderLayoutReadsLongKeys) {
  const auto written = DmDistinctive();
  const Tags current = Written(*written);
  // Both marker spellings, each carrying the older value, must lead the reader to the long key
  // names.
  for (const std::string marker : {"VKT_pvdla_DataMatrix__", "VKT_pvdla_DataMatrix_2__"}) {
    SCOPED_TRACE(marker);
    Tags older;
    for (const auto& [k, v] : current) {
      if (k == "VKT_pvdla_DataMatrix_2__") {
        older.emplace_back(marker, "QAVI3");
      } else if (k.size() <= 2 && k != "J0" && k != "Q0" && k != "A3" && k != "A4") {
        // A short key gets the marker without its last character as a prefix: "A" becomes
        // "VKT_pvdla_DataMatrix_A" under the first marker and "VKT_pvdla_DataMatrix_2_A" under the
        // second.
        older.emplace_back(marker.substr(0, marker.size() - 1) + k, v);
      } else {
        older.emplace_back(k, v);  // J0, Q0, A3, A4 and the colour tags keep their names
      }
    }
    auto read = DmFactory();
    ASSERT_EQ(DmRow().readTags(Tagged(older), &read->head.header), kNoErr);
    ExpectSameFields(*written, *read);
  }
}

TEST_F(DataMatrixTagsTest, MissingDataIsReportedAfterEverythingElse) {
  const auto written = DmDistinctive();
  auto read = DmFactory();
  // Without F the reader still restores the later fields, which horizontalScale 80 and
  // overprintText 1 show, then reports a partial restore and puts in the sample data.
  EXPECT_EQ(DmRow().readTags(Tagged(Without(Written(*written), {"F"})), &read->head.header), kPartlyRestoredErr);
  EXPECT_EQ(read->dataText(), kDataMatrixSampleData);
  EXPECT_DOUBLE_EQ(read->horizontalScale, 80);
  EXPECT_EQ(read->head.overprintText, 1);
  // A required key missing ends the reading with the host's error.
  auto partial = DmFactory();
  EXPECT_EQ(DmRow().readTags(Tagged(Without(Written(*written), {"K"})), &partial->head.header), kTagNotFoundErr);
  // The distinctive block set inverted to 1, so the factory 0 here shows that field was not
  // restored once the reading stopped.
  EXPECT_EQ(partial->inverted, 0);
}

TEST_F(DataMatrixTagsTest, ModuleSizeFallbacks) {
  const auto written = DmDistinctive();
  const Tags noA = Without(Written(*written), {"a"});
  auto read = DmFactory();
  // With a removed, L is the source: 2 mm × 72 / 25.4 = 5.669291 points.
  ASSERT_EQ(DmRow().readTags(Tagged(With(noA, {{"L", "2.000000"}})), &read->head.header), kNoErr);
  EXPECT_NEAR(read->moduleSize, 5.669291, 1e-6);
  // No L or an unparsable L gives the factory size of 1.0.
  ASSERT_EQ(DmRow().readTags(Tagged(Without(noA, {"L"})), &read->head.header), kNoErr);
  EXPECT_DOUBLE_EQ(read->moduleSize, 1.0);
  ASSERT_EQ(DmRow().readTags(Tagged(With(noA, {{"L", "nan"}})), &read->head.header), kNoErr);
  EXPECT_DOUBLE_EQ(read->moduleSize, 1.0);
  // A module of 0 draws nothing: 0 and below take the factory size, as values out of range do.
  for (const char* zero : {"0.000000", "_2.000000"}) {
    // An a of zero or below takes the factory size, not L's value, even though L is still present.
    ASSERT_EQ(DmRow().readTags(Tagged(With(Written(*written), {{"a", zero}})), &read->head.header), kNoErr);
    EXPECT_DOUBLE_EQ(read->moduleSize, 1.0) << zero;
  }
}

TEST_F(DataMatrixTagsTest, HostileTagsAreClampedAndTheSymbolStillDraws) {
  // The work record supplies the module's buffers, which the encoding below writes into.
  dm_symbol_test::DmWorkRecord record(&globals());
  auto p = DmFactory();
  p->textShown = 0;
  StoreDataMatrixData(*p, "HOSTILE 12345");
  // Out-of-range numbers for several fields, a NaN module size, 20000 bytes of data and a
  // 40-character excluded list.
  const Tags hostile = With(Written(*p), {{"C", "300"}, {"D", "-7"}, {"E", "9"}, {"d", "7"}, {"S", "99"},
                                          {"a", "nan"}, {"M", "-5"}, {"c", "1e9"}, {"U", "0"}, {"N", "_1e12"},
                                          {"F", std::string(20000, 'Z')}, {"H", std::string(40, '#')}, {"B", "3"}});
  auto read = DmFactory();
  StoreDataMatrixData(*read, "HOSTILE 12345");
  // The over-long data counts as missing, so the status is a partial restore while the other
  // fields are clamped.
  ASSERT_EQ(DmRow().readTags(Tagged(hostile), &read->head.header), kPartlyRestoredErr);
  EXPECT_EQ(read->dataText(), "HOSTILE 12345");  // the over-long data count as missing
  EXPECT_EQ(read->squareSizeIndex, kDataMatrixAutomaticSize);
  EXPECT_EQ(read->rectSizeIndex, kDataMatrixAutomaticSize);
  EXPECT_EQ(read->encodation, -2);
  EXPECT_EQ(read->symbolShape, 0);
  EXPECT_EQ(read->moduleShape, 1);
  EXPECT_EQ(read->textPlacement, 9);
  EXPECT_DOUBLE_EQ(read->moduleSize, 1.0);
  EXPECT_EQ(read->quietZone, 0);
  EXPECT_DOUBLE_EQ(read->lineSpacing, 100);
  EXPECT_DOUBLE_EQ(read->horizontalScale, 2);
  EXPECT_EQ(read->darkModuleCorrection, 0) << "a correction that leaves no module falls back";
  EXPECT_EQ(read->excludedText(), "");
  DataMatrixWork& work = ModuleDataMatrixWork();
  char delimiter = 0;
  // The clamped block must still prepare, encode and build art with no error.
  ASSERT_TRUE(PrepareDataMatrixData(false, read->data, read->excludedText(), work, delimiter));
  ASSERT_TRUE(EncodeDataMatrix(*read, work, nullptr));
  ASSERT_EQ(BuildDataMatrixArt(*read, {1, 0, 0, 1, 60, 780}, 0), kNoErr);
  const auto found = dm_symbol_test::ReadWithZxing(
      testing_support::RenderForReading(doc(), NewGroup(), 288, 12));
  // Reading the drawing back yields the kept data, so the clamped values still make a readable
  // symbol.
  EXPECT_EQ(found.bytes, "HOSTILE 12345");
}

// ---- preset records

std::string DmRecordOf(const DataMatrixParams& p) {
  // A record is lines of key TAB value CR LF, opened by "$" TAB and the preset name.
  std::string text;
  WritePresetBlockByFile(text, p.head.header);
  return text;
}

TEST(DataMatrixPresets, EveryFieldRoundTrips) {
  const auto written = DmDistinctive();
  CopyUtf8Bounded(written->head.header.presetName, "mine");
  const std::string record = DmRecordOf(*written);
  // After the "$" line comes the "~" line with the value 1.
  ASSERT_TRUE(record.starts_with("$\tmine\r\n~\t1\r\n"));
  // J0 holds the opacity 0.25 with six decimals and is written just before J.
  EXPECT_NE(record.find("\r\nJ0\t0.250000\r\nJ\t1\r\n"), std::string::npos);
  auto read = DmFactory();
  ReadPresetBlockByFile(record, read->head.header, 2);
  ExpectSameFields(*written, *read);
  // The preset table's row for this file must have its write, read and factory callbacks and a
  // block size of DataMatrixParams.
  const PresetFileRow* row = FindPresetFileRow("QAVI5_PST_DataMatrix.txt");
  ASSERT_TRUE(row && row->write && row->read && row->factory);
  EXPECT_EQ(row->blockSize, sizeof(DataMatrixParams));
}

TEST(DataMatrixPresets, ControlBytesStayOnTheirLine) {
  // Data from a tag or a merge field may hold CR, LF and TAB; a following "$" TAB would start a
  // record of its own. The field's mnemonics keep them on the line, so that its "$" needs no escape
  // and the record is written as earlier versions read it.
  auto p = DmFactory();
  StoreDataMatrixData(*p, "line1\r\n$\tforged\r\nA\x01" "B\x7F");
  StoreDataMatrixExcluded(*p, "#\r\n!");
  const std::string record = DmRecordOf(*p);
  // Only the record's own opening may hold "$" TAB; the forged one in the data must not.
  EXPECT_EQ(record.find("$\t", 1), std::string::npos);
  EXPECT_NE(record.find("\r\nF\tline1<CR><LF>$<HT>forged<CR><LF>A<SOH>B<DEL>\r\n"), std::string::npos) << record;
  auto read = DmFactory();
  ReadDataMatrixPreset(record, *read, 2);
  // The excluded list comes back as "#!": its CR and LF are not kept.
  EXPECT_EQ(read->excludedText(), "#!");
  // The mnemonic form prepares to the same bytes.
  dm_symbol_test::DmWorkRecord record1;
  DataMatrixWork& work = ModuleDataMatrixWork();
  char d = 0;
  ASSERT_TRUE(PrepareDataMatrixData(false, read->data, "", work, d));
  // Preparing the mnemonic text gives back the original control bytes.
  EXPECT_EQ(std::string(work.input.begin(), work.input.begin() + work.inputLength), "line1\r\n$\tforged\r\nA\x01" "B\x7F");
}

TEST(DataMatrixPresets, InitialSettingsByGs1Mode) {
  const std::string record = DmRecordOf(*DmDistinctive());
  for (int gs1 : {0, 1}) {
    auto p = DmDistinctive();
    p->gs1Mode = gs1;
    // With the default-setting index the record's values are not applied; the initial settings
    // depend on gs1Mode, which the read leaves as it was.
    ReadDataMatrixPreset(record, *p, kDefaultSettingIndex);
    EXPECT_EQ(p->gs1Mode, gs1);
    EXPECT_EQ(p->dataText(), gs1 ? kDataMatrixGs1SampleData : kDataMatrixSampleData);
    EXPECT_EQ(p->gs1LineBreak, gs1);
    EXPECT_EQ(p->moduleShape, 1);
    EXPECT_DOUBLE_EQ(p->moduleSize, 1.0);
    EXPECT_EQ(p->textPlacement, 9);
    EXPECT_EQ(p->excludedText(), "");
    EXPECT_DOUBLE_EQ(p->head.opacity, 0);
  }
}

TEST(DataMatrixPresets, HostileRecordIsBoundedAndClamped) {
  // A record whose data is 20000 bytes, whose excluded list is 40 characters long and whose
  // numbers are out of range or unparsable.
  const std::string record = "$\thostile\r\nA\t1\r\nB\t7\r\nC\t300\r\nD\t-9\r\nE\t6\r\nF\t" + std::string(20000, 'Q') +
                             "\r\nH\t" + std::string(40, '#') + "\r\nM\t20000\r\nS\t12\r\nd\t7\r\na\tnan\r\nc\t0\r\n";
  auto p = DmFactory();
  StoreDataMatrixExcluded(*p, "#");
  const std::size_t faults = PresetValueFaults();
  ReadDataMatrixPreset(record, *p, 2);
  EXPECT_GE(PresetValueFaults(), faults + 2) << "the store refuses such a record whole";
  // The over-long data and list are refused, so the block keeps its sample data and its "#" list.
  EXPECT_EQ(p->dataText(), kDataMatrixSampleData);  // over-long data and list: both fields stay
  EXPECT_EQ(p->excludedText(), "#");
  EXPECT_EQ(p->squareSizeIndex, kDataMatrixAutomaticSize);
  EXPECT_EQ(p->rectSizeIndex, kDataMatrixAutomaticSize);
  EXPECT_EQ(p->symbolShape, 0);
  EXPECT_EQ(p->encodation, -2);
  // Here the quiet zone and the line spacing are clamped to their limits, while the size indexes,
  // shape, encodation, text placement and module size take fixed fallbacks.
  EXPECT_EQ(p->quietZone, kDataMatrixMaxQuietZone);
  EXPECT_EQ(p->textPlacement, 9);
  EXPECT_EQ(p->moduleShape, 1);
  EXPECT_DOUBLE_EQ(p->moduleSize, 1.0);
  EXPECT_DOUBLE_EQ(p->lineSpacing, kDataMatrixMinLineSpacing);
}

}  // namespace

namespace {

class DataMatrixPresetStoreTest : public preset_test::PresetStoreTest {};

TEST_F(DataMatrixPresetStoreTest, LongDataSaveAndLoadThroughTheStore) {
  auto p = std::make_unique<DataMatrixParams>();
  InitDataMatrixParams(*p);
  // The fixture has already created the Data Matrix preset file.
  ASSERT_TRUE(std::filesystem::exists(PathOf("QAVI5_PST_DataMatrix.txt")));
  std::string data;
  while (data.size() < 3000) data += "Long data line<CR><LF>0123456789 ";
  ASSERT_TRUE(StoreDataMatrixData(*p, data));
  // Saved to the last-setting slot and loaded from the same slot into a factory block.
  ASSERT_EQ(SavePreset(&p->head.header, kLastSettingIndex), kNoErr);
  auto read = std::make_unique<DataMatrixParams>();
  SetDataMatrixFactoryNumbers(*read);
  ASSERT_EQ(LoadPreset(&read->head.header, kLastSettingIndex), kNoErr);
  EXPECT_EQ(read->dataText(), data);
}

}  // namespace
