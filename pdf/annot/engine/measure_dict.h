#pragma once

// Rectilinear measure dictionaries (Type Measure, Subtype RL): the scale
// ratio R, the number-format arrays X, Y, D, A, T and S, the origin O and
// the factor CYX, and the conversion of a point into real-world units.

#include "pdf/annot/engine/typed_dict_handle.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_wide_string.h"

// Kind 1: an owned measure dictionary {Type Measure, Subtype RL}; any
// other kind gives an empty handle.
CTypedDictHandle NewMeasureDict(int kind);
// An owned measure dictionary with R, X, D and A stored in that order.
CTypedDictHandle NewRLMeasure(const CPdfiumWideString& ratio, CTypedDictHandle x, CTypedDictHandle d,
                              CTypedDictHandle a);
// True when Subtype is absent or RL.
bool IsRectilinearMeasure(const CTypedDictHandle& measure);

CPdfiumWideString GetMeasureRatioText(const CTypedDictHandle& measure);
void SetMeasureRatioText(CTypedDictHandle& measure, const CPdfiumWideString& ratio);
// The number-format arrays: a borrowed handle, empty when absent.
CTypedDictHandle GetMeasureX(const CTypedDictHandle& measure);
void SetMeasureX(CTypedDictHandle& measure, CTypedDictHandle formats);
CTypedDictHandle GetMeasureY(const CTypedDictHandle& measure);
void SetMeasureY(CTypedDictHandle& measure, CTypedDictHandle formats);
CTypedDictHandle GetMeasureD(const CTypedDictHandle& measure);
void SetMeasureD(CTypedDictHandle& measure, CTypedDictHandle formats);
CTypedDictHandle GetMeasureA(const CTypedDictHandle& measure);
void SetMeasureA(CTypedDictHandle& measure, CTypedDictHandle formats);
CTypedDictHandle GetMeasureT(const CTypedDictHandle& measure);
void SetMeasureT(CTypedDictHandle& measure, CTypedDictHandle formats);
CTypedDictHandle GetMeasureS(const CTypedDictHandle& measure);
void SetMeasureS(CTypedDictHandle& measure, CTypedDictHandle formats);
// O: (0, 0) when absent or empty; (O[0], 0) with one element.
CPdfiumPoint GetMeasureOrigin(const CTypedDictHandle& measure);
void SetMeasureOrigin(CTypedDictHandle& measure, const CPdfiumPoint& origin);
// CYX; 0 when absent.
float GetMeasureCYX(const CTypedDictHandle& measure);
void SetMeasureCYX(CTypedDictHandle& measure, float factor);

// x by C of X[0]; y by C of Y[0] (times CYX when present), or of X[0]
// without Y. Unchanged without X.
CPdfiumPoint ConvertMeasurePoint(const CTypedDictHandle& measure, const CPdfiumPoint& point);
