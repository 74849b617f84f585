// Random sheets of records filled into template symbols one record at a time, as a run's copies
// are: the families whose data carry typed check characters ("チェック／訂正" templates of the 2 of 5
// family, MSI Plessey, Code 39, NW-7 and Code 11; the book and magazine codes) and Data Matrix and
// QR Code. Cells are drawn from right data, check characters typed wrong, a data digit mistyped,
// letters among digits or in the book's prefix, control characters, and (2-D) bytes the file cannot
// decode, in UTF-8 and CP932 files. Every copy either holds exactly its record's data, judged by an
// independent reader or encoder (zxing-cpp; zint's bars where zxing-cpp reads nothing; zint's check
// characters and GS1's modulus 10 worked out here), or has no symbol and its record counted as left
// out; never a symbol of other data.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbology_table.h"
#include "merge/assign/template_scan.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/record_copy.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/nw7/nw7_tables.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace merge_field_property_test {

constexpr const char* kLayoutKey = "VKT_pvdla_Assign_L";

// How a copy is read.
enum class Judge { kReader, kZintBars, kNecTable, kBook, kMagazine, kBytes };

// A cell of a sheet and what its copy must hold: empty when no symbol may be drawn.
struct Cell {
  std::string field;     // UTF-8, or the bytes of the file
  std::string expected;  // the copy's reading
};

// One family: its template and the cells drawn for it.
struct Family {
  const char* name;
  BarcodeType type;
  std::string templateData;
  std::function<void(ParamsHeader&)> options;  // "チェック／訂正" and the kind
  Judge judge;
  std::function<Cell(std::mt19937&, bool cp932)> draw;
};

// A random string of n characters of set.
std::string Random(std::mt19937& random, const std::string& set, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += set[random() % set.size()];
  return s;
}

// zint's text of data with its check characters, its framing characters taken off.
std::string ZintChecked(int zint, int option2, const std::string& frame, const std::string& base) {
  const std::string framed = frame.empty() ? base : frame.substr(0, 1) + base + frame.substr(1);
  std::string text = testing_support::ZintText(zint, framed, option2);
  if (!frame.empty() || (!text.empty() && text.front() == '*')) text = text.substr(1, text.size() - 2);
  if (zint == BARCODE_CODE39 && !text.empty() && text.back() == '_') text.back() = ' ';
  return text;
}

