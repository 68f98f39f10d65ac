#include "writers/web/html/html_element.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/file_image_stream.h"
#include "writers/web/html/html_page_builder.h"
#include "writers/web/html/html_table.h"

namespace {

// The positioned box around the options' content (unless inline).
void HtmlPositionedBox(std::wstring& out, const CPdfiumMatrix& matrix, const HtmlPageOptions& options,
                       const CPdfiumRect& rect) {
  if (!options.InlineMode) {
    const CPdfiumRect d = matrix.TransformRect(rect);
    out += L"<div style=\"position:absolute;top:" + HtmlPixels(d.bottom) + L";left:" + HtmlPixels(d.left) +
           L"\"><nobr>";
  }
  if (options.ContentWriter) options.ContentWriter(out);
  if (!options.InlineMode) out += L"</nobr></div>";
}

// Opens a new file for a picture, never through a symbolic link.
FILE* CreatePictureFile(const std::wstring& path) {
  const std::string utf8 = WideToXmlUtf8(path);
  int fd = open(utf8.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

}  // namespace

CPdfiumRect HtmlTableRect(const CTableGrid& table) {
  if (!table.grid || table.grid->rowEdges.size() < 2 || table.grid->columnEdges.size() < 2) return CPdfiumRect();
  return table.grid->GetOuterRect();
}

void CHtmlPictureElement::Update() {
  box = page_.PageToDeviceRect(picture_.rect);
  order = picture_.orderNumber;
}

void CHtmlPictureElement::Write(std::wstring& out, const HtmlPageOptions& options) {
  if (!options.BackgroundImageNamer) return;
  const auto [path, reference] = options.BackgroundImageNamer();
  if (reference.empty()) return;
  FILE* handle = CreatePictureFile(path);
  if (!handle) return;
  CFileImageStream file(handle);
  const bool written = picture_.WriteImage(&file, PageImageType::kJpeg) && file.Tell() > 0;
  if (!file.Close() || !written) {
    // A picture that wrote nothing leaves no file behind.
    unlink(WideToXmlUtf8(path).c_str());
    return;
  }
  HtmlPageOptions copy = options;
  const std::wstring height = HtmlPlainNumber(static_cast<float>(picture_.GetHeight()));
  const std::wstring width = HtmlPlainNumber(static_cast<float>(picture_.GetWidth()));
  const std::wstring alt = options.InlineMode ? L" alt=\"\"" : L"";
  // Inline, the picture is a block of its own, as XHTML wants it in a body.
  const bool block = options.InlineMode;
  copy.ContentWriter = [height, width, alt, block, ref = HtmlEscape(reference)](std::wstring& o) {
    if (block) o += L"<div>";
    // Placed, the picture is a block from its box's corner: inline, a
    // picture lower than a line would sit on the line's baseline.
    o += L"<img height=\"" + height + L"\" width=\"" + width + L"\" src =\"" + ref + L"\"" + alt +
         (block ? L"" : L" style=\"display:block\"") + L"/>";
    if (block) o += L"</div>";
  };
  HtmlPositionedBox(out, page_.GetPageToDevice(), copy, picture_.rect);
}

void CHtmlTableElement::Update() {
  box = page_.PageToDeviceRect(HtmlTableRect(table_));
  order = 0;
  for (const auto& cell : table_.cells)
    if (cell && cell->frame) order = std::max(order, cell->frame->orderNumber);
}

void CHtmlTableElement::Write(std::wstring& out, const HtmlPageOptions& options) {
  HtmlPageOptions copy = options;
  copy.ContentWriter = [this, options](std::wstring& o) { HtmlTable(o, options, table_, page_); };
  HtmlPositionedBox(out, page_.GetPageToDevice(), copy, HtmlTableRect(table_));
}

void CHtmlTextElement::Update() {
  CRectUnion lines;
  for (auto& line : paragraph_.lines) {
    CRectUnion words;
    for (const auto& word : line->words)
      if (word) words.Add(word->rect);
    line->rect = words.Get();
    lines.Add(line->rect);
  }
  paragraph_.rect = lines.Get();
  box = page_.PageToDeviceRect(paragraph_.rect);
  order = paragraph_.orderNumber;
}

void CHtmlTextElement::Write(std::wstring& out, const HtmlPageOptions& options) {
  HtmlPageOptions copy = options;
  copy.TextRotation = frame_.GetRotation();
  if (frame_.vertical) {
    copy.Vertical = true;
    static const int32_t kRotations[] = {0, 90, 180, 270};
    if (frame_.direction < 4) copy.TextRotation = kRotations[frame_.direction];
  }
  copy.PageRotation = page_.GetRotation();
  HtmlParagraphRtl(out, paragraph_, page_.GetPageToDevice(), copy, nullptr);
}
