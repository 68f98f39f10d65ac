#pragma once

// A corpus file loaded from its first byte, as a document's first load reads
// it (the encrypted files with their user password), or from a seed, and its
// objects written out for comparing two loads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/support/test_paths.h"

namespace parser_test {

struct CorpusLoad {
  CPdfiumParser parser;
  int status = -1;
  // Null when the file did not load.
  CPdfiumDocument* doc = nullptr;
};

// The password the corpus gives file `name` ("user" for the "enc-" files).
inline std::string CorpusPasswordFor(const std::string& name) { return name.rfind("enc-", 0) == 0 ? "user" : ""; }

// The load of corpus file `name` with `password`: from `seed` when there is
// one (as a lane's copy loads), else from its first byte, its object
// streams decoded on `decodeThreads` threads (batches of at least
// `aheadBytes` stored bytes).
inline std::unique_ptr<CorpusLoad> LoadCorpusFileWith(const std::string& name, const std::string& password,
                                                      const std::shared_ptr<const CPdfiumOpenSeed>& seed,
                                                      size_t decodeThreads = 1,
                                                      size_t aheadBytes = pdfium_limits::kDecodeAheadBytes) {
  auto load = std::make_unique<CorpusLoad>();
  load->parser.SetPassword(password);
  load->parser.SetDecodeThreads(decodeThreads);
  load->parser.SetDecodeAheadBytes(aheadBytes);
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath(name));
  if (!reader) return load;
  load->status = seed ? load->parser.StartParseFromSeed(reader.release(), true, seed)
                      : load->parser.StartParse(reader.release(), false, true);
  load->doc = CPdfiumDocument::FromParser(&load->parser);
  return load;
}

// The first load of corpus file `name`, its object streams decoded on
// `decodeThreads` threads (batches of at least `aheadBytes` stored bytes).
inline std::unique_ptr<CorpusLoad> LoadCorpusFile(const std::string& name, size_t decodeThreads = 1,
                                                  size_t aheadBytes = pdfium_limits::kDecodeAheadBytes) {
  return LoadCorpusFileWith(name, CorpusPasswordFor(name), nullptr, decodeThreads, aheadBytes);
}

// Object `objNum` written out as the file would hold it; "-" when it does
// not load.
inline std::string WrittenObject(CPdfiumDocument* doc, uint32_t objNum) {
  CPdfiumObject* object = doc->GetOrParseIndirectObject(objNum);
  std::string out;
  if (!object || !PdfiumSerializeIndirectObject(*object, objNum, 0, &out)) return "-";
  return out;
}

}  // namespace parser_test
