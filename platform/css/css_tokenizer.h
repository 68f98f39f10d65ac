#pragma once

// CCssTokenizer: splits UTF-8 CSS text into tokens (CSS Syntax Level 3),
// skipping comments. Never fails: malformed input gives bad-string,
// bad-url or delimiter tokens, and the last token is always kEnd.

#include <string_view>

#include "platform/css/css_token.h"

class CCssTokenizer {
 public:
  explicit CCssTokenizer(std::string_view text) : text_(text) {}

  // The next token; kEnd at (and after) the end of the text.
  CssToken Next();

 private:
  bool AtEnd(size_t ahead = 0) const { return pos_ + ahead >= text_.size(); }
  char Peek(size_t ahead = 0) const { return AtEnd(ahead) ? '\0' : text_[pos_ + ahead]; }
  bool StartsEscape(size_t ahead = 0) const;
  bool StartsIdent(size_t ahead = 0) const;
  bool StartsNumber(size_t ahead = 0) const;
  void SkipComments();
  // Consumes an escape (after the backslash) and appends its UTF-8 form.
  void ConsumeEscape(std::string* out);
  std::string ConsumeName();
  std::string ConsumeNumberText();
  CssToken ConsumeNumeric();
  CssToken ConsumeIdentLike();
  CssToken ConsumeString(char quote);
  CssToken ConsumeUrl();

  std::string_view text_;
  size_t pos_ = 0;
};
