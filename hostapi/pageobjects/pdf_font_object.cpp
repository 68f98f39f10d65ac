/*
 * Lets callers query one engine font, turn Unicode text into its character codes and back, and
 * measure text set in it. Code text that arrives as a raw pointer is first made into a bounded
 * span by Codes, and the engine font then steps through it. Failures are reported through the
 * last-error value beside the null, zero or false result, so a caller can tell a bad argument from
 * a value that is simply absent. The weak document handle is consulted in two places: the
 * destructor, before a cache reference is given back, and GetDisplayStyle, which needs the open
 * document.
 */
#include "hostapi/pageobjects/pdf_font_object.h"

#include <cstring>
#include <new>
#include <span>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "fonts/pdf_font.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/pdf_font_file.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/page_object_ref.h"
#include "pdf/model/text_object_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// The bytes of a text argument: `length` of them, or up to the NUL for
// 0xFFFFFFFF (and any negative length).
std::span<const uint8_t> Codes(const char* codes, int64_t length) {
  if (!codes) return {};
  // The 64-bit parameter lets both callers' types through unchanged: -1 from an int32_t stays
  // negative, and 0xFFFFFFFF from a uint32_t stays 4294967295, so both lead to strlen. A length of
  // 5 gives exactly five bytes, zeros among them included.
  const size_t size = length < 0 || length >= 0xFFFFFFFFll ? std::strlen(codes) : static_cast<size_t>(length);
  return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(codes), size);
}

IPdfByteString* Bytes(const CPdfiumByteString& text) { return NewByteStringFromCString(text.AsView()); }

// The descriptor of a simple font, or of a Type0 font's descendant.
const CPdfiumDictionary* Descriptor(const CPdfiumFont* font) {
  const CPdfiumDictionary* dict = font->GetFontDict();
  if (!dict) return nullptr;
  // A Type0 font has no descriptor of its own in its dictionary, so the search goes on to the
  // first entry of DescendantFonts. A missing link on the way gives null.
  if (const CPdfiumDictionary* own = dict->GetDictFor("FontDescriptor")) return own;
  const CPdfiumArray* descendants = dict->GetArrayFor("DescendantFonts");
  const CPdfiumDictionary* cid = descendants ? descendants->GetDictAt(0) : nullptr;
  return cid ? cid->GetDictFor("FontDescriptor") : nullptr;
}

}  // namespace

IPdfFontObject* CreateFontObject(CEngineDocument* document, CPdfiumFont* font, bool ownsCacheReference) {
  if (!font) return nullptr;
  // A null document leaves an empty handle, which counts as expired: such an object gives back no
  // cache reference, and its GetDisplayStyle fails.
  std::weak_ptr<CEngineDocument> weak = document ? document->GetWeakHandle() : std::weak_ptr<CEngineDocument>();
  auto* made = new (std::nothrow) CPdfFontObject(std::move(weak), font, ownsCacheReference);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfFontObject::~CPdfFontObject() {
  // The expiry test stands before the release because font_ is a bare pointer into the document's
  // cache and may not be used once the document has gone.
  if (ownsCacheReference_ && !document_.expired()) ReleaseFont(font_);
}

bool CPdfFontObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfFontObjectId)) return false;
  // Hands out the bare engine font and takes no reference for it, so the pointer is good only as
  // long as the font itself is.
  if (out) *out = font_;
  return true;
}

int32_t CPdfFontObject::AppendChar(uint8_t* buffer, uint32_t code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumByteString bytes;
  font_->AppendChar(&bytes, code);
  // The buffer must have room for all the bytes the code encodes to, since no size is passed in.
  // No terminator is written; the returned count is the only mark of the end.
  std::memcpy(buffer, bytes.c_str(), bytes.GetLength());
  return static_cast<int32_t>(bytes.GetLength());
}

