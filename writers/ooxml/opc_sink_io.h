#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_io.h"

// Lets a zip archive write into a writer's output sink: the sink is the
// "name" the archive is opened with. Write-only; the sink is not owned.
//
// The bytes written since the last flush are held here (up to about
// kFlushBytes, in room taken once and never grown) and reach the sink in
// one write, so that the archive's many small writes, its position queries
// and its seeks back into the entry it has just written (to fill in the
// entry's sizes and check value) cost the host stream nothing. A seek
// outside the held bytes, and Close, flush them.
// A sink whose position is unknown at Open gets every call passed through.
class COpcSinkIo final : public minizpp::IZipIo {
 public:
  static constexpr size_t kFlushBytes = 1 << 20;

  COpcSinkIo() = default;

  void Destroy() override;
  // Keeps `name` as the sink; false when it is null.
  bool Open(const void* name, uint32_t mode) override;
  // Reading is not supported: 0 and the error flag set.
  size_t Read(void* buffer, size_t size) override;
  // Holds the bytes (the sink's Write once they reach it); a short write
  // of the sink sets the error flag and fails every later call.
  size_t Write(const void* buffer, size_t size) override;
  // The position within the bytes written; -1 without a sink.
  int64_t Tell() override;
  // Moves within the held bytes, or flushes them and seeks the sink; a
  // failure sets the error flag.
  bool Seek(int64_t offset, int origin) override;
  // Flushes the held bytes and closes the sink (flush and release the
  // stream); a failure sets the flag.
  bool Close() override;
  // 1 after a failed operation, 0 after a successful one.
  int GetError() override;
  // Null: the archive drives this object through its own callbacks.
  void* GetFileFuncs() override;

 private:
  // Writes the held bytes to the sink, which stands at `base_`; false, and
  // the io failed, when the sink takes fewer.
  bool Flush();

  CWriterOutputSink* sink_ = nullptr;
  uint8_t error_ = 0;
  // Held: the sink stands at `base_`, where `held_` starts, and the next
  // write goes to `at_` within them.
  bool holds_ = false;
  bool failed_ = false;
  int64_t base_ = 0;
  size_t at_ = 0;
  std::vector<uint8_t> held_;
};
