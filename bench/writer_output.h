#pragma once

// The two host objects the conversion benchmarks hand a writer: a wide
// text (the work folder, empty or a path) and the holder that opens the
// output file when the writer asks for its stream.

#include <string>
#include <utility>

#include "api/convert_file_stream.h"
#include "api/pdf_ref_counted.h"
#include "api/public/document_writer.h"

namespace bench {

class CBenchWideText final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CBenchWideText(const std::string& text = "") : text_(text.begin(), text.end()) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// Opens `path` with the fopen mode `mode` for each stream asked for.
class COutputFileHolder final : public CPdfRefCounted<IOutputStreamHolder> {
 public:
  explicit COutputFileHolder(std::string path, const char* mode = "wb") : path_(std::move(path)), mode_(mode) {}
  IPdfStream* GetStream() override {
    auto* stream = new CConvertFileStream();
    if (stream->Open(path_.c_str(), mode_)) return stream;
    stream->Release();
    return nullptr;
  }

 private:
  std::string path_;
  const char* mode_;
};

}  // namespace bench