IPdfByteString* CPdfFontObject::AppendCharToString(IPdfByteString* text, uint32_t code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::string joined;
  // The text passed in is left as it is and the result is a new string. A null text counts as
  // empty, so the result is then just the bytes of the code.
  if (text && text->GetString()) joined.assign(text->GetString(), text->GetLength());
  CPdfiumByteString bytes;
  font_->AppendChar(&bytes, code);
  joined.append(bytes.AsView());
  return NewByteStringFromCString(joined);
}

uint32_t CPdfFontObject::CharCodeFromUnicode(uint32_t unicode) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return font_->CharCodeFromUnicode(static_cast<wchar_t>(unicode));
}

int32_t CPdfFontObject::CountChars(const char* codes, int32_t length) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!codes) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return 0;
  }
  return static_cast<int32_t>(font_->CountChar(Codes(codes, length)));
}

IPdfWideString* CPdfFontObject::DecodeString(const char* codes, uint32_t length) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!codes) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  const std::span<const uint8_t> text = Codes(codes, length);
  std::wstring decoded;
  size_t offset = 0;
  while (offset < text.size()) {
    const size_t before = offset;
    const uint32_t code = font_->GetNextChar(text, &offset);
    // The font moves offset past the bytes of the code it read: with two-byte codes, four bytes
    // take offset from 0 to 2 to 4 and give two lookups. If it does not move, the loop must stop
    // or it would never end.
    if (offset <= before) break;
    decoded.append(font_->UnicodeFromCharCode(code).AsView());
  }
  return NewWideStringFromCString(decoded);
}

IPdfByteString* CPdfFontObject::EncodeString(const wchar_t* text, uint32_t length) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The length counts wchar_t units, not bytes, and 0xFFFFFFFF means the text ends at its NUL. The
  // units are mapped to codes one by one.
  const size_t size = length == 0xFFFFFFFFu ? std::wcslen(text) : length;
  CPdfiumByteString bytes;
  for (size_t i = 0; i < size; ++i) font_->AppendChar(&bytes, font_->CharCodeFromUnicode(text[i]));
  return Bytes(bytes);
}

IPdfByteString* CPdfFontObject::GetBaseFont() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return Bytes(font_->GetBaseFontName());
}

int32_t CPdfFontObject::GetCharSize(uint32_t code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return font_->GetCharSize(code);
}

IPdfFontFile* CPdfFontObject::GetFontFile() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!font_->GetFontFile()) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return NewFontFileView(font_->GetFontFile(), font_->IsEmbedded());
}

uint32_t CPdfFontObject::GetFontType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<uint32_t>(font_->GetFontType());
}

IPdfByteString* CPdfFontObject::GetFontTypeName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  static const char* const kNames[] = {"Type1", "TrueType", "Type3", "Type0"};
  const uint32_t type = static_cast<uint32_t>(font_->GetFontType());
  // Types count from 1 and the table from 0, so type 2 reads kNames[1], "TrueType". A type outside
  // 1 to 4 gives null while the last error still says success.
  if (type < 1 || type > 4) return nullptr;
  return NewByteStringFromCString(kNames[type - 1]);
}

uint32_t CPdfFontObject::GetNextChar(const char* codes, int32_t* offset) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!codes || !offset || *offset < 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return 0;
  }
  // No length is passed, so the text runs to its first NUL.
  const std::span<const uint8_t> text = Codes(codes, -1);
  size_t at = static_cast<size_t>(*offset);
  // At the end of the text the result is 0 with success and the offset stays put, so a caller sees
  // the end by an offset that did not move. Otherwise the offset, counted in bytes, is stepped
  // past the code just read.
  if (at >= text.size()) return 0;
  const uint32_t code = font_->GetNextChar(text, &at);
  *offset = static_cast<int32_t>(at);
  return code;
}

IPdfWideString* CPdfFontObject::UnicodeFromCharCode(uint32_t code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(font_->UnicodeFromCharCode(code).AsView());
}

