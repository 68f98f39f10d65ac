#pragma once

// Measures: a rectilinear measure dictionary (Type Measure, Subtype RL)
// that turns page distances, areas and angles into real-world units, its
// number-format arrays and one number format. Hosts call the operations by
// position, so the slot order below is fixed. The objects over a measure's
// arrays hold a reference on the measure and find the array again on every
// call, so that they stay valid when the measure is released or its arrays
// replaced. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfNumberFormat;

// One number-format array of a measure (X, Y, D, A, T or S).
class IPdfNumberFormats : public IPdfUnknown {
 public:
  // Slot 5. The number of formats; 0 without an array.
  virtual uint32_t GetCount() = 0;
  // Slot 6. Format `index`; null with 0x80131508 outside the array.
  virtual IPdfNumberFormat* GetAt(uint64_t index) = 0;
  // Slot 7. Appends {Type NumberFormat, U unit, C factor} and returns it;
  // null with 0x80070057 for a null unit.
  virtual IPdfNumberFormat* Append(IPdfWideString* unit, float factor) = 0;
  // Slot 8. The display text of `value` through the formats ("1 ft 6 in").
  virtual IPdfWideString* Format(float value) = 0;
};

// One number-format dictionary. Every operation sets the last error to 0;
// setters answer true.
class IPdfNumberFormat : public IPdfUnknown {
 public:
  virtual IPdfWideString* GetUnit() = 0;                         // slot 5: U
  virtual bool SetUnit(IPdfWideString* unit) = 0;                // slot 6: null stores ""
  virtual float GetConversionFactor() = 0;                       // slot 7: C, 0 when absent
  virtual bool SetConversionFactor(float factor) = 0;            // slot 8
  // Slots 9, 10. F: 0 "D" decimal, 1 "F" fraction, 2 "R" round, 3 "T"
  // truncate; absent or unknown reads 0, other values write "D".
  virtual uint32_t GetFractionFormat() = 0;
  virtual bool SetFractionFormat(uint32_t format) = 0;
  virtual uint32_t GetPrecision() = 0;                           // slot 11: D, 100 when absent
  virtual bool SetPrecision(uint32_t precision) = 0;             // slot 12
  virtual bool GetNoReduce() = 0;                                // slot 13: FD, false
  virtual bool SetNoReduce(bool noReduce) = 0;                   // slot 14
  virtual uint32_t GetDenominator() = 0;                         // slot 15: D, 16 when absent
  virtual bool SetDenominator(uint32_t denominator) = 0;         // slot 16
  virtual bool GetNoReduceFraction() = 0;                        // slot 17: FD again
  virtual bool SetNoReduceFraction(bool noReduce) = 0;           // slot 18
  virtual IPdfWideString* GetThousandsSeparator() = 0;           // slot 19: RT, ","
  virtual bool SetThousandsSeparator(IPdfWideString* text) = 0;  // slot 20
  virtual IPdfWideString* GetDecimalSeparator() = 0;             // slot 21: RD, "." also when empty
  virtual bool SetDecimalSeparator(IPdfWideString* text) = 0;    // slot 22
  virtual IPdfWideString* GetPrefixSpacing() = 0;                // slot 23: PS, " "
  virtual bool SetPrefixSpacing(IPdfWideString* text) = 0;       // slot 24
  virtual IPdfWideString* GetSuffixSpacing() = 0;                // slot 25: SS, " "
  virtual bool SetSuffixSpacing(IPdfWideString* text) = 0;       // slot 26
  // Slots 27, 28. O: true for "S" or absent; writes "S" or "P".
  virtual bool GetLabelIsSuffix() = 0;
  virtual bool SetLabelIsSuffix(bool suffix) = 0;
};

// A rectilinear measure. Every operation sets the last error to 0 first.
class IPdfMeasure : public IPdfUnknown {
 public:
  // Slot 5. Always 1 (rectilinear).
  virtual uint32_t GetMeasureType() = 0;
  // Slot 6. x by C of X[0]; y by C of Y[0] (times CYX when present), or by
  // C of X[0] without Y; unchanged without X. A null point is (0, 0).
  virtual PdfPoint ToMeasuredPoint(const PdfPoint* point) = 0;
  virtual float ToMeasuredX(float x) = 0;  // slot 7: of (x, 0)
  virtual float ToMeasuredY(float y) = 0;  // slot 8: of (0, y)
  // Slots 9, 10. R as text (empty when absent); a null argument stores "".
  virtual IPdfWideString* GetScaleRatio() = 0;
  virtual bool SetScaleRatio(IPdfWideString* ratio) = 0;
  // Slots 11 to 22. The arrays X, Y, D, A, T and S. A getter answers null
  // (last error 0) when the key is absent. A setter takes a list of this
  // library (else false with 0x80070057): a new list's array moves into the
  // measure and the list then reads the measure's; another is copied.
  virtual IPdfNumberFormats* GetX() = 0;
  virtual bool SetX(IPdfNumberFormats* formats) = 0;
  virtual IPdfNumberFormats* GetY() = 0;
  virtual bool SetY(IPdfNumberFormats* formats) = 0;
  virtual IPdfNumberFormats* GetDistance() = 0;
  virtual bool SetDistance(IPdfNumberFormats* formats) = 0;
  virtual IPdfNumberFormats* GetArea() = 0;
  virtual bool SetArea(IPdfNumberFormats* formats) = 0;
  virtual IPdfNumberFormats* GetAngle() = 0;
  virtual bool SetAngle(IPdfNumberFormats* formats) = 0;
  virtual IPdfNumberFormats* GetSlope() = 0;
  virtual bool SetSlope(IPdfNumberFormats* formats) = 0;
  // Slots 23, 24. O: (O[0], O[1]); (O[0], 0) with one number; (0, 0) when
  // absent. A null point stores [0 0].
  virtual PdfPoint GetOrigin() = 0;
  virtual bool SetOrigin(const PdfPoint* origin) = 0;
  // Slots 25, 26. CYX, 0 when absent.
  virtual float GetYToXFactor() = 0;
  virtual bool SetYToXFactor(float factor) = 0;
};
