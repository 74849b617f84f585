// Opening saved documents whose model was made to hurt: lists and objects nested 10,000 and
// 4,000,000 deep under a key the model knows ("children") and under one it does not (lists there
// 8,000,000 deep too), 10,000,000 empty objects where the model takes objects, and a text of 10 MB
// under either key, beside the plain document they were made from. Each opens or is refused in
// time and memory that follow what the model keeps: a nesting deeper than the bound is refused
// where it passes it, a key the model does not know is skipped without being built, an entry the
// model cannot read is refused where it ends. Reported: the time of one opening, peak_resident_MiB
// (the resident memory at its peak during the openings against the resident memory before them),
// file_MiB (the size of the file), peak_over_file (the one over the other) and opened (1 when the
// document opened, 0 when it was refused).
// Beside them, documents whose lists are long: 200,000 tags on one object, 200,000 spot colours, a
// story of 200,000 paragraphs and 1,000,000 small groups, 200,000 swatches, an opacity mask of
// 200,000 groups, 200,000 tags on an opacity mask and a story of 200,000 runs, each read in time
// that follows its length and memory a small multiple of the file: every entry of those lists is
// built as soon as it is read whole, no list held as a tree.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/memory_probe.h"
#include "bench/setup_size.h"
#include "host/doc/json_write.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/text/doc_text.h"