IPdfWideString* CPdfFontObject::GetDisplayStyle(bool* bold, bool* italic) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The style comes from a CPdfFont made over the same engine font for this call, which needs the
  // document to be open. On failure bold and italic are left unwritten; either may be null when
  // the caller does not want it.
  std::shared_ptr<CPdfFont> font = document_.expired() ? nullptr : CPdfFont::Create(document_, font_, true);
  if (!font) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  if (bold) *bold = font->IsBold();
  if (italic) *italic = font->IsItalic();
  return NewWideStringFromCString(font->GetFamilyName());
}

bool CPdfFontObject::IsEmbedded() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return font_->IsEmbedded();
}

IPdfWideString* CPdfFontObject::GetFontFamily() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* descriptor = Descriptor(font_);
  // A font without a descriptor gives an empty string here, whereas GetDescriptorFontName gives
  // null for it.
  return NewWideStringFromCString(descriptor ? descriptor->GetUnicodeTextFor("FontFamily").AsView() : L"");
}

IPdfByteString* CPdfFontObject::GetDescriptorFontName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* descriptor = Descriptor(font_);
  return descriptor ? Bytes(descriptor->GetNameFor("FontName")) : nullptr;
}

bool CPdfFontObject::IsSameFont(IPdfUnknown* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumFont* font = GetEngineFont(other);
  // Sameness is identity of the engine font: two objects made over one font match, and fonts that
  // merely share a name do not. An object with no engine font matches nothing.
  return font && font == font_;
}

IPdfByteString* CPdfFontObject::GetEncodingName() {
  const CPdfiumDictionary* dict = font_->GetFontDict();
  return Bytes(dict ? dict->GetNameFor("Encoding") : CPdfiumByteString());
}

bool CPdfFontObject::IsTrueTypeOutline() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (font_->IsTrueTypeFont()) return true;
  if (!font_->IsCIDFont()) return false;
  const CPdfiumDictionary* dict = font_->GetFontDict();
  const CPdfiumArray* descendants = dict ? dict->GetArrayFor("DescendantFonts") : nullptr;
  const CPdfiumDictionary* cid = descendants ? descendants->GetDictAt(0) : nullptr;
  // A composite font holds TrueType outlines unless its descendant is a CIDFontType0, the kind
  // with Type 1 or CFF outlines. When the descendant can't be found the answer is true.
  return !cid || cid->GetNameFor("Subtype").AsView() != "CIDFontType0";
}

void* CPdfFontObject::GetFontDictionary() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return font_->GetFontDict();
}

IPdfByteString* CPdfFontObject::GetResourceName() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* dict = font_->GetFontDict();
  return Bytes(dict ? dict->GetNameFor("Name") : CPdfiumByteString());
}

// Measures by laying the codes out in a temporary text object and reading its bounding box. The
// font and size have to be set before the box is computed, since both shape it.
PdfRect CPdfFontObject::MeasureText(float fontSize, IPdfByteString* codes) {
  if (!font_) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return PdfRect{};
  }
  CPdfiumTextObject text;
  text.DefaultStates();
  // The text object is given a font acquired for it, apart from the cache reference that
  // ownsCacheReference_ stands for.
  SetTextFont(&text, AcquireFont(font_));
  text.textState.GetWritable()->fontSize = fontSize;
  const char* chars = codes ? codes->GetString() : nullptr;
  const std::span<const uint8_t> bytes = chars ? Codes(chars, codes->GetLength()) : std::span<const uint8_t>();
  text.SetText(CPdfiumByteString(std::string(bytes.begin(), bytes.end())));
  // The handle refers to the text object on the stack, so it must not outlive this call.
  // RecalcBBox comes before GetBBox so that the box read is that of the text just set.
  CPageObjectRef handle(&text);
  handle.RecalcBBox();
  CPdfiumRect box;
  handle.GetBBox(&box);
  return CastToPublicRect(box);
}
