#pragma once

// CLayoutPass: the step of the page build that turns each direction
// record's text-object entries into blocks, paragraphs and lines. It
// hands every direction to the block analysis with what separates text on
// the page (table grids and their cells, framed regions, free rulings,
// large images), builds the records from the analysis' groups and orders
// each direction's blocks by the mean drawing order of their text.
//
// The two variants differ only in the analysis mode they select.

#include <cstdint>
#include <memory>
#include <vector>

#include "textedit/layout/regions/image_separators.h"

namespace textedit::analysis {
class CBlockAnalyzer;
}

namespace textedit {

class CBaseLineDirection;
class CPageRunBuilder;
class CTextEditPage;

class CLayoutPass {
 public:
  virtual ~CLayoutPass();
  CLayoutPass(const CLayoutPass&) = delete;
  CLayoutPass& operator=(const CLayoutPass&) = delete;

  // Runs the pass once. When the analysis fails, or answers for another
  // number of directions, nothing is built: the direction records keep
  // their entries and the analyser is kept.
  virtual void Run();
  // Does nothing.
  virtual void Hook() {}

  // A fresh analyser with a fresh run builder, carrying the previous
  // analyser's keep-region-blocks flag; the mode is not set.
  void SetUp();
  // Orders every direction's blocks by their content-order key.
  void SortBlocksByContentOrder();

  const std::shared_ptr<analysis::CBlockAnalyzer>& GetAnalyzer() const { return analyzer_; }

 protected:
  CLayoutPass(CTextEditPage* page, uint8_t mode);

 private:
  CTextEditPage* page_;
  std::shared_ptr<analysis::CBlockAnalyzer> analyzer_;
  std::shared_ptr<CPageRunBuilder> builder_;
};

// Made for every build mode but 2: the analysis' normal mode.
class CLayoutPassStandard : public CLayoutPass {
 public:
  explicit CLayoutPassStandard(CTextEditPage* page) : CLayoutPass(page, 0) {}
};

// Made for build mode 2: the analysis' fallback mode.
class CLayoutPassAlternate : public CLayoutPass {
 public:
  explicit CLayoutPassAlternate(CTextEditPage* page) : CLayoutPass(page, 1) {}
};

// The pass for a build mode.
std::unique_ptr<CLayoutPass> MakeLayoutPass(CTextEditPage* page);

// A quarter turn: |b| > |1000 a| and |c| > |1000 d|.
bool IsQuarterTurn(const CPdfiumMatrix& m);

}  // namespace textedit
