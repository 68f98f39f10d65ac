#include "writers/web/html/html_picture_element.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/file_image_stream.h"
#include "writers/web/html/html_page_builder.h"

namespace {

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

void CHtmlPictureElement::Update() {
  box = page_.PageToDeviceRect(picture_.rect);
  order = picture_.orderNumber;
}

void CHtmlPictureElement::Write(std::wstring& out, const HtmlPageOptions& options) {
  if (options.PicturePlace) {
    options.PicturePlace(out, picture_);
    return;
  }
  if (!options.BackgroundImageNamer) return;
  const auto [path, reference] = options.BackgroundImageNamer();
  if (reference.empty()) return;
  errno = 0;
  FILE* handle = CreatePictureFile(path);
  if (!handle) {
    // A full disk loses the picture; any other refusal skips it.
    if ((errno == ENOSPC || errno == EDQUOT) && options.PictureWriteFailed) *options.PictureWriteFailed = true;
    return;
  }
  CFileImageStream file(handle);
  const bool written = picture_.WriteImage(&file, PageImageType::kJpeg) && file.Tell() > 0;
  const bool refused = file.HasError();
  const bool closed = file.Close();
  if (!closed || !written || refused) {
    // A picture that wrote nothing leaves no file behind; one the file
    // refused is told to the writer, whose page is then incomplete.
    unlink(WideToXmlUtf8(path).c_str());
    if ((refused || !closed) && options.PictureWriteFailed) *options.PictureWriteFailed = true;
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
