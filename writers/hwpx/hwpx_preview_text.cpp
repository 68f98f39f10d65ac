#include "writers/hwpx/hwpx_preview_text.h"

#include <fcntl.h>
#include <unistd.h>

#include "api/utf8_conversion.h"
#include "writers/ooxml/xml_text.h"

namespace hwpx {

void CHwpxPreviewText::AppendText(std::wstring_view text) {
  text_ += WideToXmlUtf8(text);
}

bool CHwpxPreviewText::Save() const {
  std::string path;
  WideToUtf8(path_.data(), path_.size(), &path);
  if (path.empty()) return false;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < text_.size()) {
    ssize_t n = write(fd, text_.data() + done, text_.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return close(fd) == 0 && ok;
}

}  // namespace hwpx
