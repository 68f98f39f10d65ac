/*
 * Locates the placeholder ids of a printed slide once, so that numbering it later is a single pass
 * that copies text and swaps digits. SetText records the fields in ascending order without
 * overlap, and Numbered depends on that order when it copies the stretches between them.
 */
#include "writers/pptx/pptx_printed_slide.h"

#include <charconv>
#include <cstring>

namespace {

constexpr char kItemTag[] = "<p:cNvPr id=\"";
constexpr char kNameAttribute[] = " name=\"";

// The decimal digits at `at` of `text` (at most 20) and their value.
size_t ReadDigits(const std::vector<char>& text, size_t at, uint64_t* value) {
  size_t end = at;
  uint64_t number = 0;
  while (end < text.size() && end - at < 20 && text[end] >= '0' && text[end] <= '9') {
    number = number * 10 + static_cast<uint64_t>(text[end] - '0');
    ++end;
  }
  *value = number;
  return end - at;
}

}  // namespace

void CPptxPrintedSlide::SetText(std::vector<char> text) {
  text_ = std::move(text);
  fields_.clear();
  const size_t tagLength = sizeof(kItemTag) - 1;
  const size_t nameLength = sizeof(kNameAttribute) - 1;
  for (size_t at = 0; at + tagLength <= text_.size();) {
    const void* found = memmem(text_.data() + at, text_.size() - at, kItemTag, tagLength);
    if (!found) break;
    const size_t digits = static_cast<size_t>(static_cast<const char*>(found) - text_.data()) + tagLength;
    uint64_t id = 0;
    const size_t length = ReadDigits(text_, digits, &id);
    at = digits + length;
    // Ordinary ids below the base stay as printed. For example, 1000000000000000003 is recorded as
    // number 3 with a length of 19, while 1 is skipped.
    if (length == 0 || id < kShapeIdBase || at >= text_.size() || text_[at] != '"') continue;
    fields_.push_back({digits, length, id - kShapeIdBase});
    // The item's name is a word followed by the id.
    if (at + 1 + nameLength > text_.size() || std::memcmp(text_.data() + at + 1, kNameAttribute, nameLength) != 0) {
      continue;
    }
    const size_t name = at + 1 + nameLength;
    const void* quote = std::memchr(text_.data() + name, '"', text_.size() - name);
    if (!quote) continue;
    const size_t end = static_cast<size_t>(static_cast<const char*>(quote) - text_.data());
    // The length test comes first, so the comparison cannot reach back before the name. A name
    // that does not end in the same digits keeps its text, though the id itself is still
    // renumbered.
    if (end - name < length || std::memcmp(text_.data() + end - length, text_.data() + digits, length) != 0) {
      continue;
    }
    fields_.push_back({end - length, length, id - kShapeIdBase});
    at = end;
  }
}

std::vector<char> CPptxPrintedSlide::Numbered(uint64_t firstId) const {
  // A number is at most 20 digits, one more than a placeholder.
  std::vector<char> numbered(text_.size() + fields_.size());
  char* out = numbered.data();
  size_t copied = 0;
  for (const IdField& field : fields_) {
    std::memcpy(out, text_.data() + copied, field.offset - copied);
    out += field.offset - copied;
    // With a first id of 7, number 3 is written as 10, so 19 digits shrink to 2; the final resize
    // cuts off the unused end.
    out = std::to_chars(out, out + 20, firstId + field.number).ptr;
    copied = field.offset + field.length;
  }
  // Copies what follows the last field, or the whole text when there are no fields.
  std::memcpy(out, text_.data() + copied, text_.size() - copied);
  out += text_.size() - copied;
  numbered.resize(static_cast<size_t>(out - numbered.data()));
  return numbered;
}
