#pragma once

// CFontMatchList: the runs a font match found, shown to hosts as an
// IPdfList of IPdfFontMatch objects (made by the page-object layer through
// the resource-object wiring). Its cursors (CFontMatchEnumerator) and the
// objects they hand out hold a reference to the list, so the runs stay
// while any of them lives.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"
#include "fonts/font_substitution.h"

class CEngineDocument;

class CFontMatchList final : public CPdfRefCounted<IPdfList> {
 public:
  // `document` is the document whose fonts the runs name (not owned).
  CFontMatchList(CEngineDocument* document, std::vector<FontMatchRun> runs)
      : document_(document), runs_(std::move(runs)) {}

  bool IsEmpty() override { return runs_.empty(); }
  // A cursor before the first run; null with 0x8007000e when out of memory.
  IPdfListIterator* GetEnumerator() override;
  // A cursor after the last run.
  IPdfListIterator* GetReverseEnumerator() override;
  uint64_t GetCount() override { return runs_.size(); }

  const std::vector<FontMatchRun>& GetRuns() const { return runs_; }
  CEngineDocument* GetDocument() const { return document_; }

 private:
  ~CFontMatchList() override = default;

  CEngineDocument* document_;
  std::vector<FontMatchRun> runs_;
};
