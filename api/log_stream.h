#pragma once

// nsUtility::CLogStream: an output text stream that collects one level's
// message in memory until it is flushed, plus the level's name text.

#include <sstream>
#include <string>

namespace nsUtility {

class CLogStream : public std::ostringstream {
 public:
  CLogStream(int level, const char* name) : level_(level), name_(name) {}
  // Emits text still buffered at the stream's level when it is longer than
  // the name plus 3 characters; never throws.
  ~CLogStream() override;

  int Level() const { return level_; }
  const std::string& Name() const { return name_; }
  // The buffered text, leaving the buffer empty.
  std::string TakeText();

 private:
  int level_;
  std::string name_;
};

}  // namespace nsUtility
