/*
 * Plays the host's side of the library's interfaces for the tests: lists, strings, a path and a
 * bitmap that a test fills with plain values and passes in. The objects are reference counted, so
 * tests hold them in a PdfRef. Several can be told to misreport themselves, such as a list without
 * cursors or a bitmap with a false pitch, to show how the library copes.
 */
#pragma once

// Host objects and library handles for the option-object tests.

#include <cstdint>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_watermark_creator.h"

namespace options_test {

// The library's factory and a watermark creator from its slot 11.
class Creator {
 public:
  Creator();
  ~Creator();
  IPdfWatermarkCreator* operator->() const { return creator_.Get(); }

 private:
  // Must stay declared before creator_, because members are initialised in this order and the
  // creator is made from the factory.
  IPdfFactory* factory_;
  PdfRef<IPdfWatermarkCreator> creator_;
};

// A host list of 64-bit items (objects get a reference when handed out);
// with `cursors` false it hands out no cursor.
class HostList final : public CPdfRefCounted<IPdfList> {
 public:
  explicit HostList(std::vector<uint64_t> items, bool objects = false, bool cursors = true)
      : items_(std::move(items)), objects_(objects), cursors_(cursors) {}
  bool IsEmpty() override { return items_.empty(); }
  IPdfListIterator* GetEnumerator() override;
  // Host lists can only be walked forward.
  IPdfListIterator* GetReverseEnumerator() override { return nullptr; }
  uint64_t GetCount() override { return items_.size(); }

  // Open to the cursor, which reads the items and the object switch directly.
  std::vector<uint64_t> items_;
  bool objects_;
  bool cursors_;
};

// Negative values are kept as their 64-bit pattern, so -1 is stored as 0xFFFFFFFFFFFFFFFF and a
// reader must convert back to signed.
PdfRef<HostList> Integers(std::vector<int64_t> values);
PdfRef<HostList> Objects(const std::vector<IPdfUnknown*>& objects);

class HostWide final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit HostWide(std::wstring text) : text_(std::move(text)) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  // Counts wchar_t units without the closing zero.
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

// `text` as a host's wide string.
inline PdfRef<IPdfWideString> Wide(const std::wstring& text) { return PdfRef<IPdfWideString>(new HostWide(text)); }

// Keeps the pointer, not a copy, so the characters must outlive the object. The length is reported
// as given, which lets a test pass bytes with zeros inside.
class HostBytes final : public CPdfRefCounted<IPdfByteString> {
 public:
  HostBytes(const char* text, uint32_t length) : text_(text), length_(length) {}
  const char* GetString() override { return text_; }
  uint32_t GetLength() override { return length_; }

 private:
  const char* text_;
  uint32_t length_;
};

// A host path over points.
class HostPath final : public CPdfRefCounted<IPdfPath> {
 public:
  explicit HostPath(std::vector<PdfPoint> points) : points_(std::move(points)) {}
  int32_t GetPointCount() override { return static_cast<int32_t>(points_.size()); }
  // The index is not checked and must lie between 0 and the point count less one.
  PdfPoint GetPoint(int64_t index) override { return points_[static_cast<size_t>(index)]; }
  int32_t GetPointFlag(int64_t) override { return 2; }
  IPdfPath* Clone() override { return new HostPath(points_); }
  PdfRect GetBoundingBox(IPdfGraphState*) override { return {}; }
  // Reports success but leaves the points as they are.
  bool Transform(const PdfMatrix&) override { return true; }

 private:
  std::vector<PdfPoint> points_;
};

// A host bitmap in 4-byte pixels over its own rows; `pitch` may lie.
class HostBitmap final : public CPdfRefCounted<IPdfBitmapObject> {
 public:
  // Storage follows the pitch, not the width: width 10, height 2 and pitch 4 give 8 bytes, though
  // a true row would need 40. A height of zero or below gives no bytes, while GetHeight still
  // reports it. Widening the height to size_t first keeps the product from wrapping at 32 bits.
  HostBitmap(int32_t width, int32_t height, uint32_t pitch, uint8_t fill)
      : width_(width), height_(height), pitch_(pitch),
        pixels_(static_cast<size_t>(height > 0 ? height : 0) * pitch, fill) {}
  bool Clear(uint32_t) override { return false; }
  bool ConvertFormat(uint32_t) override { return false; }
  uint32_t GetFormat() override { return kPdfBitmapRgb32; }
  int32_t GetWidth() override { return width_; }
  int32_t GetHeight() override { return height_; }
  uint32_t GetPitch() override { return pitch_; }
  uint8_t* GetBuffer() override { return pixels_.data(); }
  IPdfBitmapObject* GetAlphaMask() override { return nullptr; }

  // Lets a test write single pixels after the uniform fill.
  std::vector<uint8_t>& Pixels() { return pixels_; }

 private:
  int32_t width_;
  int32_t height_;
  uint32_t pitch_;
  std::vector<uint8_t> pixels_;
};

}  // namespace options_test
