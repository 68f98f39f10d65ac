/*
 * Holds the placement values and the source for the concrete content classes, which add their own
 * fields and implement cloning and comparison on top. Setters store values as given, and the
 * getters and setters written out here first reset the last error. A derived clone method creates
 * an empty object and passes it to CopyPlacementTo; a derived comparison checks the content type
 * and then calls PlacementEqual. Both helpers deal with the base class values before the
 * placement.
 */
#pragma once

// CWatermarkContentBase: the placement of a watermark or background
// (opacity, scale, rotation, alignment), where it shows, and its source.
// Clones own a copy of the source.

#include <cstdint>

#include "api/public/pdf_artifact_content.h"
#include "hostapi/watermark/options/artifact_content_base.h"
#include "hostapi/watermark/options/keep_last_error.h"

// Interface is the public interface of the concrete content, for example IPdfWatermarkSettings for
// CWatermarkSettings. It has to declare the accessors below as virtual, because each is marked
// override.
template <class Interface>
class CWatermarkContentBase : public CArtifactContentBase<Interface> {
  using Base = CArtifactContentBase<Interface>;

 public:
  // Get and Set are members of a base that depends on Interface, so these unqualified calls
  // compile only because of the using declarations further down.
  float GetOpacity() override { return Get(opacity_); }
  bool SetOpacity(float opacity) override { return Set(&opacity_, opacity); }
  float GetScale() override { return Get(scale_); }
  bool SetScale(float scale) override { return Set(&scale_, scale); }
  uint32_t GetRotation() override { return Get(rotation_); }
  bool SetRotation(uint32_t rotation) override { return Set(&rotation_, rotation); }
  bool GetAlignment(uint32_t* unit, uint32_t* vertical, uint32_t* horizontal, float* verticalOffset,
                    float* horizontalOffset) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    // All five pointers are checked before the first write, so a refused call leaves the caller's
    // variables untouched.
    if (!unit || !vertical || !horizontal || !verticalOffset || !horizontalOffset) {
      SetPdfLastError(PdfErrorCode::kNullOutPointer);
      return false;
    }
    *unit = unit_;
    *vertical = vertical_;
    *horizontal = horizontal_;
    *verticalOffset = verticalOffset_;
    *horizontalOffset = horizontalOffset_;
    return true;
  }
  bool SetAlignment(uint32_t unit, uint32_t vertical, uint32_t horizontal, float verticalOffset,
                    float horizontalOffset) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    // The values are stored without a range check, so code that reads them has to cope with any
    // number.
    unit_ = unit;
    vertical_ = vertical;
    horizontal_ = horizontal;
    verticalOffset_ = verticalOffset;
    horizontalOffset_ = horizontalOffset;
    return true;
  }
  bool GetOnScreen() override { return Get(onScreen_); }
  bool SetOnScreen(bool onScreen) override { return Set(&onScreen_, onScreen); }
  bool GetOnPrint() override { return Get(onPrint_); }
  bool SetOnPrint(bool onPrint) override { return Set(&onPrint_, onPrint); }
  bool SetSource(IPdfWatermarkSource* source) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    source_ = PdfRef<IPdfWatermarkSource>::Share(source);
    return true;
  }
  IPdfWatermarkSource* GetSource() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    // The temporary PdfRef takes a reference of its own and Detach passes it to the caller, who
    // must release it. The member keeps its reference.
    return PdfRef<IPdfWatermarkSource>(source_).Detach();
  }

 protected:
  explicit CWatermarkContentBase(uint32_t type) : Base(type) {}
  ~CWatermarkContentBase() override = default;

  // The base values, the placement and a copy of the source (none when
  // the source cannot be copied).
  void CopyPlacementTo(CWatermarkContentBase& clone) const {
    // The this-> is needed because CopyBaseTo lives in a dependent base and would not be found by
    // its bare name.
    this->CopyBaseTo(clone);
    clone.opacity_ = opacity_;
    clone.scale_ = scale_;
    clone.rotation_ = rotation_;
    clone.unit_ = unit_;
    clone.vertical_ = vertical_;
    clone.horizontal_ = horizontal_;
    clone.verticalOffset_ = verticalOffset_;
    clone.horizontalOffset_ = horizontalOffset_;
    clone.onScreen_ = onScreen_;
    clone.onPrint_ = onPrint_;
    // Cloning the source can change the last error, so a caller that reports success has to set it
    // again afterwards.
    clone.source_ = PdfRef<IPdfWatermarkSource>(source_ ? source_->Clone() : nullptr);
  }
  // The base values, the placement and the sources compared.
  bool PlacementEqual(IPdfWatermarkContentBase* other) const {
    if (!this->BaseEqual(other)) return false;
    uint32_t unit = 0;
    uint32_t vertical = 0;
    uint32_t horizontal = 0;
    float verticalOffset = 0;
    float horizontalOffset = 0;
    other->GetAlignment(&unit, &vertical, &horizontal, &verticalOffset, &horizontalOffset);
    // Floats are compared with a tolerance, while integers and switches must match exactly. The
    // source comes last, after the plain values.
    if (!NearlyEqual(other->GetOpacity(), opacity_) || !NearlyEqual(other->GetScale(), scale_) ||
        other->GetRotation() != rotation_ || unit != unit_ || vertical != vertical_ || horizontal != horizontal_ ||
        !NearlyEqual(verticalOffset, verticalOffset_) || !NearlyEqual(horizontalOffset, horizontalOffset_) ||
        other->GetOnScreen() != onScreen_ || other->GetOnPrint() != onPrint_) {
      return false;
    }
    // GetSource hands over a reference, which theirs releases on return. SameSource works on
    // borrowed pointers.
    PdfRef<IPdfWatermarkSource> theirs(other->GetSource());
    return SameSource(source_.Get(), theirs.Get());
  }

  using Base::Get;
  using Base::Set;

 private:
  float opacity_ = 1.0f;
  float scale_ = 1.0f;
  uint32_t rotation_ = 0;
  uint32_t unit_ = 6;
  uint32_t vertical_ = 1;
  uint32_t horizontal_ = 1;
  float verticalOffset_ = 0.0f;
  float horizontalOffset_ = 0.0f;
  bool onScreen_ = true;
  bool onPrint_ = true;
  PdfRef<IPdfWatermarkSource> source_;
};
