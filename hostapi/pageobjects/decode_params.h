#pragma once

// The decode parameters of one filter of an image stream's chain, read
// from a DecodeParms value and written back as a new dictionary.
// CDecodeParams is the record of the filters without parameters; the
// Flate (and LZW) and CCITT records hold their keys with their defaults.

#include <memory>

class CPdfiumObject;

class CDecodeParams {
 public:
  virtual ~CDecodeParams() = default;
  // Reads the record from a DecodeParms value; false (fields unchanged)
  // when it holds no parameters of this record.
  virtual bool Read(const CPdfiumObject* value);
  // The record as a new PDF object; null for the filters without
  // parameters.
  virtual std::unique_ptr<CPdfiumObject> Write() const;
};

class CFlateDecodeParams final : public CDecodeParams {
 public:
  bool Read(const CPdfiumObject* value) override;
  std::unique_ptr<CPdfiumObject> Write() const override;

  int predictor = 1;
  int colors = 1;
  int bitsPerComponent = 8;
  int columns = 1;
  int earlyChange = 1;
};

class CCcittDecodeParams final : public CDecodeParams {
 public:
  bool Read(const CPdfiumObject* value) override;
  std::unique_ptr<CPdfiumObject> Write() const override;

  int k = 0;
  bool endOfLine = false;
  bool encodedByteAlign = false;
  int columns = 1728;
  int rows = 0;
  bool endOfBlock = true;
  bool blackIs1 = false;
  int damagedRowsBeforeError = 0;
};
