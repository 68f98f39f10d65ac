#pragma once

// CHwpxPreviewText: "Preview/PrvText.txt", the document's plain text in
// UTF-8 without a byte order mark, one line per paragraph. The text is
// gathered in memory and the file written whole at every save, so a
// document without text still has its (empty) preview file.

#include <string>
#include <string_view>

namespace hwpx {

class CHwpxPreviewText {
 public:
  explicit CHwpxPreviewText(std::wstring path) : path_(std::move(path)) {}

  // Appends the UTF-8 form of `text`.
  void AppendText(std::wstring_view text);
  // Writes the file (created or replaced, a link in its place refused);
  // false when it cannot be written whole.
  bool Save() const;
  const std::string& GetText() const { return text_; }

 private:
  std::wstring path_;
  std::string text_;
};

}  // namespace hwpx
