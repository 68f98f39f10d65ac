#pragma once

// CPdfQuadList: the list of quads of a selection, filled by the engine
// through its array (GetQuadStorage) before it reaches the host. Its
// enumerators copy quads out by value. None of its slots touches the last
// error; QueryInterface answers no id.

#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_quad_list.h"

class CPdfQuadList final : public CPdfRefCounted<IPdfQuadList> {
 public:
  CPdfQuadList() = default;

  bool IsEmpty() override { return quads_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override;

  std::vector<PdfQuad>& Quads() { return quads_; }

 private:
  ~CPdfQuadList() override = default;

  std::vector<PdfQuad> quads_;
};
