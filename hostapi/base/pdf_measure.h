#pragma once

// CPdfMeasure: the public rectilinear measure over a measure dictionary
// handle, which it destroys when it made it (a new measure attached to
// nothing). The number-format lists it hands out hold a reference on it.

#include <string_view>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_measure.h"
#include "pdf/annot/engine/typed_dict_handle.h"
#include "hostapi/base/private_ids.h"

class CPdfMeasure final : public CPdfRefCounted<IPdfMeasure> {
 public:
  explicit CPdfMeasure(CTypedDictHandle measure) : measure_(std::move(measure)) {}

  // kPdfMeasureId writes the address of the measure handle.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  uint32_t GetMeasureType() override;
  PdfPoint ToMeasuredPoint(const PdfPoint* point) override;
  float ToMeasuredX(float x) override;
  float ToMeasuredY(float y) override;
  IPdfWideString* GetScaleRatio() override;
  bool SetScaleRatio(IPdfWideString* ratio) override;
  IPdfNumberFormats* GetX() override { return GetFormats("X"); }
  bool SetX(IPdfNumberFormats* formats) override { return SetFormats("X", formats); }
  IPdfNumberFormats* GetY() override { return GetFormats("Y"); }
  bool SetY(IPdfNumberFormats* formats) override { return SetFormats("Y", formats); }
  IPdfNumberFormats* GetDistance() override { return GetFormats("D"); }
  bool SetDistance(IPdfNumberFormats* formats) override { return SetFormats("D", formats); }
  IPdfNumberFormats* GetArea() override { return GetFormats("A"); }
  bool SetArea(IPdfNumberFormats* formats) override { return SetFormats("A", formats); }
  IPdfNumberFormats* GetAngle() override { return GetFormats("T"); }
  bool SetAngle(IPdfNumberFormats* formats) override { return SetFormats("T", formats); }
  IPdfNumberFormats* GetSlope() override { return GetFormats("S"); }
  bool SetSlope(IPdfNumberFormats* formats) override { return SetFormats("S", formats); }
  PdfPoint GetOrigin() override;
  bool SetOrigin(const PdfPoint* origin) override;
  float GetYToXFactor() override;
  bool SetYToXFactor(float factor) override;

  // The array stored under `key` (X, Y, D, A, T or S), borrowed; empty when
  // absent.
  CTypedDictHandle ArrayFor(std::string_view key) const;

 private:
  ~CPdfMeasure() override = default;

  IPdfNumberFormats* GetFormats(std::string_view key);
  bool SetFormats(std::string_view key, IPdfNumberFormats* formats);

  CTypedDictHandle measure_;
};

// A measure object taking `measure` over: null with no error for an empty
// handle, null with 0x80131515 for a Subtype other than RL, 0x8007000e when
// memory runs out.
IPdfMeasure* NewMeasure(CTypedDictHandle measure);
// The handle inside a measure of this library; null for anything else.
CTypedDictHandle* GetMeasureImpl(IPdfUnknown* object);
