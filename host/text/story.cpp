#include "host/text/story.h"

#include <algorithm>

#include "host/text/layout.h"

namespace host::text {

Story::Story() = default;
Story::~Story() = default;
Story::Story(const Story& o)
    : text_(o.text_), runs_(o.runs_), insertion_(o.insertion_), paras_(o.paras_), frames_(o.frames_) {}
Story& Story::operator=(const Story& o) {
  if (this != &o) {
    text_ = o.text_;
    runs_ = o.runs_;
    hintRun_ = hintAt_ = 0;
    insertion_ = o.insertion_;
    paras_ = o.paras_;
    frames_ = o.frames_;
    suspended_ = 0;
    Touch();
  }
  return *this;
}

void Story::Touch() { stale_ = true; }

AIErr Story::ResumeReflow() {
  if (suspended_ == 0) return kBadParameterErr;
  --suspended_;
  return kNoErr;
}

const StoryLayout& Story::Layout() const {
  if (!layout_ || (stale_ && suspended_ == 0)) {
    layout_ = std::make_unique<StoryLayout>(LayOut(*this));
    stale_ = false;
  }
  return *layout_;
}

void Story::ForgetLayout() const {
  layout_.reset();
  stale_ = true;
}

std::size_t Story::ParagraphAt(std::size_t position) const {
  position = std::min(position, text_.size());
  return static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(position), u'\r'));
}

void Story::SplitRunAt(std::size_t position) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    if (position > at && position < at + runs_[i].length) {
      CharRun tail = runs_[i];
      tail.length = static_cast<std::uint32_t>(at + runs_[i].length - position);
      runs_[i].length = static_cast<std::uint32_t>(position - at);
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      return;
    }
    at += runs_[i].length;
  }
}

void Story::MergeRuns() {
  std::vector<CharRun> merged;
  for (auto& r : runs_) {
    if (r.length == 0) continue;
    if (!merged.empty() && merged.back().features == r.features)
      merged.back().length += r.length;
    else
      merged.push_back(r);
  }
  runs_ = std::move(merged);
}

AIErr Story::Replace(std::size_t start, std::size_t length, std::u16string_view text) {
  if (start > text_.size() || length > text_.size() - start) return kBadParameterErr;
  std::size_t room = kMaxStoryUnits - (text_.size() - length);
  if (text.size() > room) text = text.substr(0, room);
  // Features of the new text: the character before, else the first replaced one.
  CharFeatures features = insertion_;
  if (!text_.empty()) {
    std::size_t probe = start > 0 ? start - 1 : 0;
    std::size_t at = 0;
    for (auto& r : runs_) {
      if (probe < at + r.length) {
        features = r.features;
        break;
      }
      at += r.length;
    }
  }
  // Paragraphs: the removed returns join paragraphs; the inserted ones split the start's paragraph.
  std::size_t para = ParagraphAt(start);
  auto removedReturns = std::count(text_.begin() + static_cast<std::ptrdiff_t>(start),
                                   text_.begin() + static_cast<std::ptrdiff_t>(start + length), u'\r');
  auto addedReturns = std::count(text.begin(), text.end(), u'\r');
  ParaFeatures pf = paras_[para];
  paras_.erase(paras_.begin() + static_cast<std::ptrdiff_t>(para) + 1,
               paras_.begin() + static_cast<std::ptrdiff_t>(para) + 1 + removedReturns);
  paras_.insert(paras_.begin() + static_cast<std::ptrdiff_t>(para) + 1, static_cast<std::size_t>(addedReturns), pf);

  // Runs: cut out the replaced range, then put in one run for the new text.
  SplitRunAt(start);
  SplitRunAt(start + length);
  std::vector<CharRun> next;
  std::size_t at = 0;
  bool placed = false;
  auto place = [&] {
    if (!placed && !text.empty()) next.push_back({static_cast<std::uint32_t>(text.size()), features});
    placed = true;
  };
  for (auto& r : runs_) {
    if (at == start) place();
    if (at < start || at >= start + length) next.push_back(r);
    at += r.length;
  }
  place();
  runs_ = std::move(next);
  hintRun_ = hintAt_ = 0;
  if (runs_.empty() && !text_.empty()) insertion_ = features;
  text_.replace(start, length, text);
  MergeRuns();
  Touch();
  return kNoErr;
}

