#include "platform/sysfonts/font.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sysfonts/face_entry.h"
#include "platform/sysfonts/font_languages.h"
#include "platform/sysfonts/limits.h"
#include "platform/sysfonts/style_words.h"

namespace sysfonts {
namespace {

constexpr double kDefaultSize = 12.0;

// The weight trait's curve through its listed points.
struct CurvePoint {
  double weight;
  double trait;
};
constexpr CurvePoint kWeightCurve[] = {
    {100, -0.8}, {400, 0.0}, {500, 0.23}, {600, 0.3}, {700, 0.4}, {900, 0.62},
};

Rect RectOf(double xMin, double yMin, double xMax, double yMax, double scale) {
  return Rect{xMin * scale, yMin * scale, (xMax - xMin) * scale, (yMax - yMin) * scale};
}

bool IsEmpty(const Rect& r) { return r.width == 0 && r.height == 0 && r.x == 0 && r.y == 0; }

Rect Union(const Rect& a, const Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  double right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
  return Rect{left, bottom, right - left, top - bottom};
}

}  // namespace

Font::Font(std::shared_ptr<FaceEntry> face, double size, std::shared_ptr<const StandInNames> standIn)
    : face_(std::move(face)), size_(std::isfinite(size) && size > 0 ? size : kDefaultSize), standIn_(std::move(standIn)) {}

std::shared_ptr<Font> Font::CopyWithSize(double size) const { return std::make_shared<Font>(face_, size, standIn_); }

double Font::Scale() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? size_ / m->unitsPerEm : 0.0;
}

std::string Font::PostScriptName() const { return face_->Description().postScriptName; }

std::string Font::FamilyName() const {
  const auto& families = face_->Description().families;
  return families.empty() ? std::string() : families.front();
}

std::string Font::FullName() const {
  const FaceDescription& d = face_->Description();
  // fontconfig makes a Type 1 font's full name from family and style; the
  // font's own FullName is the one to show.
  const FaceMetrics* m = d.fontFormat == "TrueType" || d.fontFormat == "CFF" ? nullptr : face_->Metrics();
  if (m && !m->psFullName.empty()) return m->psFullName;
  if (!d.fullNames.empty()) return d.fullNames.front();
  std::string name = FamilyName();
  if (!d.styles.empty()) name += (name.empty() ? "" : " ") + d.styles.front();
  return name;
}

std::string Font::StyleName() const {
  const auto& styles = face_->Description().styles;
  return styles.empty() ? std::string() : styles.front();
}

uint32_t Font::StringEncoding() const { return StringEncodingOf(Languages()); }

int Font::Weight() const {
  const FaceMetrics* m = face_->Metrics();
  // A named instance shares its file's OS/2 table, so only fontconfig knows
  // its own weight.
  bool instance = (face_->Description().index >> 16) != 0;
  if (m && m->hasOs2 && !instance && m->weightClass >= 1 && m->weightClass <= 1000) {
    return m->weightClass < 10 ? m->weightClass * 100 : m->weightClass;
  }
  // fontconfig reads a Type 1 weight it does not know ("Roman") as medium.
  if (m && !m->sfnt && !m->psWeightName.empty()) {
    if (int weight = WeightOfStyleText(m->psWeightName)) return weight;
  }
  return OpenTypeWeightOf(*face_);
}

uint32_t Font::SymbolicTraits() const {
  const FaceDescription& d = face_->Description();
  const FaceMetrics* m = face_->Metrics();
  uint32_t traits = 0;
  if (d.fcSlant != 0) traits |= kTraitItalic;
  if (Weight() >= 600) traits |= kTraitBold;
  if (d.fcSpacing >= 100 || (m && m->fixedPitch)) traits |= kTraitMonoSpace;
  if (m && m->hasOs2) {
    uint32_t fontClass = (static_cast<uint32_t>(m->familyClass) >> 8) & 0xFF;
    if (fontClass <= 15) traits |= fontClass << kTraitClassShift;
  }
  return traits;
}

double Font::WeightTrait() const {
  double w = std::clamp(static_cast<double>(Weight()), kWeightCurve[0].weight, std::end(kWeightCurve)[-1].weight);
  for (size_t i = 1; i < std::size(kWeightCurve); ++i) {
    const CurvePoint& a = kWeightCurve[i - 1];
    const CurvePoint& b = kWeightCurve[i];
    if (w <= b.weight) return a.trait + (b.trait - a.trait) * (w - a.weight) / (b.weight - a.weight);
  }
  return std::end(kWeightCurve)[-1].trait;
}

double Font::SlantAngle() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? m->italicAngle : 0.0;
}

double Font::Ascent() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? m->ascender * Scale() : 0.0;
}

double Font::Descent() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? -m->descender * Scale() : 0.0;
}

double Font::Leading() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? m->lineGap * Scale() : 0.0;
}

double Font::CapHeight() const {
  const FaceMetrics* m = face_->Metrics();
  if (!m) return 0.0;
  if (m->os2Version >= 2 && m->capHeight != 0) return m->capHeight * Scale();
  return m->hasH ? m->topOfH * Scale() : 0.0;
}

