#pragma once

// CPortfolioFile: a file of a portfolio, over its file specification and
// the key under which the EmbeddedFiles name tree holds it. Its data is the
// embedded file stream under EF's F.

#include <string>

#include "pdf/portfolio/portfolio_node.h"
#include "platform/pdf/io/pdfium_file_read.h"

class CPdfiumStream;
class IPdfiumFileWrite;

class CPortfolioFile final : public CPortfolioNode {
 public:
  CPortfolioFile(CPortfolio* portfolio, CPdfiumDictionary* fileSpec, CPdfiumWideString key, CPortfolioFolder* parent)
      : CPortfolioNode(portfolio, fileSpec, parent), key_(std::move(key)) {}

  int32_t GetKind() const override { return kPortfolioNodeFile; }
  // UF when the key exists, else F; if empty, Mac; if still empty, the key
  // after its first ">" (the whole key without one).
  CPdfiumWideString GetName() const override;
  // The embedded file's Params CreationDate and ModDate.
  CPdfiumByteString GetCreationDate() const override;
  CPdfiumByteString GetModDate() const override;
  CPdfiumWideString GetFieldText(int32_t order) const override;
  CPortfolioNode* GetFirstChild() const override { return nullptr; }

  const CPdfiumWideString& GetKey() const { return key_; }
  // Params Size and the stream's Length; 0 when missing.
  int32_t GetSize() const;
  int32_t GetCompressedSize() const;
  // The embedded file's Subtype (its MIME type), decoded.
  CPdfiumWideString GetSubtype() const;
  // The embedded file stream; null when EF or its F is missing.
  CPdfiumStream* GetEmbeddedStream() const;

  // Writes the decoded data to `writer` as one block and flushes. False,
  // the writer left to the caller, without a writer or stream; otherwise
  // the writer is released, and the result is false when the data cannot
  // be decoded or the writer fails.
  bool ReadData(IPdfiumFileWrite* writer) const;
  // Gives the stream `reader`'s data, read when the document is written
  // and stored unfiltered; Params Size and ModDate follow. False without a
  // reader or stream.
  bool ReplaceData(PdfiumFileReadPtr reader);
  // ReplaceData with a reader over the file at `path`; false when it
  // cannot be opened.
  bool ReplaceDataFromFile(const std::string& path);

 private:
  CPdfiumWideString key_;
};
