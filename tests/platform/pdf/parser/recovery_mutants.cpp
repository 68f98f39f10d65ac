#include "tests/platform/pdf/parser/recovery_mutants.h"

#include <algorithm>
#include <random>
#include <string_view>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace recoverytest {

namespace {

std::string_view View(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool InRanges(const std::vector<std::pair<size_t, size_t>>& ranges, size_t at) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(at, SIZE_MAX));
  return it != ranges.begin() && at < std::prev(it)->second;
}

// The last cross-reference section: from the offset "startxref" names (or
// the last "xref" keyword) to the end of the file.
std::pair<size_t, size_t> CrossReferenceRegion(const std::vector<uint8_t>& file) {
  const std::string_view text = View(file);
  size_t begin = std::string_view::npos;
  const size_t startxref = text.rfind("startxref");
  if (startxref != std::string_view::npos) {
    size_t at = startxref + 9;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
    size_t offset = 0;
    bool digits = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && offset < text.size()) {
      offset = offset * 10 + static_cast<size_t>(text[at++] - '0');
      digits = true;
    }
    if (digits && offset < text.size()) begin = offset;
  }
  if (begin == std::string_view::npos) begin = text.rfind("xref");
  if (begin == std::string_view::npos) begin = file.size() - std::min<size_t>(file.size(), 1024);
  return {begin, file.size()};
}

}  // namespace

const char* MutationKindName(MutationKind kind) {
  switch (kind) {
    case MutationKind::kFlipOutsideStreams: return "flip outside streams";
    case MutationKind::kTruncateLastTenth: return "truncate in the last tenth";
    case MutationKind::kZeroCrossReference: return "zero cross-reference";
    case MutationKind::kFlipAnywhere: return "flip anywhere";
  }
  return "?";
}

std::vector<std::pair<size_t, size_t>> StreamDataRanges(const std::vector<uint8_t>& file) {
  std::vector<std::pair<size_t, size_t>> ranges;
  const std::string_view text = View(file);
  for (size_t at = text.find("stream"); at != std::string_view::npos; at = text.find("stream", at + 6)) {
    if (at >= 3 && text.substr(at - 3, 3) == "end") continue;
    size_t begin = at + 6;
    if (begin < text.size() && text[begin] == '\r') ++begin;
    if (begin < text.size() && text[begin] == '\n') ++begin;
    const size_t end = text.find("endstream", begin);
    if (end == std::string_view::npos) {
      ranges.emplace_back(begin, text.size());
      break;
    }
    ranges.emplace_back(begin, end);
    at = end + 3;
  }
  return ranges;
}

std::vector<RecoveryMutant> MakeRecoveryMutants(const std::vector<uint8_t>& original, uint32_t seed, int perKind) {
  std::vector<RecoveryMutant> mutants;
  if (original.size() < 16) return mutants;
  std::mt19937 rng(seed);
  auto below = [&](size_t n) { return n ? static_cast<size_t>(rng()) % n : 0; };
  const std::vector<std::pair<size_t, size_t>> streams = StreamDataRanges(original);
  const std::pair<size_t, size_t> xref = CrossReferenceRegion(original);

  auto flip = [&](MutationKind kind, bool outsideStreams) {
    RecoveryMutant m{kind, std::string(MutationKindName(kind)) + " at", original};
    const int count = 1 + static_cast<int>(below(4));
    for (int i = 0; i < count; ++i) {
      size_t at = below(original.size());
      for (int tries = 0; outsideStreams && InRanges(streams, at) && tries < 1000; ++tries) at = below(original.size());
      // A different byte, never the same one.
      m.bytes[at] = static_cast<uint8_t>(original[at] ^ (1 + below(255)));
      m.description += " " + std::to_string(at);
    }
    mutants.push_back(std::move(m));
  };
  for (int i = 0; i < perKind; ++i) flip(MutationKind::kFlipOutsideStreams, true);
  for (int i = 0; i < perKind; ++i) {
    const size_t tenth = std::max<size_t>(1, original.size() / 10);
    const size_t length = original.size() - 1 - below(tenth);
    RecoveryMutant m{MutationKind::kTruncateLastTenth, "truncate to " + std::to_string(length),
                     std::vector<uint8_t>(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length))};
    mutants.push_back(std::move(m));
  }
  for (int i = 0; i < perKind; ++i) {
    const size_t span = xref.second - xref.first;
    const size_t length = std::min(span, 16 + below(497));
    const size_t start = xref.first + below(span - length + 1);
    RecoveryMutant m{MutationKind::kZeroCrossReference,
                     "zero " + std::to_string(length) + " bytes at " + std::to_string(start), original};
    std::fill(m.bytes.begin() + static_cast<std::ptrdiff_t>(start),
              m.bytes.begin() + static_cast<std::ptrdiff_t>(start + length), 0);
    mutants.push_back(std::move(m));
  }
  for (int i = 0; i < perKind; ++i) flip(MutationKind::kFlipAnywhere, false);
  return mutants;
}

std::vector<uint32_t> OpenedPageNumbers(const std::vector<uint8_t>& bytes, const std::string& password) {
  std::vector<uint32_t> pages;
  CPdfiumParser parser;
  parser.SetPassword(password);
  if (parser.StartParse(new CPdfiumMemoryFileRead(bytes), false, true) != kPdfiumParseSuccess) return pages;
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  for (int i = 0; document && i < document->GetPageCount(); ++i) {
    const CPdfiumDictionary* page = document->GetPageDictionary(i);
    pages.push_back(page ? page->GetObjNum() : kNoPageDictionary);
  }
  return pages;
}

}  // namespace recoverytest
