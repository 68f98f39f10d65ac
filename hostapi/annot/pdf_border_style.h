#pragma once

// CPdfBorderStyle and CPdfBorderEffect: live views of a BS or BE
// dictionary of a document (not owned); a setter writes the dictionary at
// once. Without a dictionary they read the defaults and write nothing.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_border.h"
#include "pdf/annot/engine/annot_border_effect.h"
#include "pdf/annot/engine/annot_border_style.h"

class CPdfiumObjectList;

class CPdfBorderStyle final : public CPdfRefCounted<IPdfBorderStyle> {
 public:
  CPdfBorderStyle(const CAnnotBorderStyle& style, CPdfiumObjectList* objects) : style_(style), objects_(objects) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfIntegerList* GetDashArray() override;
  bool SetDashArray(IPdfIntegerList* dashes) override;
  float GetWidth() override;
  bool SetWidth(float width) override;
  int32_t GetStyle() override;
  bool SetStyle(int32_t style) override;
  IPdfBorderStyle* Clone() override;

  const CAnnotBorderStyle& Record() const { return style_; }

 private:
  ~CPdfBorderStyle() override = default;

  CAnnotBorderStyle style_;
  CPdfiumObjectList* objects_;
};

class CPdfBorderEffect final : public CPdfRefCounted<IPdfBorderEffect> {
 public:
  CPdfBorderEffect(const CAnnotBorderEffect& effect, CPdfiumObjectList* objects)
      : effect_(effect), objects_(objects) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t GetStyle() override;
  bool SetStyle(int32_t style) override;
  int32_t GetIntensity() override;
  bool SetIntensity(int32_t intensity) override;
  IPdfBorderEffect* Clone() override;

  const CAnnotBorderEffect& Record() const { return effect_; }

 private:
  ~CPdfBorderEffect() override = default;

  CAnnotBorderEffect effect_;
  CPdfiumObjectList* objects_;
};

// New objects over the records; null with 0x8007000e when they cannot be
// allocated.
IPdfBorderStyle* WrapBorderStyle(const CAnnotBorderStyle& style, CPdfiumObjectList* objects);
IPdfBorderEffect* WrapBorderEffect(const CAnnotBorderEffect& effect, CPdfiumObjectList* objects);
// The record of an object this library made; an empty record for null and
// for any other object.
CAnnotBorderStyle UnwrapBorderStyle(IPdfBorderStyle* style);
CAnnotBorderEffect UnwrapBorderEffect(IPdfBorderEffect* effect);