unsigned Font::UnitsPerEm() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? m->unitsPerEm : 0;
}

size_t Font::GlyphCount() const {
  const FaceMetrics* m = face_->Metrics();
  return m && m->glyphCount > 0 ? static_cast<size_t>(m->glyphCount) : 0;
}

Rect Font::BoundingBox() const {
  const FaceMetrics* m = face_->Metrics();
  return m ? RectOf(m->xMin, m->yMin, m->xMax, m->yMax, Scale()) : Rect{};
}

std::vector<std::string> Font::Languages() const {
  const FaceDescription& d = face_->Description();
  const FaceMetrics* m = face_->Metrics();
  return CutLanguages(face_->Languages(), d.families, m && m->hasOs2 ? m->codePageRange1 : 0);
}

bool Font::GlyphsForCharacters(const char16_t* units, size_t count, uint16_t* glyphs) const {
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = units[i];
    bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
    uint32_t glyph = (c >= 0xD800 && c <= 0xDFFF) ? 0 : face_->GlyphIndex(c);
    glyphs[i] = glyph <= 0xFFFF ? static_cast<uint16_t>(glyph) : 0;
    if (glyphs[i] == 0) all = false;
    if (pair) glyphs[++i] = 0;
  }
  return all;
}

double Font::AdvancesForGlyphs(const uint16_t* glyphs, size_t count, double* advances) const {
  double scale = Scale();
  double total = 0;
  for (size_t i = 0; i < count; ++i) {
    double units = 0;
    double advance = face_->GlyphAdvance(glyphs[i], &units) ? units * scale : 0.0;
    if (advances) advances[i] = advance;
    total += advance;
  }
  return total;
}

Rect Font::BoundingRectsForGlyphs(const uint16_t* glyphs, size_t count, Rect* boxes) const {
  double scale = Scale();
  Rect all;
  for (size_t i = 0; i < count; ++i) {
    GlyphBox box;
    Rect r = face_->GlyphBounds(glyphs[i], &box) ? RectOf(box.xMin, box.yMin, box.xMax, box.yMax, scale) : Rect{};
    if (boxes) boxes[i] = r;
    all = Union(all, r);
  }
  return all;
}

std::vector<uint32_t> Font::TableTags() const { return face_->TableTags(); }

std::optional<std::vector<uint8_t>> Font::CopyTable(uint32_t tag) const { return face_->Table(tag); }

std::string Font::FilePath() const { return face_->Description().file; }

uint64_t Font::FileLength() const {
  struct stat st;
  if (stat(face_->Description().file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  return size <= kMaxFontFileBytes ? size : 0;
}

std::vector<uint8_t> Font::FileBytes() const {
  std::vector<uint8_t> bytes;
  uint64_t length = FileLength();
  if (length == 0) return bytes;
  FILE* file = std::fopen(face_->Description().file.c_str(), "rb");
  if (!file) return bytes;
  bytes.resize(length);
  size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  // A file that changed size while read is not handed out half.
  bool complete = got == bytes.size() && std::fgetc(file) == EOF;
  std::fclose(file);
  if (!complete) bytes.clear();
  return bytes;
}

int Font::Format() const {
  const FaceMetrics* m = face_->Metrics();
  if (!m) return kFormatUnrecognized;
  if (m->sfnt) {
    if (m->cffOutlines) return kFormatOpenTypePostScript;
    return m->scalable ? kFormatTrueType : kFormatBitmap;
  }
  const std::string& f = m->driverFormat;
  if (f == "Type 1" || f == "CID Type 1" || f == "CFF") return kFormatPostScript;
  if (f == "Type 42") return kFormatTrueType;
  if (!m->scalable) return kFormatBitmap;
  return kFormatUnrecognized;
}

bool Font::HasPostScriptOutlines() const {
  // fontconfig names FreeType's driver: "CFF" for CFF outlines bare or in
  // an OpenType file, "TrueType" for glyf outlines and bitmap-only sfnts.
  const std::string& f = face_->Description().fontFormat;
  if (f == "CFF" || f == "Type 1" || f == "CID Type 1") return true;
  if (f == "TrueType" || f == "Type 42" || f == "BDF" || f == "PCF" || f == "Windows FNT") return false;
  const int format = Format();
  return format == kFormatOpenTypePostScript || format == kFormatPostScript;
}

std::vector<VariationAxis> Font::VariationAxes() const { return face_->VariationAxes(); }

std::vector<VariationValue> Font::Variation() const {
  std::vector<VariationAxis> axes = face_->VariationAxes();
  std::vector<double> coordinates = face_->VariationCoordinates();
  std::vector<VariationValue> values;
  if (coordinates.size() != axes.size()) return values;
  for (size_t i = 0; i < axes.size(); ++i) values.push_back(VariationValue{axes[i].tag, coordinates[i]});
  return values;
}

int Font::FaceIndex() const { return face_->Description().index; }

void* Font::HostHandle() const { return face_->Pattern(); }

}  // namespace sysfonts
