#pragma once

// COcrPasswordPair: two passwords, the first for the first request and the
// second for later ones; an empty one answers that there is none. It is
// never empty, so files are always opened through the password callback.

#include <string>

#include "ocr/recognition/ocr_password_source.h"

class COcrPasswordPair final : public IOcrPasswordSource {
 public:
  COcrPasswordPair(std::wstring first, std::wstring second) : first_(std::move(first)), second_(std::move(second)) {}

  int GetPassword(bool kind, bool* has, std::wstring* text) override {
    const std::wstring& chosen = kind ? first_ : second_;
    if (chosen.empty()) {
      if (has) *has = false;
      return 0;
    }
    if (has) *has = true;
    if (text) *text = chosen;
    return 0;
  }
  bool IsEmpty() override { return false; }

 private:
  std::wstring first_;
  std::wstring second_;
};