// GS1's modulus-10 check digit of digits (weights 3 and 1 from the right).
char Gs1Check(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The ISBN-10 check character of nine digits (weights 10 down to 2, modulus 11).
char Isbn10Check(const std::string& nine) {
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += (nine[static_cast<std::size_t>(i)] - '0') * (10 - i);
  const int v = (11 - sum % 11) % 11;
  return v == 10 ? 'X' : static_cast<char>('0' + v);
}

// A character of the data's set other than c.
char Other(char c) { return c >= '0' && c <= '8' ? static_cast<char>(c + 1) : '0'; }

// The draw of a linear family: right data (zint's check characters) or one fault among the typed
// check character, a data digit, a letter or a control character among the data.
std::function<Cell(std::mt19937&, bool)> LinearDraw(int zint, int option2, std::string frame, std::string set,
                                                    std::size_t minLength, Judge judge,
                                                    std::vector<std::string> refused) {
  return [=](std::mt19937& random, bool) {
    std::string base = Random(random, "123456789", 1) + Random(random, set, minLength + random() % 4);
    // Interleaved 2 of 5 pairs its digits: with its check digit, an even count (zint would put a 0 first).
    if (zint == BARCODE_C25INTER && base.size() % 2 == 0) base += Random(random, set, 1);
    const std::string right = ZintChecked(zint, option2, frame, base);
    std::string expected;
    if (judge == Judge::kReader) {
      expected = right;
    } else {
      const std::string framed = frame.empty() ? base : frame.substr(0, 1) + base + frame.substr(1);
      if (judge == Judge::kZintBars) {
        expected = tof_family_test::Classes(tof_family_test::ZintRow(zint, framed, option2));
      } else {
        const TofFamilyRun nec = LayoutNecTof(right, 1, 3, 1);
        expected = tof_family_test::Classes(tof_family_test::ModuleRow(nec.bars, nec.runWidth));
      }
    }
    std::string field = right;
    switch (random() % 5) {
      case 0:
      case 1: return Cell{right, expected};
      case 2: field.back() = Other(field.back()); break;
      case 3: {
        // The first data digit mistyped, unless that leaves the check characters right.
        std::string mistyped = base;
        mistyped[0] = Other(mistyped[0]);
        field[0] = mistyped[0];
        if (ZintChecked(zint, option2, frame, mistyped) == field) return Cell{right, expected};
        break;
      }
      default: field.insert(1 + random() % (field.size() - 1), refused[random() % refused.size()]);
    }
    return Cell{field, ""};
  };
}

// The book code: a number of the prefix 978 or 979 with its check digit, appended or given, or an
// ISBN of ten under the template's 978; or one fault: a check character typed wrong, a data digit
// mistyped, a letter in the prefix or among the digits.
Cell BookDraw(std::mt19937& random, bool) {
  const std::string prefix = random() % 2 ? "978" : "979";
  const std::string nine = "4" + Random(random, "0123456789", 8);
  const std::string price = "C2000 \\1750E";
  const std::string lower = "192200001750" + std::string(1, Gs1Check("192200001750"));
  const std::string upper = prefix + nine + std::string(1, Gs1Check(prefix + nine));
  const std::string grouped = nine.substr(0, 1) + "-" + nine.substr(1, 4) + "-" + nine.substr(5);
  switch (random() % 8) {
    case 0: return {"ISBN" + prefix + "-" + grouped + "-" + upper.back() + "&" + price, upper + " " + lower};
    case 1: return {prefix + nine + "&" + price, upper + " " + lower};  // the check digit appended
    case 2: {
      const std::string row = "978" + nine + std::string(1, Gs1Check("978" + nine));
      return {grouped + "-" + std::string(1, Isbn10Check(nine)) + "&" + price, row + " " + lower};
    }
    case 3: return {"ISBN" + prefix + "-" + grouped + "-" + Other(upper.back()) + "&" + price, ""};
    case 4: {
      const std::string mistyped = prefix + std::string(1, Other(nine[0])) + nine.substr(1);
      if (Gs1Check(mistyped) == upper.back()) return {prefix + nine + upper.back() + "&" + price, upper + " " + lower};
      return {mistyped + upper.back() + "&" + price, ""};
    }
    case 5: return {"ISBN" + prefix.substr(0, 2) + "a-" + grouped + "-" + upper.back() + "&" + price, ""};
    case 6: return {"ISBN" + prefix + "-" + grouped.substr(0, 3) + "O" + grouped.substr(4) + "-" + upper.back() + "&" + price, ""};
    default: {
      const char wrong = Isbn10Check(nine) == '0' ? '1' : '0';
      return {grouped + "-" + std::string(1, wrong) + "&" + price, ""};
    }
  }
}

// The magazine code: 491, the data digits and its check digit, appended or given, and an add-on; or
// a check digit typed wrong, a data digit mistyped, a letter in the code or the add-on.
Cell MagazineDraw(std::mt19937& random, bool) {
  const std::string twelve = "491" + Random(random, "0123456789", 9);
  const std::string code = twelve + std::string(1, Gs1Check(twelve));
  const std::string addOn = Random(random, "0123456789", 5);
  switch (random() % 6) {
    case 0: return {code + "&" + addOn, code + " " + addOn};
    case 1: return {twelve + "&" + addOn + "&春号", code + " " + addOn};
    case 2: return {twelve + Other(code.back()) + "&" + addOn, ""};
    case 3: {
      const std::string mistyped = twelve.substr(0, 5) + Other(twelve[5]) + twelve.substr(6);
      if (Gs1Check(mistyped) == code.back()) return {code + "&" + addOn, code + " " + addOn};
      return {mistyped + code.back() + "&" + addOn, ""};
    }
    case 4: return {code.substr(0, 6) + "O" + code.substr(7) + "&" + addOn, ""};
    default: return {code + "&" + addOn.substr(0, 4) + "O", ""};
  }
}

// Data Matrix and QR Code: ASCII, kana and control characters as the file holds them; or a byte
// neither encoding decodes (a lone 0xFF, a CP932 lead byte before a line's end in UTF-8).
Cell MatrixDraw(std::mt19937& random, bool cp932) {
  const char* const kPieces[] = {"A", "7", " ", "-", "\x1D", "\x1E", "\x04", "\t", "ラベル", "[)>"};
  std::string text;
  for (std::size_t n = 1 + random() % 6; n > 0; --n) text += kPieces[random() % std::size(kPieces)];
  if (random() % 4 == 0) {
    const std::size_t at = random() % (text.size() + 1);
    std::string broken = text;
    broken.insert(at, "\xFF");
    return {broken, ""};
  }
  return {text, text};
}

// The bytes of a cell in the file's encoding: UTF-8 as it is, CP932 for the few non-ASCII texts here
// (a lone 0xFF stays a byte of its own).
std::string FileBytes(const std::string& utf8, bool cp932) {
  if (!cp932) return utf8;
  std::string out = utf8;
  const std::pair<const char*, const char*> kCp932[] = {{"ラベル", "\x83\x89\x83\x78\x83\x8B"},
                                                        {"春号", "\x8F\x74\x8D\x86"},
                                                        {"\xEF\xBC\x91", "\x82\x50"}};
  for (const auto& [from, to] : kCp932)
    for (std::size_t at = 0; (at = out.find(from, at)) != std::string::npos;) out.replace(at, std::strlen(from), to);
  return out;
}

class MergeFieldProperty : public ::testing::Test {
 protected:
  void SetUp() override {
    QaviGlobals& g = host_.globals();
    std::strcpy(g.assignTagKey, kLayoutKey);
    g.fallbackEncoding = 256;
    g.rawData_QR = qrRaw_.data();
  }
  void TearDown() override {
    FreeStructuredAppendBuffers();
    host_.globals().rawData_QR = nullptr;
  }

  // The template symbol of a family made through its panel's creation path, tagged with field 1.
  AIArtHandle MakeTemplate(const Family& f) {
    const AIArtHandle group = testing_support::MakeFactorySymbol(host_, f.type, f.templateData, f.options);
    EXPECT_NE(group, nullptr);
    if (group) {
      EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(group, kLayoutKey, kTagString, "1"), kNoErr);
      EXPECT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(group, kArtSelected, kArtSelected), kNoErr);
    }
    return group;
  }

  // What a copy's symbol reads as, by the family's judge.
  std::string Read(const host::doc::Art* symbol, Judge judge) {
    switch (judge) {
      case Judge::kReader: {
        const auto read = testing_support::RenderAndDecode(host_.doc, symbol, 600, 12);
        return read.size() == 1 ? read[0].text : "unread";
      }
      case Judge::kZintBars:
      case Judge::kNecTable:
        return testing_support::ElementClassesOfMiddleRow(testing_support::RenderForReading(host_.doc, symbol, 600, 12),
                                                          0.254 / 25.4 * 600);
      case Judge::kBook: {
        const auto rows = testing_support::DecodeEan13Rows(testing_support::RenderForReading(host_.doc, symbol, 300, 12));
        return rows.size() == 2 ? rows[0] + " " + rows[1] : "unread";
      }
      case Judge::kMagazine: {
        const auto read =
            testing_support::DecodeAs(testing_support::RenderForReading(host_.doc, symbol, 300, 12), "EAN-13", true);
        return read.size() == 1 ? read[0].text : "unread";
      }
      case Judge::kBytes: {
        // The bytes of an ASCII text (its control characters among them), read alike by libdmtx;
        // the text of one with kana, whose bytes are in the form the panel chose.
        const auto image = testing_support::RenderForReading(host_.doc, symbol, 300, 12);
        const auto read = testing_support::Decode(image);
        if (read.size() != 1) return "unread";
        const bool ascii = std::all_of(read[0].bytes.begin(), read[0].bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii) return read[0].text;
        if (read[0].format == "DataMatrix" && dm_symbol_test::ReadWithDmtx(image).bytes != read[0].bytes)
          return "libdmtx reads otherwise";
        return read[0].bytes;
      }
    }
    return {};
  }

  testing_support::TemplateHost host_;
  const dm_symbol_test::DmWorkRecord dataMatrix_{&host_.globals()};
  std::vector<std::uint8_t> qrRaw_ = std::vector<std::uint8_t>(kRawDataQrBytes, 0);
  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
};

