#include "writers/pptx/pptx_slide_ahead.h"

#include <cstring>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_slide_part.h"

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

std::unique_ptr<CPptxSlideAhead> CPptxSlideAhead::Build(CLayoutPage& page, const std::wstring& layoutPath) {
  if (layoutPath.empty()) return nullptr;
  auto record = std::make_unique<CPptxSlideAhead>();
  record->layoutPath_ = layoutPath;
  if (!CreateTempDirectory(&record->folder_)) return nullptr;
  Utf8ToWide(record->folder_.data(), record->folder_.size(), &record->wideFolder_);
  if (record->wideFolder_.empty()) return nullptr;
  auto slide = std::make_shared<CPptxSlidePart>(record.get());
  {
    CPageExporter exporter(CPptxLayoutTarget::OverSlide(slide), record->wideFolder_, 0);
    if (!exporter.ExportPage(&page)) return nullptr;
    record->pictures_ = exporter.GetPictureNumber();
  }
  std::vector<char> text;
  AppendXmlNode(text, slide->GetDocument()->GetNode());
  record->SetText(std::move(text));
  return record;
}

CPptxSlideAhead::~CPptxSlideAhead() {
  if (!folder_.empty()) RemoveDirectoryTree(folder_.c_str(), folder_.size());
}

bool CPptxSlideAhead::ReserveImage(std::wstring* filePath) {
  if (wideFolder_.empty()) return false;
  reserved_ = true;
  *filePath = wideFolder_ + L"/image" + std::to_wstring(images_ + 1) + L".jpg";
  return true;
}

uint64_t CPptxSlideAhead::CommitImage(const std::wstring& filePath) {
  ++images_;
  return AddLink(LinkKind::kImage, filePath, 0);
}

uint64_t CPptxSlideAhead::AddLink(LinkKind kind, const std::wstring& target, uint64_t slide) {
  links_.push_back({kind, target, slide});
  // rId1 is the layout's.
  return static_cast<uint64_t>(links_.size()) + 1;
}

void CPptxSlideAhead::SetText(std::vector<char> text) {
  text_ = std::move(text);
  idFields_.clear();
  const size_t tagLength = sizeof(kItemTag) - 1;
  const size_t nameLength = sizeof(kNameAttribute) - 1;
  for (size_t at = 0; at + tagLength <= text_.size();) {
    const void* found = memmem(text_.data() + at, text_.size() - at, kItemTag, tagLength);
    if (!found) break;
    const size_t digits = static_cast<size_t>(static_cast<const char*>(found) - text_.data()) + tagLength;
    uint64_t id = 0;
    const size_t length = ReadDigits(text_, digits, &id);
    at = digits + length;
    if (length == 0 || id < kShapeIdBase || at >= text_.size() || text_[at] != '"') continue;
    idFields_.push_back({digits, length, id - kShapeIdBase});
    // The item's name is a word followed by the id.
    if (at + 1 + nameLength > text_.size() || std::memcmp(text_.data() + at + 1, kNameAttribute, nameLength) != 0) {
      continue;
    }
    const size_t name = at + 1 + nameLength;
    const void* quote = std::memchr(text_.data() + name, '"', text_.size() - name);
    if (!quote) continue;
    const size_t end = static_cast<size_t>(static_cast<const char*>(quote) - text_.data());
    if (end - name < length || std::memcmp(text_.data() + end - length, text_.data() + digits, length) != 0) {
      continue;
    }
    idFields_.push_back({end - length, length, id - kShapeIdBase});
    at = end;
  }
}

std::vector<char> CPptxSlideAhead::NumberedText(uint64_t firstId) const {
  std::vector<char> numbered;
  numbered.reserve(text_.size());
  size_t copied = 0;
  for (const IdField& field : idFields_) {
    numbered.insert(numbered.end(), text_.begin() + static_cast<std::ptrdiff_t>(copied),
                    text_.begin() + static_cast<std::ptrdiff_t>(field.offset));
    const std::string id = std::to_string(firstId + field.number);
    numbered.insert(numbered.end(), id.begin(), id.end());
    copied = field.offset + field.length;
  }
  numbered.insert(numbered.end(), text_.begin() + static_cast<std::ptrdiff_t>(copied), text_.end());
  return numbered;
}
