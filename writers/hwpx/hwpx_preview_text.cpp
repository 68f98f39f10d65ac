/*
 * Appended text is converted to UTF-8 and gathered in memory, and both AppendText and Save hand it
 * on through Flush. Flush opens the file on its first run and keeps a failure for good.
 */
#include "writers/hwpx/hwpx_preview_text.h"

#include <fcntl.h>
#include <unistd.h>

#include "api/utf8_conversion.h"
#include "writers/ooxml/xml_text.h"

namespace hwpx {

CHwpxPreviewText::~CHwpxPreviewText() {
  if (fd_ >= 0) close(fd_);
}

void CHwpxPreviewText::AppendText(std::wstring_view text) {
  pending_ += WideToXmlUtf8(text);
  if (pending_.size() >= kPreviewFlushBytes) Flush();
}

bool CHwpxPreviewText::Flush() {
  if (failed_) return false;
  if (fd_ < 0) {
    std::string path;
    WideToUtf8(path_.data(), path_.size(), &path);
    if (!path.empty()) fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      failed_ = true;
      return false;
    }
  }
  size_t done = 0;
  // write may take fewer bytes than offered: if 40000 of 65536 go out, the next call offers the
  // other 25536.
  while (done < pending_.size()) {
    ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  return true;
}

bool CHwpxPreviewText::Save() { return Flush(); }

}  // namespace hwpx