TEST_F(MergeFieldProperty, EveryCopyHoldsItsRecordOrIsLeftOut) {
  const auto checked = [](std::int16_t kind) {
    return [kind](ParamsHeader& h) {
      auto& p = reinterpret_cast<TofParams&>(h);
      p.checkOption = 1;
      p.checkKind = kind;
    };
  };
  const std::string digits = "0123456789";
  // Characters the panels refuse among the data: letters for digits, control characters, a
  // full-width digit, and for Code 39 and NW-7 what lies outside their sets.
  const std::vector<std::string> notDigits = {"O", "l", "\x1D", "\t", "\xEF\xBC\x91", "#"};
  const std::vector<std::string> notCode39 = {"#", "@", "\x1D", "\t", "\xEF\xBC\x91", "_"};
  const Family families[] = {
      {"Interleaved 2 of 5", BarcodeType::kInterleaved2of5, "12345670", checked(2), Judge::kReader,
       LinearDraw(BARCODE_C25INTER, 1, "", digits, 6, Judge::kReader, notDigits)},
      {"Code 2 of 5", BarcodeType::kCode2of5, "12345670", checked(2), Judge::kZintBars,
       LinearDraw(BARCODE_C25IND, 1, "", digits, 4, Judge::kZintBars, notDigits)},
      {"Matrix 2 of 5", BarcodeType::kMatrix2of5, "12345670", checked(2), Judge::kZintBars,
       LinearDraw(BARCODE_C25STANDARD, 1, "", digits, 4, Judge::kZintBars, notDigits)},
      {"NEC 2 of 5", BarcodeType::kNec2of5, "12345670", checked(2), Judge::kNecTable,
       LinearDraw(BARCODE_C25IND, 1, "", digits, 4, Judge::kNecTable, notDigits)},
      {"MSI Plessey", BarcodeType::kMsi, "12345674", checked(0), Judge::kZintBars,
       LinearDraw(BARCODE_MSI_PLESSEY, 1, "", digits, 4, Judge::kZintBars, notDigits)},
      {"Code 39", BarcodeType::kCode39, "ABC-12T",
       [](ParamsHeader& h) { reinterpret_cast<Code39Params&>(h).checkOption = 1; }, Judge::kReader,
       LinearDraw(BARCODE_CODE39, 1, "", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.", 3, Judge::kReader, notCode39)},
      {"NW-7", BarcodeType::kNw7, "123451",
       [](ParamsHeader& h) {
         auto& p = reinterpret_cast<Nw7Params&>(h);
         p.checkOption = 1;
         p.checkKind = kNw7Modulus16Kind;
       },
       Judge::kReader, LinearDraw(BARCODE_CODABAR, 2, "AA", "0123456789-$:/.+", 3, Judge::kReader, notDigits)},
      {"Code 11", BarcodeType::kCode11, "123-4552",
       [](ParamsHeader& h) {
         auto& p = reinterpret_cast<Code11Params&>(h);
         p.checkOption = 1;
         p.checkCount = 1;
       },
       Judge::kZintBars, LinearDraw(BARCODE_CODE11, 0, "", "0123456789-", 3, Judge::kZintBars, notDigits)},
      {"book code", BarcodeType::kBook, "ISBN978-4-7777-7123-3&C2000\\1750E", nullptr, Judge::kBook, BookDraw},
      {"magazine code", BarcodeType::kMagazine, "4912123450166&00680", nullptr, Judge::kMagazine, MagazineDraw},
      {"Data Matrix", BarcodeType::kDataMatrix, "TEMPLATE", nullptr, Judge::kBytes, MatrixDraw},
      {"QR Code", BarcodeType::kQr, "TEMPLATE", nullptr, Judge::kBytes, MatrixDraw},
  };
  std::mt19937 random(20261215);  // fixed: a failure replays
  int drawn = 0, leftOut = 0;
  // Records a file: 24; under the sanitizers 8.
  const int records = static_cast<int>(testing_support::TableSize(24, 8));
  for (const Family& f : families) {
    for (const bool cp932 : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (cp932 ? ", CP932 CSV" : ", UTF-8 TSV"));
      for (AIArtHandle a : testing_support::AllTemplateObjects()) HostSuite<AIArtSuite>()->DisposeArt(a);
      const AIArtHandle templ = MakeTemplate(f);
      ASSERT_NE(templ, nullptr);
      std::vector<Cell> cells;
      std::string bytes = cp932 ? "" : "\xEF\xBB\xBF";
      for (int i = 0; i < records; ++i) {
        Cell c = f.draw(random, cp932);
        // A cell is written as a spreadsheet writes it: quoted where it holds the separator.
        const std::string cell = FileBytes(c.field, cp932);
        const bool quote = cell.find(cp932 ? ',' : '\t') != std::string::npos;
        bytes += (quote ? "\"" + cell + "\"" : cell) + (cp932 ? "\r\n" : "\n");
        cells.push_back(std::move(c));
      }
      QaviGlobals& g = host_.globals();
      g.dataFileEncoding = cp932 ? 256 : 1;
      g.separatorInUse = cp932 ? 2 : 1;
      const auto path = testing_support::WriteBytes(dir_.path(), cp932 ? "sheet.csv" : "sheet.txt", bytes);
      const std::vector<AIArtHandle> objects = testing_support::AllTemplateObjects();
      std::vector<ArtInfo> entries(objects.size());
      ASSERT_EQ(ReadTemplateAssignments(objects, entries, false), kNoErr);
      RecordFields fields = RecordFieldsOf(entries);
      std::FILE* stream = std::fopen(path.c_str(), "rb");
      ASSERT_NE(stream, nullptr);
      if (!cp932) std::fseek(stream, 3, SEEK_SET);
      StartFillOmissions();
      for (std::size_t r = 0; r < cells.size(); ++r) {
        SCOPED_TRACE("record " + std::to_string(r + 1) + ": " + testing::PrintToString(cells[r].field));
        BeginFillCell(static_cast<std::int64_t>(r + 1));
        const std::int64_t before = CurrentFillOmissions().cells;
        PageContext page;
        page.pageCount = 1;
        page.pageNumber = 1;
        bool end = false, pageBreak = false;
        ASSERT_EQ(PlaceRecordCopy(stream, objects, entries, &fields, nullptr, &page, CopyCell{0, 300, 0}, false,
                                  &end, &pageBreak),
                  kNoErr);
        const bool omitted = CurrentFillOmissions().cells > before;
        // The copy's new symbol: a symbol group that is not the template.
        std::vector<AIArtHandle> copies;
        for (AIArtHandle a : testing_support::AllTemplateObjects()) {
          std::string part;
          if (a != templ && HostSuite<AITagSuite>()->GetTag(a, kBarcodeTagKey, kTagString, &part) == kNoErr &&
              part == kBarcodeTagParent)
            copies.push_back(a);
        }
        if (cells[r].expected.empty()) {
          EXPECT_TRUE(copies.empty()) << "a symbol of other data";
          EXPECT_TRUE(omitted) << "the record is not named";
          ++leftOut;
        } else {
          ASSERT_EQ(copies.size(), 1u);
          EXPECT_FALSE(omitted);
          EXPECT_EQ(Read(host_.Art(copies[0]), f.judge), cells[r].expected);
          ++drawn;
        }
        for (AIArtHandle a : copies) HostSuite<AIArtSuite>()->DisposeArt(a);
      }
      std::fclose(stream);
    }
  }
  // Both outcomes are drawn often (about half the cells each).
  EXPECT_GT(drawn, records * 25 / 4);
  EXPECT_GT(leftOut, records * 25 / 4);
}

}  // namespace merge_field_property_test
