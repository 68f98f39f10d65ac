#pragma once

// CPdfiumCreatorOutput: where the document writer's bytes go, and the file
// offset of the next one. Small pieces are gathered and handed to the file
// writer in large blocks. In held mode nothing reaches the writer before
// Commit, so that an update that fails midway never leaves a partial tail
// behind in the writer. The first write error is latched: every later
// write fails too.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class IPdfiumFileWrite;

class CPdfiumCreatorOutput {
 public:
  // Output into `writer` (not owned), whose next byte stands at file offset
  // `baseOffset`; with `hold` the bytes are kept until Commit.
  CPdfiumCreatorOutput(IPdfiumFileWrite* writer, int64_t baseOffset, bool hold);
  CPdfiumCreatorOutput(const CPdfiumCreatorOutput&) = delete;
  CPdfiumCreatorOutput& operator=(const CPdfiumCreatorOutput&) = delete;

  // Appends bytes; false once any write has failed.
  bool Write(const void* data, size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }

  // File offset of the next byte written.
  int64_t GetOffset() const { return baseOffset_ + written_; }
  // Bytes written through this output so far.
  int64_t GetWrittenSize() const { return written_; }

  // Hands everything gathered (held bytes included) to the writer; false
  // when a block could not be written whole.
  bool Commit();
  bool HasFailed() const { return failed_; }

 private:
  bool Send(const uint8_t* data, size_t size);

  IPdfiumFileWrite* writer_;
  int64_t baseOffset_;
  bool hold_;
  int64_t written_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> pending_;
};
