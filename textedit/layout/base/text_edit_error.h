#pragma once

// CTextEditError: the engine's one error for a consistency check that
// fails (a caret that does not name a place of its block, a page-object
// command made without list or with a negative index). It carries the
// check's code; the operation stops there and the public layer turns the
// error into a failed call.

#include <cstdint>
#include <stdexcept>

namespace textedit {

class CTextEditError : public std::runtime_error {
 public:
  CTextEditError(const char* what, int32_t code) : std::runtime_error(what), code_(code) {}
  int32_t GetCode() const { return code_; }

 private:
  int32_t code_;
};

}  // namespace textedit
