/*
 * Stores the layout of a header/footer style content and supplies the copy and comparison that
 * concrete classes build their Clone and IsEqual on. Plain values pass through the base class's
 * Get and Set, while the nine sources live in one array that the named accessors reach by a fixed
 * index. Objects handed out carry a reference the caller must release. Margins are replaced as a
 * whole and not edited in place, which is why clones can share them. LayoutEqual reads the other
 * object only through its public interface, so that object need not be of this class.
 */
#pragma once

// CHeaderFooterContentBase: margins, opacity, rotation, the fixed-print
// switch, nine positions (header, footer, waister; left, center, right)
// and the start number of a header/footer or Bates content. Margins are
// shared with clones; positions are copied.

#include <array>
#include <cstdint>

#include "api/public/pdf_artifact_content.h"
#include "hostapi/watermark/options/artifact_content_base.h"
#include "hostapi/watermark/options/content_margins.h"

template <class Interface>
class CHeaderFooterContentBase : public CArtifactContentBase<Interface> {
  using Base = CArtifactContentBase<Interface>;

 public:
  // Copying the PdfRef adds a reference and Detach passes it to the caller, so the content keeps
  // its own. The result is null while no margins have been set.
  IPdfMargins* GetMargins() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return PdfRef<IPdfMargins>(margins_).Detach();
  }
  // The values are copied into a margins value of the content's own.
  bool SetMargins(IPdfMargins* margins) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    if (!margins) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return false;
    }
    // A new object is built instead of changing the old one, because clones and earlier GetMargins
    // callers may still hold the old one. The values are read before the old reference is dropped,
    // so passing the content's own margins works.
    margins_ = PdfRef<IPdfMargins>(new (std::nothrow) CContentMargins(
        margins->GetUnit(), margins->GetLeft(), margins->GetRight(), margins->GetTop(), margins->GetBottom()));
    // The getters of the passed margins may have changed the last error, so success is recorded
    // again.
    SetPdfLastError(PdfErrorCode::kSuccess);
    return true;
  }
  float GetOpacity() override { return Get(opacity_); }
  bool SetOpacity(float opacity) override { return Set(&opacity_, opacity); }
  uint32_t GetRotation() override { return Get(rotation_); }
  bool SetRotation(uint32_t rotation) override { return Set(&rotation_, rotation); }
  bool GetExtraFlag() override { return Get(extraFlag_); }
  bool SetExtraFlag(bool flag) override { return Set(&extraFlag_, flag); }
  bool GetFixedPrint() override { return Get(fixedPrint_); }
  bool SetFixedPrint(bool fixedPrint) override { return Set(&fixedPrint_, fixedPrint); }
  IPdfWatermarkSource* GetHeaderLeft() override { return Position(0); }
  bool SetHeaderLeft(IPdfWatermarkSource* source) override { return SetPosition(0, source); }
  IPdfWatermarkSource* GetHeaderCenter() override { return Position(1); }
  bool SetHeaderCenter(IPdfWatermarkSource* source) override { return SetPosition(1, source); }
  IPdfWatermarkSource* GetHeaderRight() override { return Position(2); }
  bool SetHeaderRight(IPdfWatermarkSource* source) override { return SetPosition(2, source); }
  IPdfWatermarkSource* GetFooterLeft() override { return Position(3); }
  bool SetFooterLeft(IPdfWatermarkSource* source) override { return SetPosition(3, source); }
  IPdfWatermarkSource* GetFooterCenter() override { return Position(4); }
  bool SetFooterCenter(IPdfWatermarkSource* source) override { return SetPosition(4, source); }
  IPdfWatermarkSource* GetFooterRight() override { return Position(5); }
  bool SetFooterRight(IPdfWatermarkSource* source) override { return SetPosition(5, source); }
  IPdfWatermarkSource* GetWaisterLeft() override { return Position(6); }
  bool SetWaisterLeft(IPdfWatermarkSource* source) override { return SetPosition(6, source); }
  IPdfWatermarkSource* GetWaisterCenter() override { return Position(7); }
  bool SetWaisterCenter(IPdfWatermarkSource* source) override { return SetPosition(7, source); }
  IPdfWatermarkSource* GetWaisterRight() override { return Position(8); }
  bool SetWaisterRight(IPdfWatermarkSource* source) override { return SetPosition(8, source); }
  // Drops the content's reference on each source and leaves the places empty; margins, start
  // number and the other values stay.
  bool ClearPositions() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    for (auto& position : positions_) position.Reset();
    return true;
  }
  bool SetStartNumber(uint32_t number) override { return Set(&startNumber_, number); }
  uint32_t GetStartNumber() override { return Get(startNumber_); }

 protected:
  explicit CHeaderFooterContentBase(uint32_t type) : Base(type) {}
  // Releases the sources from index 8 down to 0 before the members themselves are destroyed, so
  // the margins go after them.
  ~CHeaderFooterContentBase() override {
    for (auto it = positions_.rbegin(); it != positions_.rend(); ++it) it->Reset();
  }

  // The base values and the header/footer values; positions copied.
  void CopyLayoutTo(CHeaderFooterContentBase& clone) const {
    // The base depends on the template parameter, so this-> is needed for the compiler to find
    // CopyBaseTo.
    this->CopyBaseTo(clone);
    // Only a reference is copied; a later SetMargins on either content swaps its own pointer and
    // leaves the other unchanged.
    clone.margins_ = margins_;
    clone.opacity_ = opacity_;
    clone.rotation_ = rotation_;
    clone.extraFlag_ = extraFlag_;
    clone.fixedPrint_ = fixedPrint_;
    clone.startNumber_ = startNumber_;
    for (size_t i = 0; i < positions_.size(); ++i) {
      // Each source is cloned so that changing one content's source does not alter the other's.
      // PdfRef takes over the reference Clone returns, and an empty place stays empty.
      clone.positions_[i] = PdfRef<IPdfWatermarkSource>(positions_[i] ? positions_[i]->Clone() : nullptr);
    }
  }
  // Compares from the cheapest to the costliest part: base values, margins, plain values, then the
  // nine sources, stopping at the first difference.
  bool LayoutEqual(IPdfHeaderFooterContentBase* other) const {
    if (!this->BaseEqual(other)) return false;
    // GetMargins returns a reference of its own, which this PdfRef releases on every return path.
    PdfRef<IPdfMargins> theirs(other->GetMargins());
    // This branch runs when at least one side has no margins. If only one lacks them the contents
    // differ; if both do, the comparison goes on.
    if (!margins_ || !theirs) {
      if (margins_ || theirs) return false;
    } else if (!NearlyEqual(margins_->GetBottom(), theirs->GetBottom()) ||
               !NearlyEqual(margins_->GetLeft(), theirs->GetLeft()) ||
               !NearlyEqual(margins_->GetRight(), theirs->GetRight()) ||
               !NearlyEqual(margins_->GetTop(), theirs->GetTop()) || margins_->GetUnit() != theirs->GetUnit()) {
      return false;
    }
    if (!NearlyEqual(other->GetOpacity(), opacity_) || other->GetRotation() != rotation_ ||
        other->GetExtraFlag() != extraFlag_ || other->GetFixedPrint() != fixedPrint_ ||
        other->GetStartNumber() != startNumber_) {
      return false;
    }
    // The table must follow the index order of positions_, since entry i is compared with
    // positions_[i]. For example, entry 4 is GetFooterCenter, which reads Position(4).
    IPdfWatermarkSource* (IPdfHeaderFooterContentBase::*const getters[9])() = {
        &IPdfHeaderFooterContentBase::GetHeaderLeft,    &IPdfHeaderFooterContentBase::GetHeaderCenter,
        &IPdfHeaderFooterContentBase::GetHeaderRight,   &IPdfHeaderFooterContentBase::GetFooterLeft,
        &IPdfHeaderFooterContentBase::GetFooterCenter,  &IPdfHeaderFooterContentBase::GetFooterRight,
        &IPdfHeaderFooterContentBase::GetWaisterLeft,   &IPdfHeaderFooterContentBase::GetWaisterCenter,
        &IPdfHeaderFooterContentBase::GetWaisterRight};
    for (size_t i = 0; i < positions_.size(); ++i) {
      PdfRef<IPdfWatermarkSource> position((other->*getters[i])());
      if (!SameSource(positions_[i].Get(), position.Get())) return false;
    }
    return true;
  }

  using Base::Get;
  using Base::Set;

 private:
  // Shared by the nine getters; the caller receives an added reference, or null for an empty
  // place.
  IPdfWatermarkSource* Position(size_t index) {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return PdfRef<IPdfWatermarkSource>(positions_[index]).Detach();
  }
  bool SetPosition(size_t index, IPdfWatermarkSource* source) {
    SetPdfLastError(PdfErrorCode::kSuccess);
    // Keeps the given source object itself with a reference, unlike SetMargins, which copies
    // values. Assigning drops the reference on the previous source.
    positions_[index] = PdfRef<IPdfWatermarkSource>::Share(source);
    return true;
  }

  PdfRef<IPdfMargins> margins_;
  float opacity_ = 1.0f;
  uint32_t rotation_ = 0;
  bool extraFlag_ = false;
  bool fixedPrint_ = false;
  // Indexes 0-2 are the header, 3-5 the footer and 6-8 the waister, each as left, center, right.
  // The accessors and the table in LayoutEqual both rely on this order.
  std::array<PdfRef<IPdfWatermarkSource>, 9> positions_;
  uint32_t startNumber_ = 0;
};
