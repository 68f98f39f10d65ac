#include "writers/ooxml/opc_sink_io.h"

void COpcSinkIo::Destroy() { delete this; }

bool COpcSinkIo::Open(const void* name, uint32_t) {
  sink_ = static_cast<CWriterOutputSink*>(const_cast<void*>(name));
  error_ = 0;
  return sink_ != nullptr;
}

size_t COpcSinkIo::Read(void*, size_t) {
  error_ = 1;
  return 0;
}

size_t COpcSinkIo::Write(const void* buffer, size_t size) {
  size_t written = sink_ ? sink_->Write(buffer, size) : 0;
  error_ = written < size ? 1 : 0;
  return written;
}

int64_t COpcSinkIo::Tell() {
  error_ = 0;
  return sink_ ? sink_->GetPosition() : -1;
}

bool COpcSinkIo::Seek(int64_t offset, int origin) {
  bool ok = sink_ && sink_->Seek(offset, origin);
  error_ = ok ? 0 : 1;
  return ok;
}

bool COpcSinkIo::Close() {
  bool ok = sink_ && sink_->Close();
  error_ = ok ? 0 : 1;
  return ok;
}

int COpcSinkIo::GetError() { return error_; }

void* COpcSinkIo::GetFileFuncs() { return nullptr; }
