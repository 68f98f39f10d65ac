#pragma once

// CHwpxPreviewText: "Preview/PrvText.txt", the document's plain text in
// UTF-8 without a byte order mark, one line per paragraph. The text goes
// to the file in pieces of kPreviewFlushBytes as it is appended (the file
// is created, or replaced, with the first piece), and every save writes
// what is left, so a document without text still has its (empty) preview
// file and memory does not grow with the document's text.

#include <cstddef>
#include <string>
#include <string_view>

namespace hwpx {

inline constexpr size_t kPreviewFlushBytes = size_t{64} << 10;

class CHwpxPreviewText {
 public:
  explicit CHwpxPreviewText(std::wstring path) : path_(std::move(path)) {}
  ~CHwpxPreviewText();
  CHwpxPreviewText(const CHwpxPreviewText&) = delete;
  CHwpxPreviewText& operator=(const CHwpxPreviewText&) = delete;

  // Appends the UTF-8 form of `text`; a piece of kPreviewFlushBytes goes to
  // the file.
  void AppendText(std::wstring_view text);
  // Writes the text not yet in the file (the file created, or replaced, if
  // no piece made it; a link in its place refused); false when the file
  // cannot be made or any piece was not written whole.
  bool Save();

 private:
  // Writes the pending text; false on a failure, which stays.
  bool Flush();

  std::wstring path_;
  std::string pending_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace hwpx