std::vector<CharRun> Story::Runs(std::size_t start, std::size_t length) const {
  std::vector<CharRun> out;
  if (start > text_.size()) return out;
  length = std::min(length, text_.size() - start);
  std::size_t at = 0;
  for (auto& r : runs_) {
    std::size_t a = std::max(at, start), b = std::min(at + r.length, start + length);
    if (a < b) out.push_back({static_cast<std::uint32_t>(b - a), r.features});
    if (length == 0 && out.empty() && start >= at && start < at + r.length) out.push_back({0, r.features});
    at += r.length;
  }
  if (out.empty()) {
    CharFeatures f = runs_.empty() ? insertion_ : runs_.back().features;
    out.push_back({0, f});
  }
  return out;
}

AIErr Story::ModifyCharFeatures(std::size_t start, std::size_t length,
                                const std::function<void(CharFeatures&)>& change) {
  if (start > text_.size() || length > text_.size() - start) return kBadParameterErr;
  if (text_.empty()) {
    change(insertion_);
    Touch();
    return kNoErr;
  }
  // A change that changes nothing keeps the layout: a fitting applies the value it measured last
  // again, and a long story is not laid out anew for it.
  bool differs = false;
  // One walk finds the runs of the range, splitting the runs its ends fall inside; then only those
  // runs change and only around them runs merge, so a story of thousands of runs changed run by run
  // costs one walk per change.
  if (length == 0) {
    Touch();
    return kNoErr;
  }
  std::size_t first = 0, last = 0, firstAt = 0;
  bool changed = false;
  std::size_t at = 0, i = 0;
  if (hintRun_ < runs_.size() && hintAt_ <= start) {
    i = hintRun_;
    at = hintAt_;
  }
  const std::size_t end = start + length;
  for (; i < runs_.size() && at < end; ++i) {
    const std::size_t runEnd = at + runs_[i].length;
    if (runEnd <= start) {
      at = runEnd;
      continue;
    }
    if (at < start) {  // the range starts inside this run: split off its head
      CharRun head = runs_[i];
      head.length = static_cast<std::uint32_t>(start - at);
      runs_[i].length = static_cast<std::uint32_t>(runEnd - start);
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i), head);
      at = start;
      continue;  // the tail is looked at next
    }
    if (runEnd > end) {  // the range ends inside this run: split off its tail
      CharRun tail = runs_[i];
      tail.length = static_cast<std::uint32_t>(runEnd - end);
      runs_[i].length = static_cast<std::uint32_t>(end - at);
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
    }
    const CharFeatures before = runs_[i].features;
    change(runs_[i].features);
    differs = differs || !(runs_[i].features == before);
    if (!changed) {
      changed = true;
      first = i;
      firstAt = at;
    }
    last = i + 1;
    at += runs_[i].length;
  }
  if (changed) {
    const std::size_t from = first > 0 ? first - 1 : 0, to = std::min(last + 1, runs_.size());
    const std::size_t fromAt = first > 0 ? firstAt - runs_[first - 1].length : 0;
    std::size_t out = from;
    for (std::size_t k = from; k < to; ++k) {
      if (out > from && runs_[out - 1].features == runs_[k].features) {
        runs_[out - 1].length += runs_[k].length;
        continue;
      }
      if (out != k) runs_[out] = std::move(runs_[k]);
      ++out;
    }
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(out), runs_.begin() + static_cast<std::ptrdiff_t>(to));
    hintRun_ = from;
    hintAt_ = fromAt;
  }
  if (differs) Touch();
  return kNoErr;
}

AIErr Story::SetParaFeatures(std::size_t start, std::size_t length, const ParaFeatures& f) {
  if (start > text_.size() || length > text_.size() - start) return kBadParameterErr;
  // A range that ends just after a return ends in the paragraph the return closes.
  std::size_t first = ParagraphAt(start), last = ParagraphAt(length > 0 ? start + length - 1 : start);
  for (std::size_t p = first; p <= last && p < paras_.size(); ++p) paras_[p] = f;
  Touch();
  return kNoErr;
}

AIErr Story::SetParagraph(std::size_t index, const ParaFeatures& f) {
  if (index >= paras_.size()) return kBadParameterErr;
  paras_[index] = f;
  Touch();
  return kNoErr;
}

}  // namespace host::text
