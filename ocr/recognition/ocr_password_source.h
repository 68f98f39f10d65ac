#pragma once

// IOcrPasswordSource: what supplies the passwords of encrypted files that
// the page engine opens.

#include <string>

class IOcrPasswordSource {
 public:
  virtual ~IOcrPasswordSource() = default;
  // 0 when it answered: for the first request (`kind` true) or a later
  // one, whether it has a password (*has) and the password (*text).
  virtual int GetPassword(bool kind, bool* has, std::wstring* text) = 0;
  // True when the source can supply nothing.
  virtual bool IsEmpty() = 0;
};
