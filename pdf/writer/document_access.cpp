/*
 * Gives the writer its access to a platform document by passing requests to the document, its
 * parser or, where one exists, the engine document wrapped around it. Reads hand back views made
 * with MakeWriterObject, while stream data is copied into a buffer of its own. New and replaced
 * objects go into the document's object list, and GetUpdateObjects later walks that list to tell
 * an incremental save which numbers to write. Page and security calls ask the engine document
 * first, because it keeps its own page list and the handler that was opened with the password.
 */
#include "pdf/writer/document_access.h"

#include <limits>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/engine_page.h"
#include "pdf/writer/buffer_source.h"
#include "pdf/writer/byte_buffer.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// Null covers both a missing document and one that has no parser, so callers need a single test.
CPdfiumParser* ParserOf(CPdfiumDocument* document) { return document ? document->GetParser() : nullptr; }

// A buffer source over a copy of `data`; empty when it does not fit a
// buffer.
DataSourceHandle SourceOver(const std::vector<uint8_t>& data) {
  // The buffer takes a 32-bit size. Without this test a vector of 4294967296 bytes would be
  // narrowed to 0 and yield an empty buffer instead of a failure.
  if (data.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
  ByteBufferHandle buffer = CByteBuffer::CreateFrom(data.data(), static_cast<uint32_t>(data.size()));
  if (!buffer) return nullptr;
  return MakeBufferSource(buffer);
}

}  // namespace

CWriterObject GetTrailerDict(CPdfiumDocument* document) {
  CPdfiumParser* parser = ParserOf(document);
  if (!parser) return CWriterObject();
  return MakeWriterObject(parser->GetTrailer(), false);
}

CWriterObject GetRootDict(CPdfiumDocument* document) {
  if (!document) return CWriterObject();
  return MakeWriterObject(document->GetRoot(), false);
}

int64_t GetLastXRefOffset(CPdfiumDocument* document) {
  CPdfiumParser* parser = ParserOf(document);
  return parser ? parser->GetLastXRefOffset() : 0;
}

int32_t GetLastXRefFirstNumber(CPdfiumDocument* document) {
  CPdfiumParser* parser = ParserOf(document);
  // -1 means there is no classic section to read, while 0 is a valid first number, so callers must
  // tell the two apart.
  if (!parser || !parser->GetFileAccess()) return -1;
  const int64_t headerOffset = parser->GetSyntax() ? parser->GetSyntax()->GetHeaderOffset() : 0;
  // A separate syntax parser over the same file does the reading, so the position of the
  // document's own parser is not moved. It takes over the header offset so that both count
  // positions from the same place.
  CPdfiumSyntaxParser syntax(parser->GetFileAccess(), headerOffset);
  const int64_t offset = parser->GetLastXRefOffset();
  if (offset < 0 || offset >= syntax.GetSize()) return -1;
  syntax.SetPos(offset);
  // A cross-reference stream begins with an object number instead of this keyword and therefore
  // ends here.
  if (syntax.GetNextWord() != "xref") return -1;
  const CPdfiumByteString word = syntax.GetNextWord();
  int64_t number = 0;
  // Reading stops at the first character that is no digit, so "12x" gives 12 and a word without
  // leading digits gives 0.
  for (char c : word) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the word is:
    // "2147483647" passes and "2147483648" gives -1.
    if (number > std::numeric_limits<int32_t>::max()) return -1;
  }
  return static_cast<int32_t>(number);
}

CWriterObject GetIndirectObject(CPdfiumDocument* document, uint32_t number) {
  if (!document) return CWriterObject();
  return MakeWriterObject(document->GetOrParseIndirectObject(number), false);
}

DataSourceHandle LoadStreamData(CPdfiumDocument* document, uint32_t number, bool raw, bool* damaged) {
  // Cleared before the first return, so the caller's flag is defined on every path, failures and
  // raw reads included.
  if (damaged) *damaged = false;
  if (!document) return nullptr;
  const CPdfiumObject* object = document->GetOrParseIndirectObject(number);
  const CPdfiumStream* stream = object ? object->AsStream() : nullptr;
  if (!stream) return nullptr;
  std::vector<uint8_t> data;
  if (raw) {
    // Raw reads return before the decoder is looked at, so they work the same whether or not one
    // is installed.
    if (!stream->GetRawData(&data)) return nullptr;
    return SourceOver(data);
  }
  // Decoding is the installed decoder's job; without one only a stream
  // without filters reads, as its stored bytes.
  if (!CPdfiumStream::GetDecoder()) {
    if (!stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) return nullptr;
    return SourceOver(data);
  }
  // The size limit bounds what a small, highly compressed stream can expand to in memory.
  PdfiumDecodeResult result = PdfiumDecodeStream(*stream, pdfium_limits::kMaxDecodedStreamSize);
  if (result.status == PdfiumDecodeStatus::kDamaged) {
    // What decoded before the damage is given only to a caller that asks.
    if (!damaged) return nullptr;
    *damaged = true;
  } else if (result.status != PdfiumDecodeStatus::kOk) {
    // Statuses other than damage give nothing, even to a caller that passed the flag, and leave
    // that flag false.
    return nullptr;
  }
  return SourceOver(result.data);
}

DataSourceHandle LoadFilteredStreamData(CPdfiumDocument* document, uint32_t number, bool* damaged) {
  return LoadStreamData(document, number, false, damaged);
}

DataSourceHandle LoadRawStreamData(CPdfiumDocument* document, uint32_t number) {
  return LoadStreamData(document, number, true);
}

