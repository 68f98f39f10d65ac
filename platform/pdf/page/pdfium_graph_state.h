#pragma once

// CPdfiumGraphState: the shared line state of page objects (line width,
// cap, join, miter limit and dash pattern). Getters answer the PDF
// defaults when the object has no state; setters copy on write.

#include <vector>

#include "platform/pdf/page/pdfium_shared_state.h"

// Line caps and joins, with their PDF numbers.
enum class PdfiumLineCap : int { kButt = 0, kRound = 1, kSquare = 2 };
enum class PdfiumLineJoin : int { kMiter = 0, kRound = 1, kBevel = 2 };

struct CPdfiumGraphStateData {
  float lineWidth = 1.0f;
  PdfiumLineCap lineCap = PdfiumLineCap::kButt;
  PdfiumLineJoin lineJoin = PdfiumLineJoin::kMiter;
  float miterLimit = 10.0f;
  float dashPhase = 0.0f;
  std::vector<float> dashArray;

  bool operator==(const CPdfiumGraphStateData& other) const = default;
};

class CPdfiumGraphState : public CPdfiumSharedState<CPdfiumGraphStateData> {
 public:
  float GetLineWidth() const { return HasRef() ? GetObject()->lineWidth : 1.0f; }
  void SetLineWidth(float width) { GetWritable()->lineWidth = width; }
  PdfiumLineCap GetLineCap() const { return HasRef() ? GetObject()->lineCap : PdfiumLineCap::kButt; }
  void SetLineCap(PdfiumLineCap cap) { GetWritable()->lineCap = cap; }
  PdfiumLineJoin GetLineJoin() const { return HasRef() ? GetObject()->lineJoin : PdfiumLineJoin::kMiter; }
  void SetLineJoin(PdfiumLineJoin join) { GetWritable()->lineJoin = join; }
  float GetMiterLimit() const { return HasRef() ? GetObject()->miterLimit : 10.0f; }
  void SetMiterLimit(float limit) { GetWritable()->miterLimit = limit; }
  float GetDashPhase() const { return HasRef() ? GetObject()->dashPhase : 0.0f; }
  // The dash lengths; empty for a solid line.
  const std::vector<float>& GetDashArray() const;
  void SetDash(std::vector<float> lengths, float phase);
};
