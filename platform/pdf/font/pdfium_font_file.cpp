#include "platform/pdf/font/pdfium_font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_CID_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/sysfonts/freetype_library.h"

namespace {

constexpr uint32_t kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
// Horizontal emboldening of a simulated bold face, in ems.
constexpr float kEmboldenStrength = 0.02f;
constexpr double kPi = 3.14159265358979323846;

FT_Library Library() { return static_cast<FT_Library>(sysfonts::FreeTypeLibrary()); }

// Font files above this size are shared rather than copied per document.
constexpr unsigned long kMaxSharedFaceCopy = 64ul << 20;

std::mutex& LibraryMutex() { return sysfonts::FreeTypeLibraryMutex(); }

void DoneFace(FT_Face face) {
  if (!face) return;
  std::lock_guard<std::mutex> lock(LibraryMutex());
  sysfonts::DoneFaceLocked(face);
}

// Font units to thousandths of the em, rounded half up.
int ToThousandths(FT_Face face, FT_Pos value) {
  int upem = face->units_per_EM ? face->units_per_EM : 1000;
  double scaled = static_cast<double>(value) * 1000.0 / upem;
  return static_cast<int>(std::floor(scaled + 0.5));
}

// Outline decomposition into a CPdfiumGlyphOutline.
struct OutlineSink {
  CPdfiumGlyphOutline* outline;
  double scaleX;  // font units to ems, times the width scale
  double scaleY;
  double shear;   // x offset per unit of y, for a simulated italic
  bool open = false;
  FT_Vector last = {0, 0};
  bool tooLarge = false;

  float X(const FT_Vector* v) const { return static_cast<float>((v->x + shear * v->y) * scaleX); }
  float Y(const FT_Vector* v) const { return static_cast<float>(v->y * scaleY); }
  bool Full() {
    if (outline->GetPoints().size() < pdfium_font_limits::kMaxOutlinePoints) return false;
    tooLarge = true;
    return true;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  if (sink->Full()) return 1;
  if (sink->open) sink->outline->CloseFigure();
  sink->outline->MoveTo(sink->X(to), sink->Y(to));
  sink->open = true;
  sink->last = *to;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  if (sink->Full()) return 1;
  sink->outline->LineTo(sink->X(to), sink->Y(to));
  sink->last = *to;
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  if (sink->Full()) return 1;
  sink->outline->BezierTo(sink->X(c1), sink->Y(c1), sink->X(c2), sink->Y(c2), sink->X(to), sink->Y(to));
  sink->last = *to;
  return 0;
}

// A quadratic segment as the cubic with the same curve.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* sink = static_cast<OutlineSink*>(user);
  FT_Vector from = sink->last;
  FT_Vector c1 = {from.x + 2 * (control->x - from.x) / 3, from.y + 2 * (control->y - from.y) / 3};
  FT_Vector c2 = {to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
  return CubicTo(&c1, &c2, to, user);
}

}  // namespace

// The stream FreeType reads a reader-backed face through.
struct CPdfiumFontFile::StreamState {
  FT_StreamRec record;
  IPdfiumFileRead* reader = nullptr;

  explicit StreamState(IPdfiumFileRead* source) : reader(source) {
    std::memset(&record, 0, sizeof(record));
    int64_t size = source->GetSize();
    record.size = size > 0 ? static_cast<unsigned long>(size) : 0;
    record.descriptor.pointer = this;
    record.read = &Read;
    record.close = &Close;
  }

  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* self = static_cast<StreamState*>(stream->descriptor.pointer);
    if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 on success
    if (offset >= stream->size) return 0;
    unsigned long length = std::min<unsigned long>(count, stream->size - offset);
    return self->reader->ReadBlock(buffer, static_cast<int64_t>(offset), length) ? length : 0;
  }
  static void Close(FT_Stream) {}
};

CPdfiumFontFile::CPdfiumFontFile(FT_Face face, std::shared_ptr<const std::vector<uint8_t>> data,
                                 std::unique_ptr<StreamState> stream, const CPdfiumSubstFont* subst)
    : face_(face), data_(std::move(data)), stream_(std::move(stream)) {
  if (subst) subst_ = *subst;
  Classify();
}

