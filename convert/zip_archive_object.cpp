#include "convert/zip_archive_object.h"

#include <new>
#include <string>

#include "api/utf8_conversion.h"
#include "convert/zip_name_converter.h"
#include "convert/zip_stream_adapter.h"
#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_entry.h"

namespace {

// The UTF-8 form of a string object with the length it states; empty for a
// missing, empty or unconvertible text, and for the NUL-terminated length,
// which is not accepted here.
std::string ToUtf8(IPdfWideString* text) {
  std::string out;
  if (!text) return out;
  const wchar_t* chars = text->GetString();
  uint32_t length = text->GetLength();
  if (!chars || length == 0 || length == kPdfLengthToNul) return out;
  WideToUtf8(chars, length, &out);
  return out;
}

}  // namespace

CZipArchiveObject* CZipArchiveObject::Create(IPdfStream* stream, uint32_t appendMode) {
  if (!stream) return nullptr;
  auto* object = new (std::nothrow) CZipArchiveObject();
  if (!object) return nullptr;
  CZipStreamAdapter* adapter;
  try {
    adapter = new CZipStreamAdapter();
  } catch (...) {
    object->Release();
    throw;
  }
  if (!object->archive_.Open(adapter, stream, appendMode)) {
    object->Release();
    return nullptr;
  }
  return object;
}

bool CZipArchiveObject::AddFile(IPdfWideString* sourcePath, IPdfWideString* entryName) {
  std::string source = ToUtf8(sourcePath);
  std::string entry = ToUtf8(entryName);
  if (source.empty() || entry.empty()) return false;
  return minizpp::AddFile(archive_, source.c_str(), entry.c_str(), true, false, nullptr, nullptr,
                          nullptr, -1);
}

bool CZipArchiveObject::AddFolder(IPdfWideString* folderPath) {
  // The folder's characters run to their NUL; a missing text is the empty
  // path, which adds nothing.
  const wchar_t* folder = folderPath ? folderPath->GetString() : nullptr;
  CZipNameConverter converter;
  return minizpp::ZipDirectory(archive_, folder ? folder : L"", converter, true, -1);
}

bool CZipArchiveObject::Close() { return archive_.CloseWithComment(nullptr); }
