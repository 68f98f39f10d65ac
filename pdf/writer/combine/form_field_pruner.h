#pragma once

// CFormFieldPruner: the source filter that drops, from the combiner's
// copies of a source's field tree, every widget that lies on a page left
// out (or names no page) and every field or group left without kids, and
// clears signatures (F 4, no V, no AP; SigFlags 1 when a signature field
// stays, removed otherwise). A check box or radio button group that loses
// a widget also loses that widget's Opt entry, and the widgets that stay
// take the on states 0, 1, 2, ... Each node is removed from the array that
// holds it. The walk visits a node once and stops at a fixed depth. The
// form's XFA entry is dropped: the combined form is an AcroForm.

#include <cstdint>
#include <set>
#include <unordered_set>
#include <vector>

#include "pdf/writer/writer_object.h"

class CPdfiumDocument;
class CSourceCopies;

class CFormFieldPruner {
 public:
  explicit CFormFieldPruner(const std::set<int32_t>& excluded) : excluded_(excluded) {}
  void Run(CPdfiumDocument* document, CSourceCopies& copies);
  bool FoundSignature() const { return signatureFound_; }

 private:
  void PruneTree(const CWriterObject& holder, int depth);
  // The node at `index` of `holder` (a field, or a widget of `field`).
  void PruneField(const CWriterObject& holder, uint32_t index, const CWriterObject& field, int depth);
  void RemoveWidget(const CWriterObject& holder, uint32_t index, const CWriterObject& field,
                    const CWriterObject& widget, uint32_t number);
  void RenumberOnStates(const CWriterObject& kids);
  // The editable node behind an element; empty when it is no dictionary or
  // was visited before.
  CWriterObject EnterNode(const CWriterObject& element);

  const std::set<int32_t>& excluded_;
  CSourceCopies* copies_ = nullptr;
  std::unordered_set<uint32_t> visited_;
  std::vector<uint32_t> removed_;
  bool signatureFound_ = false;
};