CPdfiumFontFile::~CPdfiumFontFile() {
  DoneFace(face_);
  face_ = nullptr;
  DoneFace(source_);
  source_ = nullptr;
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontFile::LoadFromMemory(const uint8_t* data, size_t size, int index) {
  if (!data || size == 0) return nullptr;
  return LoadFromMemory(std::make_shared<const std::vector<uint8_t>>(data, data + size), index);
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontFile::LoadFromMemory(std::shared_ptr<const std::vector<uint8_t>> data,
                                                                 int index) {
  if (!data || data->empty() || index < 0 || !Library()) return nullptr;
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    if (FT_New_Memory_Face(Library(), data->data(), static_cast<FT_Long>(data->size()), index, &face) != 0) {
      return nullptr;
    }
    sysfonts::FaceMadeLocked();
  }
  return std::unique_ptr<CPdfiumFontFile>(new CPdfiumFontFile(face, std::move(data), nullptr, nullptr));
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontFile::LoadFromPath(const char* path, int index) {
  if (!path || index < 0 || !Library()) return nullptr;
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    if (FT_New_Face(Library(), path, index, &face) != 0) return nullptr;
    sysfonts::FaceMadeLocked();
  }
  return std::unique_ptr<CPdfiumFontFile>(new CPdfiumFontFile(face, nullptr, nullptr, nullptr));
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontFile::LoadFromReader(IPdfiumFileRead* reader, int index, int* count) {
  if (count) *count = 0;
  if (!reader || reader->GetSize() <= 0 || !Library()) return nullptr;
  auto open = [reader](int faceIndex, std::unique_ptr<StreamState>* state) -> FT_Face {
    *state = std::make_unique<StreamState>(reader);
    FT_Open_Args args;
    std::memset(&args, 0, sizeof(args));
    args.flags = FT_OPEN_STREAM;
    args.stream = &(*state)->record;
    FT_Face face = nullptr;
    std::lock_guard<std::mutex> lock(LibraryMutex());
    if (FT_Open_Face(Library(), &args, faceIndex, &face) != 0) return nullptr;
    sysfonts::FaceMadeLocked();
    return face;
  };
  std::unique_ptr<StreamState> state;
  FT_Face face = index >= 0 ? open(index, &state) : nullptr;
  if (!face) {
    // Still report how many faces the file has.
    std::unique_ptr<StreamState> probeState;
    FT_Face probe = open(-1, &probeState);
    if (probe && count) *count = static_cast<int>(std::max<FT_Long>(probe->num_faces, 0));
    DoneFace(probe);
    return nullptr;
  }
  if (count) *count = static_cast<int>(std::max<FT_Long>(face->num_faces, 0));
  return std::unique_ptr<CPdfiumFontFile>(new CPdfiumFontFile(face, nullptr, std::move(state), nullptr));
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontFile::CreateForFace(FT_Face face, const CPdfiumSubstFont* subst,
                                                                std::shared_ptr<const std::vector<uint8_t>> keepAlive) {
  if (!face) return nullptr;
  // A face of its own, opened again from the same bytes: a FreeType face
  // serves one thread at a time, and substitution faces are shared by
  // every document. The bytes of a face read from a mapped file are
  // copied; those of a larger file are read in place, the face they belong
  // to held while this one lives. A face whose bytes are out of reach is
  // not shared.
  FT_Face own = nullptr;
  FT_Face source = nullptr;
  {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    const bool mapped = face->stream && face->stream->base && face->stream->size > 0;
    if ((!keepAlive || keepAlive->empty()) && mapped && face->stream->size <= kMaxSharedFaceCopy) {
      keepAlive = std::make_shared<const std::vector<uint8_t>>(face->stream->base,
                                                               face->stream->base + face->stream->size);
    }
    if (keepAlive && !keepAlive->empty()) {
      if (FT_New_Memory_Face(Library(), keepAlive->data(), static_cast<FT_Long>(keepAlive->size()), face->face_index,
                             &own) != 0)
        return nullptr;
    } else if (mapped) {
      if (FT_Reference_Face(face) != 0) return nullptr;
      if (FT_New_Memory_Face(Library(), face->stream->base, static_cast<FT_Long>(face->stream->size),
                             face->face_index, &own) != 0) {
        FT_Done_Face(face);
        return nullptr;
      }
      source = face;
      sysfonts::FaceMadeLocked();
    } else {
      return nullptr;
    }
    sysfonts::FaceMadeLocked();
  }
  auto file = std::unique_ptr<CPdfiumFontFile>(new CPdfiumFontFile(own, std::move(keepAlive), nullptr, subst));
  file->source_ = source;
  return file;
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontFile::Share(const CPdfiumSubstFont* subst) const {
  // Reader-backed faces read through this file's stream and are not shared.
  if (stream_) return nullptr;
  return CreateForFace(face_, subst, data_);
}

void CPdfiumFontFile::Classify() {
  const char* format = FT_Get_Font_Format(face_);
  std::string_view name = format ? format : "";
  if (name == "TrueType") {
    format_ = PdfiumFontFormat::kTrueType;
  } else if (name == "CFF") {
    format_ = PdfiumFontFormat::kCff;
  } else if (name == "Type 1" || name == "CID Type 1") {
    format_ = PdfiumFontFormat::kType1;
  }
  FT_Bool internallyCid = 0;
  cidKeyed_ = FT_Get_CID_Is_Internally_CID_Keyed(face_, &internallyCid) == 0 && internallyCid;
  if (name == "CID Type 1") cidKeyed_ = true;
}

CPdfiumByteString CPdfiumFontFile::GetFamilyName() const {
  if (face_->family_name && *face_->family_name) return CPdfiumByteString(face_->family_name);
  return subst_ ? subst_->family : CPdfiumByteString();
}

CPdfiumByteString CPdfiumFontFile::GetStyleName() const {
  return face_->style_name ? CPdfiumByteString(face_->style_name) : CPdfiumByteString();
}

CPdfiumByteString CPdfiumFontFile::GetFaceName() const {
  CPdfiumByteString name = GetFamilyName();
  if (name.IsEmpty()) name = "Untitled";
  CPdfiumByteString style = GetStyleName();
  if (!style.IsEmpty() && style != "Regular") {
    name += " ";
    name += style;
  }
  return name;
}

CPdfiumByteString CPdfiumFontFile::GetPostScriptName() const {
  const char* name = FT_Get_Postscript_Name(face_);
  return name && *name ? CPdfiumByteString(name) : CPdfiumByteString("Untitled");
}

bool CPdfiumFontFile::IsBold() const { return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

bool CPdfiumFontFile::IsItalic() const {
  if (face_->style_flags & FT_STYLE_FLAG_ITALIC) return true;
  CPdfiumByteString style = GetStyleName();
  std::string lower = style.ToStdString();
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return CPdfiumByteString::LowerChar(c); });
  return lower.find("italic") != std::string::npos;
}

bool CPdfiumFontFile::IsFixedWidth() const { return FT_IS_FIXED_WIDTH(face_); }

bool CPdfiumFontFile::IsSfnt() const { return FT_IS_SFNT(face_); }

bool CPdfiumFontFile::IsCidKeyed() const { return cidKeyed_; }

bool CPdfiumFontFile::HasGlyphNames() const { return FT_HAS_GLYPH_NAMES(face_); }

uint16_t CPdfiumFontFile::GetFsType() const { return FT_Get_FSType_Flags(face_); }

int CPdfiumFontFile::GetUnitsPerEm() const { return face_->units_per_EM ? face_->units_per_EM : 1000; }

uint32_t CPdfiumFontFile::GetGlyphCount() const {
  return face_->num_glyphs > 0 ? static_cast<uint32_t>(face_->num_glyphs) : 0;
}

int CPdfiumFontFile::GetAscent() const { return ToThousandths(face_, face_->ascender); }

int CPdfiumFontFile::GetDescent() const { return ToThousandths(face_, face_->descender); }

CPdfiumIntRect CPdfiumFontFile::GetBBox() const {
  return {ToThousandths(face_, face_->bbox.xMin), ToThousandths(face_, face_->bbox.xMax),
          ToThousandths(face_, face_->bbox.yMin), ToThousandths(face_, face_->bbox.yMax)};
}

bool CPdfiumFontFile::UseCharMap(PdfiumCharMap map) const {
  switch (map) {
    case PdfiumCharMap::kUnicode:
      return FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0;
    case PdfiumCharMap::kAdobeStandard:
      return FT_Select_Charmap(face_, FT_ENCODING_ADOBE_STANDARD) == 0;
    case PdfiumCharMap::kAdobeCustom:
      return FT_Select_Charmap(face_, FT_ENCODING_ADOBE_CUSTOM) == 0;
    default:
      break;
  }
  int platform = map == PdfiumCharMap::kMacRoman ? 1 : 3;
  int encoding = map == PdfiumCharMap::kMsUnicode ? 1 : 0;
  for (int i = 0; i < face_->num_charmaps; ++i) {
    FT_CharMap charmap = face_->charmaps[i];
    if (charmap->platform_id == platform && charmap->encoding_id == encoding) {
      return FT_Set_Charmap(face_, charmap) == 0;
    }
  }
  return false;
}

bool CPdfiumFontFile::HasCharMap(PdfiumCharMap map) const { return UseCharMap(map); }

uint32_t CPdfiumFontFile::GlyphFromCharMap(PdfiumCharMap map, uint32_t code) const {
  if (!UseCharMap(map)) return 0;
  return FT_Get_Char_Index(face_, code);
}

uint32_t CPdfiumFontFile::GlyphFromName(std::string_view name) const {
  if (name.empty() || !FT_HAS_GLYPH_NAMES(face_)) return 0;
  std::string text(name);
  return FT_Get_Name_Index(face_, text.c_str());
}

CPdfiumByteString CPdfiumFontFile::GetGlyphName(uint32_t glyph) const {
  if (!FT_HAS_GLYPH_NAMES(face_) || glyph >= GetGlyphCount()) return {};
  char buffer[256] = {};
  if (FT_Get_Glyph_Name(face_, glyph, buffer, sizeof(buffer)) != 0) return {};
  return CPdfiumByteString(buffer);
}

uint32_t CPdfiumFontFile::GlyphFromCid(uint32_t cid) const {
  if (!cidKeyed_) return cid < GetGlyphCount() ? cid : 0;
  if (!IsSfnt()) return cid;  // FreeType reads bare CID-keyed fonts by CID
  if (!cidTableBuilt_) {
    cidTableBuilt_ = true;
    uint32_t count = GetGlyphCount();
    for (uint32_t glyph = 0; glyph < count; ++glyph) {
      FT_UInt glyphCid = 0;
      if (FT_Get_CID_From_Glyph_Index(face_, glyph, &glyphCid) == 0) cidToGlyph_.emplace(glyphCid, glyph);
    }
  }
  auto it = cidToGlyph_.find(cid);
  return it == cidToGlyph_.end() ? 0 : it->second;
}

char32_t CPdfiumFontFile::UnicodeFromGlyph(uint32_t glyph) const {
  if (!unicodeTableBuilt_) {
    unicodeTableBuilt_ = true;
    if (UseCharMap(PdfiumCharMap::kUnicode)) {
      FT_UInt index = 0;
      FT_ULong code = FT_Get_First_Char(face_, &index);
      while (index != 0) {
        glyphToUnicode_.emplace(index, static_cast<char32_t>(code));
        code = FT_Get_Next_Char(face_, code, &index);
      }
    }
  }
  auto it = glyphToUnicode_.find(glyph);
  return it == glyphToUnicode_.end() ? 0 : it->second;
}

int CPdfiumFontFile::GetGlyphWidth(uint32_t glyph) const {
  if (auto found = glyphWidths_.find(glyph); found != glyphWidths_.end()) return found->second;
  FT_Fixed advance = 0;
  int width = 0;
  if (glyph < GetGlyphCount() && FT_Get_Advance(face_, glyph, kLoadFlags, &advance) == 0) {
    width = ToThousandths(face_, advance);
  }
  if (glyphWidths_.size() >= pdfium_font_limits::kMaxCachedGlyphMetrics) glyphWidths_.clear();
  glyphWidths_.emplace(glyph, width);
  return width;
}

int CPdfiumFontFile::GetGlyphVertAdvance(uint32_t glyph) const {
  FT_Fixed advance = 0;
  if (!FT_HAS_VERTICAL(face_) || glyph >= GetGlyphCount() ||
      FT_Get_Advance(face_, glyph, kLoadFlags | FT_LOAD_VERTICAL_LAYOUT, &advance) != 0) {
    return 0;
  }
  return ToThousandths(face_, advance);
}

std::optional<CPdfiumIntRect> CPdfiumFontFile::GetGlyphBBox(uint32_t glyph) const {
  if (auto found = glyphBoxes_.find(glyph); found != glyphBoxes_.end()) return found->second;
  std::optional<CPdfiumIntRect> box = LoadGlyphBBox(glyph);
  if (glyphBoxes_.size() >= pdfium_font_limits::kMaxCachedGlyphMetrics) glyphBoxes_.clear();
  glyphBoxes_.emplace(glyph, box);
  return box;
}

std::optional<CPdfiumIntRect> CPdfiumFontFile::LoadGlyphBBox(uint32_t glyph) const {
  if (glyph >= GetGlyphCount() || FT_Load_Glyph(face_, glyph, kLoadFlags) != 0) return std::nullopt;
  const FT_Glyph_Metrics& metrics = face_->glyph->metrics;
  CPdfiumIntRect box;
  box.left = ToThousandths(face_, metrics.horiBearingX);
  box.right = ToThousandths(face_, metrics.horiBearingX + metrics.width);
  box.top = ToThousandths(face_, metrics.horiBearingY);
  box.bottom = ToThousandths(face_, metrics.horiBearingY - metrics.height);
  // Scalable faces report glyphs within their ascender and descender.
  if (FT_IS_SCALABLE(face_) && face_->ascender > face_->descender) {
    box.top = std::min(box.top, GetAscent());
    box.bottom = std::max(box.bottom, GetDescent());
  }
  return box;
}

const CPdfiumGlyphOutline* CPdfiumFontFile::LoadGlyphOutline(uint32_t glyph, float widthScale) {
  if (!(widthScale > 0.0f) || !std::isfinite(widthScale)) widthScale = 1.0f;
  uint64_t key = (static_cast<uint64_t>(std::bit_cast<uint32_t>(widthScale)) << 32) | glyph;
  auto found = outlines_.find(key);
  if (found != outlines_.end()) return found->second.get();
  if (outlines_.size() >= pdfium_font_limits::kMaxCachedOutlines) outlines_.clear();

  auto outline = std::make_unique<CPdfiumGlyphOutline>();
  if (glyph < GetGlyphCount() && FT_Load_Glyph(face_, glyph, kLoadFlags) == 0 &&
      face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline* source = &face_->glyph->outline;
    double upem = GetUnitsPerEm();
    if (subst_ && subst_->SimulatesBold()) {
      FT_Outline_EmboldenXY(source, static_cast<FT_Pos>(upem * kEmboldenStrength), 0);
    }
    OutlineSink sink{outline.get(), widthScale / upem, 1.0 / upem, 0.0};
    if (subst_ && subst_->SimulatesItalic()) sink.shear = std::tan(-subst_->italicAngle * kPi / 180.0);
    FT_Outline_Funcs funcs = {};
    funcs.move_to = &MoveTo;
    funcs.line_to = &LineTo;
    funcs.conic_to = &ConicTo;
    funcs.cubic_to = &CubicTo;
    if (FT_Outline_Decompose(source, &funcs, &sink) == 0 && !sink.tooLarge) {
      outline->CloseFigure();
    } else {
      *outline = CPdfiumGlyphOutline();
    }
  }
  const CPdfiumGlyphOutline* result = outline.get();
  outlines_.emplace(key, std::move(outline));
  return result;
}
