#pragma once

// CStringStream: an IDataStream over an owned byte string. Writes overwrite
// from the position and extend the text past its end; the creator reads
// the text back with GetText.

#include <string>

#include "pdf/annot/format/data_stream.h"

class CStringStream final : public IDataStream {
 public:
  explicit CStringStream(std::string text = {}) : text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }
  std::string TakeText() { return std::move(text_); }

  bool IsEof() override { return position_ >= text_.size(); }
  uint64_t Read(void* buffer, uint64_t count) override;
  uint64_t Tell() override { return position_; }
  uint64_t GetSize() override { return text_.size(); }
  // 0 for a missing buffer or no bytes; a position past the end is first
  // set to the end.
  uint64_t Write(const void* buffer, uint64_t count) override;
  uint64_t WriteText(const char* text) override;
  // The new position, clamped to 0..size; an unknown origin leaves it.
  int64_t Seek(int32_t origin, int64_t offset) override;

 private:
  std::string text_;
  uint64_t position_ = 0;
};
