#pragma once

#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_io.h"

// Lets a zip archive write into a writer's output sink: the sink is the
// "name" the archive is opened with. Write-only; the sink is not owned.
class COpcSinkIo final : public minizpp::IZipIo {
 public:
  COpcSinkIo() = default;

  void Destroy() override;
  // Keeps `name` as the sink; false when it is null.
  bool Open(const void* name, uint32_t mode) override;
  // Reading is not supported: 0 and the error flag set.
  size_t Read(void* buffer, size_t size) override;
  // The sink's Write; a short write sets the error flag.
  size_t Write(const void* buffer, size_t size) override;
  // The sink's position; -1 without a sink.
  int64_t Tell() override;
  // The sink's Seek; a failure sets the error flag.
  bool Seek(int64_t offset, int origin) override;
  // The sink's Close (flush and release the stream); a failure sets the flag.
  bool Close() override;
  // 1 after a failed operation, 0 after a successful one.
  int GetError() override;
  // Null: the archive drives this object through its own callbacks.
  void* GetFileFuncs() override;

 private:
  CWriterOutputSink* sink_ = nullptr;
  uint8_t error_ = 0;
};
