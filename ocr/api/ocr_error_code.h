#pragma once

// OcrErrorCode: the results of the form-field recogniser, shared by host
// and library. 0 is success; the names are the ones its traces spell.

#include <cstdint>

enum OcrErrorCode : int32_t {
  kOCRInvalidParams = 1,
  kOCREngineInitFailed = 2,
  kOCREngineParamError = 3,
  kOCRProcessFailed = 4,
  kVantrelUnknownError = 8,
  kOCROperaCancelled = 10,
  kSystemOutofMemory = 11,
  kFieldMetaInfoMissing = 20,
  kInvalidPageIndex = 21,
  kInvalidFieldRegion = 22,
  kOCRGetTextFailed = 23,
  kIncorrectRegionScale = 24,
};