namespace {

namespace fs = std::filesystem;

enum class Hurt {
  kNone,
  kListsUnknownKey,
  kObjectsUnknownKey,
  kListsKnownKey,
  kObjectsKnownKey,
  kEmptyObjectsKnownKey,
  kTextKnownKey,
  kTextUnknownKey
};

// The plain document: one layer with a path, as the host writes it.
std::string PlainDocument(const fs::path& folder) {
  host::doc::Document doc(595, 842, kDocCMYKColorModel);
  host::doc::Art* path = doc.NewArt(kPathArt);
  AIPathSegment s;
  s.p = s.in = s.out = {10, 10};
  path->segments = {s, s};
  const fs::path file = folder / "plain.svg";
  std::string why;
  if (host::doc::WriteDocumentFile(doc, file.string(), &why) != kNoErr) return {};
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plain document's file with text put in after the first at (after the first after when given).
std::string Inserted(const std::string& file, const std::string& at, const std::string& text,
                     const std::string& after = "") {
  std::string out = file;
  const std::size_t where = out.find(at, after.empty() ? 0 : out.find(after));
  if (where != std::string::npos) out.insert(where + at.size(), text);
  return out;
}

// Objects nested depth deep, each holding the next in a list under key.
std::string NestedObjects(const std::string& key, std::size_t depth) {
  const std::string open = "{\"" + key + "\":[";
  std::string nested;
  nested.reserve(depth * (open.size() + 2));
  for (std::size_t i = 0; i < depth; ++i) nested += open;
  for (std::size_t i = 0; i < depth; ++i) nested += "]}";
  return nested;
}

// The file of a row: the plain one hurt so, depth levels deep (or a text of depth bytes).
std::string HurtDocument(const std::string& plain, Hurt hurt, std::size_t depth) {
  constexpr const char* kRoot = "<qavi:document xmlns:qavi=\"urn:qavi7:document\">\n{";
  constexpr const char* kLayerChildren = "\"children\":[";
  switch (hurt) {
    case Hurt::kNone: return plain;
    case Hurt::kListsUnknownKey:
      return Inserted(plain, kRoot, "\"unknown\":" + std::string(depth, '[') + std::string(depth, ']') + ",");
    case Hurt::kListsKnownKey:
      return Inserted(plain, kLayerChildren, std::string(depth, '[') + std::string(depth, ']') + ",");
    case Hurt::kObjectsUnknownKey: return Inserted(plain, kRoot, "\"unknown\":" + NestedObjects("unknown", depth) + ",");
    case Hurt::kObjectsKnownKey: return Inserted(plain, kLayerChildren, NestedObjects("children", depth) + ",");
    case Hurt::kEmptyObjectsKnownKey: {
      std::string empty;
      empty.reserve(depth * 3);
      for (std::size_t i = 0; i < depth; ++i) empty += "{},";
      return Inserted(plain, kLayerChildren, empty);
    }
    case Hurt::kTextKnownKey:
      // The layer's name.
      return Inserted(plain, "\"name\":\"", std::string(depth, 'x'), "\"layers\":[");
    case Hurt::kTextUnknownKey:
      return Inserted(plain, kRoot, "\"unknown\":\"" + std::string(depth, 'x') + "\",");
  }
  return plain;
}

// Opens file in every iteration and reports the counters above.
void MeasureOpening(benchmark::State& state, const fs::path& file) {
  const auto fileBytes = static_cast<double>(fs::file_size(file));
  state.counters["file_MiB"] = bench_support::MiB(fileBytes);
  // What making the file left free goes back to the system first, so that the opening's peak is
  // its own and not hidden in memory the heap kept.
  ::malloc_trim(0);
  const std::size_t residentStart = bench_support::ResidentBytes();
  if (!bench_support::ResetPeakResident()) {
    state.SkipWithError("the peak resident set cannot be reset: it would count from the process's start");
    return;
  }
  bool opened = false;
  for (auto _ : state) {
    std::unique_ptr<host::doc::Document> doc;
    std::string why;
    opened = host::doc::ReadDocumentFile(file.string(), &doc, &why);
    benchmark::DoNotOptimize(doc);
  }
  const std::size_t peak = bench_support::PeakResidentBytes();
  const auto peakAbove = static_cast<double>(peak - std::min(peak, residentStart));
  state.counters["peak_resident_MiB"] = bench_support::MiB(peakAbove);
  state.counters["peak_over_file"] = peakAbove / fileBytes;
  state.counters["opened"] = opened ? 1 : 0;
}

fs::path BenchFolder() {
  const fs::path folder = fs::temp_directory_path() / ("qavi-open-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

void BM_OpenHurtDocument(benchmark::State& state, Hurt hurt) {
  const fs::path folder = BenchFolder();
  const std::string plain = PlainDocument(folder);
  if (plain.empty()) {
    state.SkipWithError("the plain document could not be written");
    return;
  }
  const fs::path file = folder / "hurt.svg";
  std::ofstream(file, std::ios::binary)
      << HurtDocument(plain, hurt, static_cast<std::size_t>(bench_support::SetupSize(state.range(0))));
  MeasureOpening(state, file);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

enum class LongList { kTags, kSpots, kParagraphs, kGroups, kSwatches, kMaskGroups, kMaskTags, kRuns };

// A document whose list holds n entries, its model in a file as the host writes it (the page left
// out: opening reads the model alone).
void WriteLongListDocument(LongList list, std::size_t n, const fs::path& file) {
  host::doc::Document doc(595, 842, kDocCMYKColorModel);
  switch (list) {
    case LongList::kTags: {
      host::doc::Art* path = doc.NewArt(kPathArt);
      for (std::size_t i = 0; i < n; ++i)
        path->tags.push_back({"key " + std::to_string(i), host::doc::Tag::Type::kString, "value", 0, 0});
      break;
    }
    case LongList::kSpots:
      for (std::size_t i = 0; i < n; ++i)
        doc.content().spots.push_back({"DIC " + std::to_string(i), {kCustomFourColor, {0, 0.5, 1, 0}, {}, 0, 0, 0}});
      break;
    case LongList::kParagraphs: {
      host::doc::Art* text = doc.NewArt(kTextFrameArt);
      host::text::InitTextArt(*text, host::text::FrameKind::kPoint, host::text::Orientation::kHorizontal);
      std::u16string content;
      for (std::size_t i = 1; i < n; ++i) content += u"paragraph\r";
      text->EditDetail().text.story.Insert(0, content + u"paragraph");
      break;
    }
    case LongList::kGroups:
      for (std::size_t i = 0; i < n; ++i) doc.NewArt(kGroupArt);
      break;
    case LongList::kSwatches:
      for (std::size_t i = 0; i < n; ++i)
        doc.content().swatches.push_back({"swatch " + std::to_string(i), host::doc::Color::Cmyk(0, 0.5, 1, 0)});
      break;
    case LongList::kMaskGroups:
    case LongList::kMaskTags: {
      // The mask's tree has ids of its own.
      auto mask = std::make_unique<host::doc::Art>();
      mask->id = 1;
      if (list == LongList::kMaskTags) {
        for (std::size_t i = 0; i < n; ++i)
          mask->tags.push_back({"key " + std::to_string(i), host::doc::Tag::Type::kString, "value", 0, 0});
      } else {
        for (std::size_t i = 0; i < n; ++i) {
          auto group = std::make_unique<host::doc::Art>();
          group->id = static_cast<std::uint32_t>(i + 2);
          group->parent = mask.get();
          mask->children.push_back(std::move(group));
        }
      }
      doc.NewArt(kPathArt)->EditDetail().mask = std::move(mask);
      break;
    }
    case LongList::kRuns: {
      // One character a run, every other one a point larger.
      host::doc::Art* text = doc.NewArt(kTextFrameArt);
      host::text::InitTextArt(*text, host::text::FrameKind::kPoint, host::text::Orientation::kHorizontal);
      host::text::Story& story = text->EditDetail().text.story;
      story.Insert(0, std::u16string(n, u'r'));
      host::text::CharFeatures larger;
      larger.size = 13;
      for (std::size_t i = 1; i < n; i += 2) story.SetCharFeatures(i, 1, larger);
      break;
    }
  }
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata><qavi:document xmlns:qavi=\"urn:qavi7:document\">";
  host::doc::JsonWriter out(&text, true);
  host::doc::WriteModelJson(doc, out);
  text += "</qavi:document></metadata></svg>\n";
  std::ofstream(file, std::ios::binary) << text;
}

void BM_OpenLongList(benchmark::State& state, LongList list) {
  const fs::path folder = BenchFolder();
  const fs::path file = folder / "long.svg";
  WriteLongListDocument(list, static_cast<std::size_t>(bench_support::SetupSize(state.range(0))), file);
  MeasureOpening(state, file);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenHurtDocument, plain, Hurt::kNone)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, lists_unknown_key, Hurt::kListsUnknownKey)
    ->Arg(10'000)
    ->Arg(4'000'000)
    ->Arg(8'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, objects_unknown_key, Hurt::kObjectsUnknownKey)
    ->Arg(10'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, lists_known_key, Hurt::kListsKnownKey)
    ->Arg(10'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, objects_known_key, Hurt::kObjectsKnownKey)
    ->Arg(10'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, empty_objects_known_key, Hurt::kEmptyObjectsKnownKey)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, text_known_key, Hurt::kTextKnownKey)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenHurtDocument, text_unknown_key, Hurt::kTextUnknownKey)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, tags_on_one_object, LongList::kTags)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, spot_colours, LongList::kSpots)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, story_paragraphs, LongList::kParagraphs)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, small_groups, LongList::kGroups)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, swatches, LongList::kSwatches)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, opacity_mask_groups, LongList::kMaskGroups)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, tags_on_a_mask, LongList::kMaskTags)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenLongList, story_runs, LongList::kRuns)->Arg(200'000)->Unit(benchmark::kMillisecond);
