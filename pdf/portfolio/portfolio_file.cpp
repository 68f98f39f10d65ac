/*
 * Reads a file node's name, dates, sizes and type from its file specification and the embedded
 * stream behind it, and copies the stream's bytes out or replaces them. The getters reach the
 * stream through GetEmbeddedStream, and the dates and Size go on through ParamsOf, so a missing
 * link in that path gives an empty text or 0. The values are read from the dictionaries on each
 * call and not cached, so a ReplaceData shows in the next call of a getter.
 */
#include "pdf/portfolio/portfolio_file.h"

#include <algorithm>
#include <vector>

#include "pdf/portfolio/portfolio.h"
#include "pdf/portfolio/portfolio_schema.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/io/pdfium_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Saturates, since the number stored is 32 bits wide: a size of 3221225472 becomes 2147483647,
// where a plain cast would turn it negative.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

CPdfiumWideString CPortfolioFile::GetName() const {
  const CPdfiumDictionary* dict = GetDict();
  if (!dict) return CPdfiumWideString();
  CPdfiumWideString name = dict->KeyExist("UF") ? dict->GetUnicodeTextFor("UF") : dict->GetUnicodeTextFor("F");
  if (name.IsEmpty()) name = dict->GetUnicodeTextFor("Mac");
  if (!name.IsEmpty()) return name;
  const std::wstring_view key = key_.AsView();
  const size_t close = key.find(L'>');
  // The name follows the folder prefix: "<3>a.pdf" has its ">" at index 2 and gives "a.pdf".
  return close == std::wstring_view::npos ? key_ : CPdfiumWideString(key.substr(close + 1));
}

CPdfiumStream* CPortfolioFile::GetEmbeddedStream() const {
  const CPdfiumDictionary* dict = GetDict();
  const CPdfiumDictionary* files = dict ? dict->GetDictFor("EF") : nullptr;
  return files ? files->GetStreamFor("F") : nullptr;
}

namespace {

const CPdfiumDictionary* ParamsOf(const CPdfiumStream* stream) {
  return stream ? stream->GetDict()->GetDictFor("Params") : nullptr;
}

}  // namespace

CPdfiumByteString CPortfolioFile::GetCreationDate() const {
  const CPdfiumDictionary* params = ParamsOf(GetEmbeddedStream());
  return params ? params->GetStringFor("CreationDate") : CPdfiumByteString();
}

CPdfiumByteString CPortfolioFile::GetModDate() const {
  const CPdfiumDictionary* params = ParamsOf(GetEmbeddedStream());
  return params ? params->GetStringFor("ModDate") : CPdfiumByteString();
}

int32_t CPortfolioFile::GetSize() const {
  const CPdfiumDictionary* params = ParamsOf(GetEmbeddedStream());
  return params ? params->GetIntegerFor("Size") : 0;
}

int32_t CPortfolioFile::GetCompressedSize() const {
  const CPdfiumStream* stream = GetEmbeddedStream();
  return stream ? stream->GetDict()->GetIntegerFor("Length") : 0;
}

CPdfiumWideString CPortfolioFile::GetSubtype() const {
  // Subtype is a name holding the MIME type; a text string is taken too,
  // as some producers write one.
  const CPdfiumStream* stream = GetEmbeddedStream();
  if (!stream) return CPdfiumWideString();
  const CPdfiumByteString name = stream->GetDict()->GetNameFor("Subtype");
  // A name is taken as UTF-8 bytes; only an empty one leads to the text string below.
  if (!name.IsEmpty()) return CPdfiumWideString::FromUTF8(name.AsView());
  return stream->GetDict()->GetUnicodeTextFor("Subtype");
}

// The two size columns are computed from the stream, the others are left to the base class. The
// plain decimal text matters because CompareNodes parses it back into a number when the column's
// type is numeric.
CPdfiumWideString CPortfolioFile::GetFieldText(int32_t order) const {
  const CPortfolioSchema* schema = GetPortfolio() ? GetPortfolio()->GetSchema() : nullptr;
  const int32_t subtype = schema ? schema->GetFieldSubtype(order) : 0;
  if (subtype == kPortfolioFieldSize) return CPdfiumWideString::Format(L"%d", GetSize());
  if (subtype == kPortfolioFieldCompressedSize) return CPdfiumWideString::Format(L"%d", GetCompressedSize());
  return CPortfolioNode::GetFieldText(order);
}

bool CPortfolioFile::ReadData(IPdfiumFileWrite* writer) const {
  const CPdfiumStream* stream = GetEmbeddedStream();
  if (!writer || !stream) return false;
  std::vector<uint8_t> data;
  bool written = stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data);
  // Empty data counts as success without any WriteBlock or Flush.
  if (written && !data.empty()) written = writer->WriteBlock(data.data(), data.size()) && writer->Flush();
  writer->Release();
  return written;
}

bool CPortfolioFile::ReplaceData(PdfiumFileReadPtr reader) {
  CPdfiumStream* stream = GetEmbeddedStream();
  if (!reader || !stream) return false;
  // The size is taken now because the reader is moved into the stream below.
  const int64_t size = reader->GetSize();
  auto dict = std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(stream->GetDict()->Clone().release()));
  // The new data is stored as it is, so the old Filter and its parameters must go, or a consumer
  // would try to decode plain bytes.
  dict->RemoveFor("Filter");
  dict->RemoveFor("DecodeParms");
  stream->SetDict(std::move(dict));
  stream->SetDataFromReader(std::move(reader));
  // Params is looked up in the dictionary just installed, as SetDict replaced the earlier one. A
  // stream without Params gets none.
  if (CPdfiumDictionary* params = stream->GetDict()->GetDictFor("Params")) {
    params->SetNewFor<CPdfiumNumber>("Size", ClampToInt32(size));
    params->SetNewFor<CPdfiumString>("ModDate", FormatCurrentPdfDate());
  }
  return true;
}

bool CPortfolioFile::ReplaceDataFromFile(const std::string& path) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  return reader && ReplaceData(std::move(reader));
}
