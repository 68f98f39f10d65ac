#pragma once

// What the saver tests share: documents loaded the way the library loads
// them (with repair and passwords), saves into memory, and the output
// written to a scratch file for the reference tools.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "pdf/model/engine_document.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/object_serializer.h"
#include "lib/library_wiring.h"
#include "pdf/writer/save/pdf_saver.h"
#include "pdf/writer/save/security_handler_calls.h"
#include "platform/pdf/codec/decode_stream.h"
#include "tests/support/test_paths.h"

namespace save_test {

// A corpus file loaded through the engine document; Document() is null
// when it did not load.
struct LoadedFile {
  CEngineDocument engine;
  int result = -1;
  explicit LoadedFile(const std::string& path, const char* password = nullptr) {
    PdfiumInstallStreamDecoder();
    result = engine.LoadFromPath(path.c_str(), password, password ? static_cast<uint32_t>(std::strlen(password)) : 0);
  }
  CPdfiumDocument* Document() const { return result == kEngineLoadSuccess ? engine.GetPdfDocument() : nullptr; }
};

// The options of the public document's save: version 1.7, cross-reference
// stream, compression and renumbering, 8 objects per object stream, one
// Flate filter as both filters.
inline CPdfSaveOptions DefaultOptions() {
  CPdfSaveOptions options;
  const StreamFilterHandle flate = MakeFlateFilter(false);
  options.streamFilter = flate;
  options.objectStreamFilter = flate;
  return options;
}

// The bytes of one full save into memory; *result gets SaveDocument's.
inline std::string SaveToText(CPdfiumDocument* document, const CPdfSaveOptions& options, int32_t* result,
                              const DocumentEncryptorHandle& encryptor = nullptr) {
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  auto sink = MakeBufferSink(buffer);
  *result = SaveDocument(document, sink, MakeObjectSerializer(), encryptor, &options);
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

// Writes `bytes` into the test's scratch folder under `name`; the path.
inline std::string WriteScratch(const std::string& name, const std::string& bytes) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

// Puts the library's calls on the standard security handler in place, also
// after another test of the process replaced them.
inline void UseLibrarySecurityHandler() {
  static const SecurityHandlerCalls wired = [] {
    WireLibrary();
    return GetSecurityHandlerCalls();
  }();
  SetSecurityHandlerCalls(wired);
}

}  // namespace save_test