CWriterObject AddIndirectObject(CPdfiumDocument* document, const CWriterObject& object) {
  CPdfiumObject* resolved = object.GetResolvedObject();
  if (!document || !resolved) return CWriterObject();
  // Only a direct object needs a number. A result of 0 means the document did not take it, and the
  // caller then gets an empty handle instead of one without a number.
  if (resolved->IsDirect() && document->AddIndirectObject(resolved) == 0) return CWriterObject();
  // Called for its effect on the handle, not for the result: it picks up the number just assigned,
  // so the copy returned below carries it too.
  object.GetObjectNumber();
  return object;
}

void ReplaceIndirectObject(CPdfiumDocument* document, uint32_t number, const CWriterObject& object) {
  CPdfiumObject* resolved = object.GetResolvedObject();
  // Inserting under a number destroys the object already there, so an object that already has this
  // number must not be inserted over itself.
  if (!document || !resolved || object.GetObjectNumber() == number) return;
  CPdfiumObject* placed = nullptr;
  // Only an object with no number and no parent can be handed over. One that sits in a container,
  // or under another number, still belongs there and would end up with two owners.
  if (resolved->IsDirect() && !resolved->GetParent()) {
    if (document->InsertIndirectObject(number, resolved)) placed = resolved;
  } else {
    std::unique_ptr<CPdfiumObject> copy = resolved->Clone();
    // Taken before the move, which leaves the smart pointer empty. It is used afterwards only if
    // the insertion succeeded.
    CPdfiumObject* raw = copy.get();
    if (copy && document->InsertIndirectObject(number, std::move(copy))) placed = raw;
  }
  // The mark makes GetUpdateObjects list the number, so an incremental save writes the
  // replacement.
  if (placed) placed->MarkModified();
}

void ReplaceWithStreamObject(CPdfiumDocument* document, uint32_t number, const DataSourceHandle& source) {
  if (!document) return;
  ByteBufferHandle data = ReadAllFromSource(source, 0);
  if (!data) return;
  auto stream = std::make_unique<CPdfiumStream>();
  stream->SetData(CByteBuffer::GetData(data), CByteBuffer::GetSize(data), false);
  // No MarkModified follows here, unlike in ReplaceIndirectObject, so GetUpdateObjects does not
  // pick the stream up by its modified count.
  document->InsertIndirectObject(number, std::move(stream));
}

std::shared_ptr<std::vector<uint32_t>> GetUpdateObjects(CPdfiumDocument* document) {
  if (!document) return nullptr;
  auto list = std::make_shared<std::vector<uint32_t>>();
  const int32_t last = static_cast<int32_t>(document->GetLastObjNum());
  const CPdfiumParser* parser = document->GetParser();
  // The counter is 64-bit so that it can step past the largest 32-bit number and end the loop.
  // Each number is loaded through the parser if needed, so the walk touches the whole document.
  for (int64_t n = 1; n <= last; ++n) {
    const uint32_t number = static_cast<uint32_t>(n);
    const CPdfiumObject* object = document->GetOrParseIndirectObject(number);
    if (!object || object->GetModified() != 0) {
      list->push_back(number);
    } else if (parser && number < parser->GetXRefSize() &&
               parser->GetCrossRef().GetType(number) == PdfiumXRefType::kFree) {
      // The parsed table calls this number free although an object exists now, so the old table
      // cannot lead a reader to it. The size test before it keeps the type lookup to numbers the
      // table covers.
      list->push_back(number);
    }
  }
  return list;
}

std::shared_ptr<CStandardSecurityHandler> MakeDocumentSecurityHandler(CPdfiumDocument* document) {
  // An engine document holds the handler its opening password authenticated,
  // with the file key; a handler made afresh from the Encrypt dictionary has
  // no key and encrypts nothing.
  if (CEngineDocument* engine = CEngineDocument::FromPdfDocument(document)) {
    if (const std::shared_ptr<CStandardSecurityHandler>& opened = engine->GetSecurityHandler()) return opened;
  }
  // The factory comes from the model wiring and may be unset, in which case the result is empty,
  // as for a document without encryption.
  const auto make = GetEngineModelWiring().makeSecurityHandler;
  if (!document || !make) return nullptr;
  return make(document);
}

CPdfiumDocument* GetPlatformDocument(CPdfiumDocument* document) { return document; }

CWriterObject GetPageReference(CPdfiumDocument* document, uint32_t index) {
  // The page calls take an int, and a larger index would turn negative in the cast: 4294967295
  // would become -1.
  if (!document || index > static_cast<uint32_t>(std::numeric_limits<int>::max())) return CWriterObject();
  const CPdfiumDictionary* page = nullptr;
  if (CEngineDocument* engine = CEngineDocument::FromPdfDocument(document)) {
    std::shared_ptr<CEnginePage> enginePage = engine->GetPage(static_cast<int>(index));
    page = enginePage ? enginePage->GetPageDict() : nullptr;
  } else {
    page = document->GetPageDictionary(static_cast<int>(index));
  }
  // A reference names its target by object number, so a page dictionary without one cannot be
  // referred to.
  if (!page || page->GetObjNum() == 0) return CWriterObject();
  return CWriterObject::NewReference(page->GetObjNum(), document);
}

bool DeleteDocumentPage(CPdfiumDocument* document, uint32_t index) {
  if (!document) return false;
  // The result only says whether a document was given, so an index beyond the int range deletes
  // nothing and still answers true.
  if (index > static_cast<uint32_t>(std::numeric_limits<int>::max())) return true;
  if (CEngineDocument* engine = CEngineDocument::FromPdfDocument(document)) {
    engine->DeletePage(static_cast<int>(index));
  } else {
    document->DeletePage(static_cast<int>(index));
  }
  return true;
}
