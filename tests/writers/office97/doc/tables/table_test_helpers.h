/*
 * Turns the path of a .doc into two byte vectors and wraps vectors as the streams that the loaders
 * and entries take. A test starts with ReadDoc, passes its word bytes to LoadFibOf and its table
 * bytes through StreamOf, then compares what Written returns with a Slice of the original. A file
 * or stream that does not open gives empty bytes, so tests that need content must check for it.
 */
#pragma once

// Helpers of the table-stream tests: the streams of a stored .doc read
// through the compound-file kit, byte streams over vectors, and the
// template's FIB with its sets loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/byte_vector_stream.h"
#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "tests/support/test_paths.h"
#include "writers/office97/doc/tables/fc_lcb_sets.h"
#include "writers/office97/doc/tables/fib.h"

namespace tabletest {

using Bytes = std::vector<uint8_t>;

struct DocStreams {
  Bytes word;
  Bytes table;
};

inline Bytes ReadCfbStream(const std::string& path, const std::string& name) {
  auto file = cfb::CompoundFile::Open(path, false, false);
  if (!file) return {};
  auto stream = file->OpenStream(name, false);
  if (!stream) return {};
  Bytes bytes(static_cast<size_t>(stream->Size()));
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

inline std::string TemplatePath() { return vantrel::testing::SourcePath("writers/office97/doc/templates/blank.doc"); }

inline DocStreams ReadDoc(const std::string& path) {
  DocStreams streams;
  streams.word = ReadCfbStream(path, "/WordDocument");
  // The flag in byte 11 of the FIB names the table stream in use. The size check covers a
  // WordDocument stream that is missing or too short.
  const bool one = streams.word.size() > 11 && (streams.word[11] & 0x02);
  streams.table = ReadCfbStream(path, one ? "/1Table" : "/0Table");
  return streams;
}

inline std::shared_ptr<CByteVectorStream> StreamOf(const Bytes& bytes) {
  return std::make_shared<CByteVectorStream>(bytes);
}

inline std::shared_ptr<CByteVectorStream> NewStream() { return std::make_shared<CByteVectorStream>(0u); }

inline Bytes Written(const std::shared_ptr<CByteVectorStream>& stream) { return ReadWrittenBytes(*stream); }

// The caller must make sure that fc + lcb lies within the bytes.
inline Bytes Slice(const Bytes& bytes, uint32_t fc, uint32_t lcb) {
  return Bytes(bytes.begin() + fc, bytes.begin() + fc + lcb);
}

inline doc97::CFib LoadFibOf(const Bytes& word) {
  doc97::CFib fib;
  doc97::LoadFib(fib, StreamOf(word));
  return fib;
}

}  // namespace tabletest
