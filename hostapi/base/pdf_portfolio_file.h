#pragma once

// CPdfPortfolioFile: the public portfolio file over an engine file node.

#include "hostapi/base/pdf_portfolio_node.h"
#include "pdf/portfolio/portfolio_file.h"

class CPdfPortfolioFile final : public CPdfPortfolioNodeObject<IPdfPortfolioFile> {
 public:
  explicit CPdfPortfolioFile(CPortfolioFile* file) : CPdfPortfolioNodeObject(file), file_(file) {}

  uint32_t GetKind() override { return kPdfPortfolioFile; }
  uint64_t GetSize() override;
  IPdfWideString* GetSubtype() override;
  bool ExtractTo(IPdfStream* stream) override;
  bool ReplaceData(IPdfStream* stream) override;

  CPortfolioFile* GetFile() const { return file_; }

 private:
  ~CPdfPortfolioFile() override = default;

  CPortfolioFile* file_;
};

// A new file object (the node may be null); 0x8007000e when it cannot be
// allocated.
CPdfPortfolioFile* NewPortfolioFileObject(CPortfolioFile* file);
