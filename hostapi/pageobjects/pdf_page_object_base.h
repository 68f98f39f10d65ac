/*
 * Supplies the shared methods of a page-object class by passing calls on to one core member, which
 * is built from the document, the engine object and its list. Three further parts sit inside the
 * same object and point at that core, so a change made through one interface acts on the same
 * state as the others. Two of the parts are handed out by getters here, which count a reference on
 * the whole object.
 */
#pragma once

// CPdfPageObjectBase: the shared part of the five page-object classes: the
// main slots 5 to 17 over CPageObjectCore, and the object's three secondary
// interfaces (IPdfPageObject, IPdfClipPath, IPdfArtifactMarks) as parts
// that forward the object convention to it. `Type` is the public type code.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_buffer.h"
#include "hostapi/pageobjects/artifact_marks_part.h"
#include "hostapi/pageobjects/clip_path_part.h"
#include "hostapi/pageobjects/page_object_core.h"
#include "hostapi/pageobjects/page_object_part.h"

template <class Main, int32_t Type>
class CPdfPageObjectBase : public CPdfRefCounted<Main> {
 public:
  CPdfPageObjectBase(CEngineDocument* document, CPdfiumPageObject* object, CPdfiumPageObjects* list, bool owned)
      : core_(document, object, list, owned),
        clip_(static_cast<Main*>(this), &core_),
        pageObject_(static_cast<Main*>(this), &core_, &clip_),
        marks_(static_cast<Main*>(this), &core_) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return core_.Query(id, out); }

  int32_t GetType() override { return Type; }
  IPdfBuffer* SaveToBuffer() override { return core_.SaveToBuffer(); }
  bool IsSame(IPdfPageObjectMain* other) override { return core_.IsSame(other); }
  IPdfPageObjectMain* Clone() override { return core_.Clone(); }
  IPdfPageObject* GetPageObject() override {
    // The part is a member and dies with this object, so the caller's reference is taken on the
    // whole object, and releasing the part gives it back.
    this->AddRef();
    return &pageObject_;
  }
  bool CopyGraphicStates(IPdfUnknown* other) override { return core_.CopyGraphicStates(other); }
  IPdfArtifactMarks* GetArtifactMarks() override {
    this->AddRef();
    return &marks_;
  }
  bool SetArtifactMarks(IPdfArtifactMarks* marks) override { return core_.SetArtifactMarks(marks); }
  PdfRect GetBBox() override { return core_.GetBBox(); }
  PdfIntRect GetDeviceBox(const PdfMatrix* matrix) override { return core_.GetDeviceBox(matrix); }
  bool RecalcBBox() override { return core_.RecalcBBox(); }
  bool Transform(const PdfMatrix& matrix) override { return core_.Transform(matrix); }
  PdfMatrix GetMatrix() override { return core_.GetMatrix(); }

 protected:
  ~CPdfPageObjectBase() override = default;
  CPageObjectCore& Core() { return core_; }

 private:
  // Members are built in declaration order and destroyed in reverse: the core has to come before
  // the parts that keep its address, and clip_ before pageObject_, which points at both.
  CPageObjectCore core_;
  CClipPathPart clip_;
  CPageObjectPart pageObject_;
  CArtifactMarksPart marks_;
};
