// The sequence data file of the serial mode.
#include "merge/modes/serial_sequence.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <vector>

#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "merge/fill/text_mnemonics.h"
#include "merge/modes/serial_digits.h"
#include "plugin/errors.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "platform/win/services.h"

namespace {

constexpr const char* kSequenceProgressText = "処理中... ［組版QAVI7］";
constexpr std::string_view kSequenceBom = "\xEF\xBB\xBF";

// The progress bar of a long sequence, closed on every path.
class SequenceProgress {
 public:
  SequenceProgress(bool shown, std::int32_t total) : user_(shown ? HostSuite<AIUserSuite>() : nullptr), total_(total) {
    if (!user_) return;
    user_->SetProgressText(ToHostText(kSequenceProgressText).c_str());
    user_->UpdateProgress(0, total_);
    last_ = std::chrono::steady_clock::now();
  }
  ~SequenceProgress() {
    if (user_) user_->CloseProgress();
  }
  SequenceProgress(const SequenceProgress&) = delete;
  SequenceProgress& operator=(const SequenceProgress&) = delete;

  // Counts a line; false when the user asked to stop.
  bool Line() {
    if (!user_) return true;
    ++done_;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ > std::chrono::seconds(1)) {
      user_->UpdateProgress(done_, total_);
      last_ = now;
    }
    return !user_->Cancelled();
  }

 private:
  const AIUserSuite* user_;
  std::int32_t total_;
  std::int32_t done_ = 0;
  std::chrono::steady_clock::time_point last_;
};

// Writes the lines into the open stream; 0, 'STOP' (the user cancelled), kFileWriteErr or
// AddDecimalStrings's failure.
AIErr WriteSequenceLines(std::FILE* stream, std::vector<SerialColumn>& columns, std::int32_t lines,
                         SequenceProgress& progress, SequenceBelowZero* belowZero) try {
  if (!WriteDataFile(stream, kSequenceBom)) return kFileWriteErr;
  std::string line;
  for (std::int32_t i = 0; i < lines; ++i) {
    line.clear();
    for (std::size_t k = 0; k < columns.size(); ++k) {
      if (k) line.push_back('\t');
      line += SequenceFieldText(columns[k].value, columns[k].story);
    }
    const bool last = i + 1 == lines;
    if (!last) line += "\r\n";
    if (!WriteDataFile(stream, line)) return kFileWriteErr;
    if (!last) {
      // A value or step without digits stays as it is on every line.
      for (std::size_t k = 0; k < columns.size(); ++k) {
        SerialColumn& column = columns[k];
        const AIErr err = column.reading
                              ? AdvanceSerialValue(&column.value, &column.literal, *column.reading, column.twoParts)
                              : AdvanceSerialValue(&column.value, &column.literal, column.step, column.twoParts);
        if (err == kBelowZeroErr && belowZero) *belowZero = {k, i + 1};
        if (err != kNoErr && err != kNoDigitsErr) return err;
      }
    }
    if (!progress.Line()) return kStopErr;
  }
  return kNoErr;
} catch (const std::bad_alloc&) {
  return kOutOfMemoryErr;
}

}  // namespace

std::string SequenceFieldText(std::string_view value, bool story) {
  const std::string encoded = story ? EncodeLiteralText(value) : EncodeTextMnemonics(value);
  if (encoded.find('"') == std::string::npos) return encoded;
  std::string field = "\"";
  field.reserve(encoded.size() + 4);
  for (char c : encoded) {
    field.push_back(c);
    if (c == '"') field.push_back('"');
  }
  return field + "\"";
}

AIErr WriteSequenceData(std::span<const SerialColumn> columns, std::int32_t lines, std::string_view path,
                        SequenceBelowZero* belowZero) {
  try {
    const std::int64_t values = std::int64_t{lines} * static_cast<std::int64_t>(columns.size());
    SequenceProgress progress(values > kSequenceProgressValues, lines);

    // Written whole beside the name, flushed, then moved over it: a kill or a power cut at any
    // step leaves the former file or the new one, and what a stopped write left beside it goes at
    // the next write there. A link standing under the name is replaced, never written through.
    std::vector<SerialColumn> current(columns.begin(), columns.end());
    AIErr err = kNoErr;
    const AIErr written = os::WriteWholeFileFrom(
        path,
        [&](std::FILE* stream) {
          err = WriteSequenceLines(stream, current, lines, progress, belowZero);
          return err == kNoErr;
        },
        os::TargetLink::kReplaced);
    // A cancel or a failure: the run makes no copy, and the file of the last run stays.
    if (err != kNoErr) return err;
    if (written == kNoErr) return kNoErr;
    return written == kDiskFullErr ? kFileWriteErr : kDataOpenErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}
