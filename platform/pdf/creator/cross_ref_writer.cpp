#include "platform/pdf/creator/cross_ref_writer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

// A classic table entry holds ten offset digits and five generation digits.
constexpr int64_t kMaxTableOffset = 9999999999;
constexpr uint32_t kMaxTableGeneration = 65535;

int BytesFor(uint64_t value) {
  int bytes = 1;
  while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
  return bytes;
}

void AppendBigEndian(uint64_t value, int bytes, std::vector<uint8_t>* out) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void CPdfiumCrossRefWriter::AddFile(uint32_t objNum, int64_t offset, uint32_t gen) {
  entries_[objNum] = Entry{Kind::kFile, offset, gen};
}

void CPdfiumCrossRefWriter::AddCompressed(uint32_t objNum, uint32_t streamNum, uint32_t index) {
  entries_[objNum] = Entry{Kind::kCompressed, streamNum, index};
}

void CPdfiumCrossRefWriter::AddFree(uint32_t objNum, uint32_t gen) { entries_[objNum] = Entry{Kind::kFree, 0, gen}; }

void CPdfiumCrossRefWriter::Finish(uint32_t size, bool complete) {
  // Gaps are listed as free while they do not outnumber the entries; a few
  // objects under very high numbers give subsections instead of a huge table.
  const size_t gaps = size > entries_.size() ? size - entries_.size() : 0;
  if (complete && gaps <= entries_.size() + 1) {
    for (uint32_t n = 0; n < size; ++n) entries_.try_emplace(n, Entry{Kind::kFree, 0, 0});
  } else {
    entries_.try_emplace(0, Entry{Kind::kFree, 0, 0});
  }
  entries_[0].generation = kMaxTableGeneration;
  // Each free entry names the next free number; the last names 0.
  Entry* previous = &entries_[0];
  for (auto& [number, entry] : entries_) {
    if (number == 0 || entry.kind != Kind::kFree) continue;
    previous->position = number;
    previous = &entry;
  }
  previous->position = 0;
}

bool CPdfiumCrossRefWriter::AppendTable(std::string* out) const {
  std::string text = "xref\r\n";
  auto it = entries_.begin();
  while (it != entries_.end()) {
    auto runEnd = it;
    uint32_t count = 0;
    while (runEnd != entries_.end() && runEnd->first == it->first + count) {
      ++runEnd;
      ++count;
    }
    char line[48];
    snprintf(line, sizeof line, "%u %u\r\n", it->first, count);
    text += line;
    for (; it != runEnd; ++it) {
      const Entry& entry = it->second;
      if (entry.kind == Kind::kCompressed || entry.position < 0 || entry.position > kMaxTableOffset ||
          entry.generation > kMaxTableGeneration) {
        return false;
      }
      snprintf(line, sizeof line, "%010" PRId64 " %05u %c\r\n", entry.position, entry.generation,
               entry.kind == Kind::kFile ? 'n' : 'f');
      text += line;
    }
  }
  *out += text;
  return true;
}

CPdfiumCrossRefWriter::StreamRows CPdfiumCrossRefWriter::BuildStreamRows() const {
  StreamRows result;
  uint64_t maxSecond = 0;
  uint64_t maxThird = 0;
  for (const auto& [number, entry] : entries_) {
    maxSecond = std::max<uint64_t>(maxSecond, static_cast<uint64_t>(std::max<int64_t>(entry.position, 0)));
    maxThird = std::max<uint64_t>(maxThird, entry.generation);
  }
  result.widths[1] = BytesFor(maxSecond);
  result.widths[2] = BytesFor(maxThird);
  result.rows.reserve(entries_.size() * (1 + result.widths[1] + result.widths[2]));
  for (const auto& [number, entry] : entries_) {
    if (!result.index.empty() && result.index.back().first + result.index.back().second == number) {
      ++result.index.back().second;
    } else {
      result.index.emplace_back(number, 1);
    }
    result.rows.push_back(static_cast<uint8_t>(entry.kind));
    AppendBigEndian(static_cast<uint64_t>(std::max<int64_t>(entry.position, 0)), result.widths[1], &result.rows);
    AppendBigEndian(entry.generation, result.widths[2], &result.rows);
  }
  return result;
}
