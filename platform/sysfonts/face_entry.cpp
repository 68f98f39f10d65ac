#include "platform/sysfonts/face_entry.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_BBOX_H
#include FT_FONT_FORMATS_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/sysfonts/freetype_library.h"
#include "platform/sysfonts/limits.h"

namespace sysfonts {
namespace {

// A 16.16 value FreeType may hand over without its sign extended.
double FromFixed(FT_Fixed value) { return static_cast<int32_t>(static_cast<uint32_t>(value)) / 65536.0; }

constexpr FT_Int32 kUnscaledLoad = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// How many glyphs and advances a face remembers (each).
constexpr size_t kMaxRemembered = 4096;
// The code points and glyphs whose answers are also kept where they are
// read without the lock (Latin, Greek, Cyrillic and the common
// punctuation; the glyphs of most text fonts).
constexpr uint32_t kLockFreeCodePoints = 0x2100;
constexpr uint32_t kLockFreeGlyphs = 4096;
// Answers a face gives under the lock, once a second thread asked it,
// before it makes the room for the answers read without it: a face opened
// only to measure a sample line (a stand-in being chosen), or asked on one
// thread only, never takes that room.
constexpr uint32_t kLockedAnswersBeforeShared = 512;
constexpr int64_t kUnknownAdvance = std::numeric_limits<int64_t>::min();

std::vector<std::string> Strings(FcPattern* pattern, const char* object) {
  std::vector<std::string> values;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
    values.emplace_back(reinterpret_cast<const char*>(value));
  }
  return values;
}

std::string FirstString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

int IntegerOr(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

double DoubleOr(FcPattern* pattern, const char* object, double fallback) {
  double value = 0;
  if (FcPatternGetDouble(pattern, object, 0, &value) == FcResultMatch) return value;
  int integer = 0;
  if (FcPatternGetInteger(pattern, object, 0, &integer) == FcResultMatch) return integer;
  return fallback;
}

bool BoolOr(FcPattern* pattern, const char* object, bool fallback) {
  FcBool value = FcFalse;
  return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch ? value != FcFalse : fallback;
}

std::vector<std::string> ReadLanguages(FcPattern* pattern) {
  std::vector<std::string> codes;
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch || !langs) return codes;
  FcStrSet* set = FcLangSetGetLangs(langs);
  if (!set) return codes;
  if (FcStrList* list = FcStrListCreate(set)) {
    while (FcChar8* code = FcStrListNext(list)) codes.emplace_back(reinterpret_cast<const char*>(code));
    FcStrListDone(list);
  }
  FcStrSetDestroy(set);
  return codes;
}

bool HasTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0;
}

bool OutlineBox(FT_Face face, FT_UInt glyph, GlyphBox* box) {
  if (static_cast<FT_Long>(glyph) >= face->num_glyphs) return false;
  if (FT_Load_Glyph(face, glyph, kUnscaledLoad) != 0) return false;
  *box = GlyphBox{};
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return true;
  FT_BBox bbox;
  if (FT_Outline_Get_BBox(&slot->outline, &bbox) != 0) return true;
  *box = GlyphBox{static_cast<double>(bbox.xMin), static_cast<double>(bbox.yMin),
                  static_cast<double>(bbox.xMax), static_cast<double>(bbox.yMax)};
  return true;
}

FaceMetrics ReadMetrics(FT_Face face) {
  FaceMetrics m;
  m.sfnt = FT_IS_SFNT(face);
  m.scalable = FT_IS_SCALABLE(face);
  if (const char* format = FT_Get_Font_Format(face)) m.driverFormat = format;
  m.glyphCount = face->num_glyphs;
  m.unitsPerEm = face->units_per_EM;
  m.ascender = face->ascender;
  m.descender = face->descender;
  m.lineGap = std::max(0, face->height - (face->ascender - face->descender));
  m.xMin = face->bbox.xMin;
  m.yMin = face->bbox.yMin;
  m.xMax = face->bbox.xMax;
  m.yMax = face->bbox.yMax;
  if (m.sfnt) {
    m.cffOutlines = HasTable(face, FT_MAKE_TAG('C', 'F', 'F', ' ')) || HasTable(face, FT_MAKE_TAG('C', 'F', 'F', '2'));
    if (auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD))) {
      m.unitsPerEm = head->Units_Per_EM;
      m.xMin = head->xMin;
      m.yMin = head->yMin;
      m.xMax = head->xMax;
      m.yMax = head->yMax;
    }
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea && (hhea->Ascender != 0 || hhea->Descender != 0)) {
      m.ascender = hhea->Ascender;
      m.descender = hhea->Descender;
      m.lineGap = hhea->Line_Gap;
    }
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
      m.hasOs2 = true;
      m.os2Version = os2->version;
      m.weightClass = os2->usWeightClass;
      m.capHeight = os2->version >= 2 ? os2->sCapHeight : 0;
      m.familyClass = static_cast<uint16_t>(os2->sFamilyClass);
      m.codePageRange1 = static_cast<uint32_t>(os2->ulCodePageRange1);
    }
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
      m.italicAngle = static_cast<double>(post->italicAngle) / 65536.0;
      m.fixedPitch = post->isFixedPitch != 0;
    }
  } else {
    PS_FontInfoRec info;
    if (FT_Get_PS_Font_Info(face, &info) == 0) {
      m.italicAngle = static_cast<double>(info.italic_angle);
      m.fixedPitch = info.is_fixed_pitch != 0;
      if (info.full_name) m.psFullName = info.full_name;
      if (info.weight) m.psWeightName = info.weight;
    }
  }
  FT_UInt h = FT_Get_Char_Index(face, 'H');
  GlyphBox box;
  if (h != 0 && OutlineBox(face, h, &box) && (box.yMax != 0 || box.yMin != 0)) {
    m.hasH = true;
    m.topOfH = box.yMax;
  }
  return m;
}

}  // namespace

struct FaceEntry::State {
  std::mutex mutex;
  // Set once the file failed to open as a font: it is not tried again.
  bool failed = false;
  FT_Face face = nullptr;
  // Read on the first open and kept when the face closes again.
  bool metricsRead = false;
  FaceMetrics metrics;
  // What the face answered before: a code point's glyph and a glyph's
  // unscaled advance never change for an open face, and text measuring
  // asks for the same few again and again. Each holds at most
  // kMaxRemembered answers.
  std::unordered_map<uint32_t, uint32_t> glyphs;
  std::unordered_map<uint32_t, FT_Fixed> advances;
  // Set once the face is open and has answered kLockedAnswersBeforeShared
  // times after a second thread asked it: its metrics are final then, and the first code points' glyphs
  // (plus one; 0 not known yet) and the first glyphs' advances are read
  // without the lock, so that threads measuring text in the same face side
  // by side do not wait for one another.
  std::atomic<bool> open{false};
  uint32_t lockedAnswers = 0;
  // The thread that asked first, and whether another one asked since:
  // answers read without the lock only help threads that would wait for
  // one another, so a face asked on one thread never makes their room.
  std::thread::id firstAsker;
  bool askedOnOthers = false;
  std::unique_ptr<std::atomic<uint32_t>[]> glyphsRead;
  std::unique_ptr<std::atomic<int64_t>[]> advancesRead;
};

std::shared_ptr<FaceEntry> FaceEntry::FromPattern(void* pattern) {
  auto* p = static_cast<FcPattern*>(pattern);
  if (!p) return nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file || !*file) return nullptr;
  return std::shared_ptr<FaceEntry>(new FaceEntry(pattern));
}

FaceEntry::FaceEntry(void* pattern) : pattern_(pattern), state_(std::make_unique<State>()) {
  auto* p = static_cast<FcPattern*>(pattern);
  FcPatternReference(p);
  FaceDescription& d = description_;
  d.file = FirstString(p, FC_FILE);
  d.index = IntegerOr(p, FC_INDEX, 0);
  d.postScriptName = FirstString(p, FC_POSTSCRIPT_NAME);
  d.families = Strings(p, FC_FAMILY);
  d.fullNames = Strings(p, FC_FULLNAME);
  d.styles = Strings(p, FC_STYLE);
  d.fontFormat = FirstString(p, FC_FONTFORMAT);
  d.fcWeight = DoubleOr(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
  d.fcSlant = IntegerOr(p, FC_SLANT, FC_SLANT_ROMAN);
  d.fcSpacing = IntegerOr(p, FC_SPACING, FC_PROPORTIONAL);
  d.pointSize = DoubleOr(p, FC_SIZE, 0);
  d.variable = BoolOr(p, FC_VARIABLE, false);
  d.scalable = BoolOr(p, FC_SCALABLE, true);
}

const std::vector<std::string>& FaceEntry::Languages() const {
  std::call_once(languagesRead_, [this] { languages_ = ReadLanguages(static_cast<FcPattern*>(pattern_)); });
  return languages_;
}

FaceEntry::~FaceEntry() {
  if (state_->face) {
    std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
    DoneFaceLocked(state_->face);
  }
  FcPatternDestroy(static_cast<FcPattern*>(pattern_));
}

bool FaceEntry::HasCharacter(uint32_t codePoint) const {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(static_cast<FcPattern*>(pattern_), FC_CHARSET, 0, &charset) != FcResultMatch) {
    return false;
  }
  return charset && FcCharSetHasChar(charset, codePoint);
}

void* FaceEntry::OpenFaceLocked() const {
  State& s = *state_;
  if (s.face || s.failed) return s.face;
  s.failed = true;
  auto library = static_cast<FT_Library>(FreeTypeLibrary());
  if (!library) return nullptr;
  // Only regular files: opening a pipe or device named by a handle could
  // block for ever.
  struct stat st;
  if (stat(description_.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
    if (FT_New_Face(library, description_.file.c_str(), description_.index, &face) != 0) return nullptr;
    FaceMadeLocked();
  }
  // FreeType selects the Unicode map when the font has one; without it no
  // character has a glyph, as that map is the only one consulted.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (!s.metricsRead) {
    s.metrics = ReadMetrics(face);
    s.metricsRead = true;
  }
  if (s.metrics.unitsPerEm == 0) {
    std::lock_guard<std::mutex> lock(FreeTypeLibraryMutex());
    DoneFaceLocked(face);
    return nullptr;
  }
  s.failed = false;
  s.face = face;
  return face;
}

void FaceEntry::CountLockedAnswer() const {
  State& s = *state_;
  if (!s.face || s.open.load(std::memory_order_relaxed)) return;
  if (!s.askedOnOthers) {
    const std::thread::id self = std::this_thread::get_id();
    if (s.firstAsker == std::thread::id()) s.firstAsker = self;
    if (s.firstAsker == self) return;
    s.askedOnOthers = true;
  }
  if (++s.lockedAnswers < kLockedAnswersBeforeShared) return;
  try {
    s.glyphsRead = std::make_unique<std::atomic<uint32_t>[]>(kLockFreeCodePoints);
    s.advancesRead = std::make_unique<std::atomic<int64_t>[]>(kLockFreeGlyphs);
    for (uint32_t i = 0; i < kLockFreeGlyphs; ++i) s.advancesRead[i].store(kUnknownAdvance, std::memory_order_relaxed);
    s.open.store(true, std::memory_order_release);
  } catch (const std::bad_alloc&) {
    // Answers keep taking the lock; the room is asked for again later.
    s.glyphsRead.reset();
    s.advancesRead.reset();
    s.lockedAnswers = 0;
  }
}

const FaceMetrics* FaceEntry::Metrics() const {
  State& s = *state_;
  if (s.open.load(std::memory_order_acquire)) return &s.metrics;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.face) return &s.metrics;
  if (s.metricsRead || s.failed) return s.failed ? nullptr : &s.metrics;
  // A face opened only for its metrics (its style, while a stand-in is
  // chosen among many) closes again at once: its file's mapping and
  // FreeType's tables are not kept for a face that may never draw. A
  // later question opens it again.
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  if (!face) return nullptr;
  s.face = nullptr;
  std::lock_guard<std::mutex> libraryLock(FreeTypeLibraryMutex());
  DoneFaceLocked(face);
  return &s.metrics;
}

uint32_t FaceEntry::GlyphIndex(uint32_t codePoint) const {
  State& s = *state_;
  const bool readFree = codePoint < kLockFreeCodePoints && s.open.load(std::memory_order_acquire);
  if (readFree) {
    if (const uint32_t known = s.glyphsRead[codePoint].load(std::memory_order_relaxed)) return known - 1;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  if (!face || !face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE) return 0;
  CountLockedAnswer();
  auto known = s.glyphs.find(codePoint);
  if (known != s.glyphs.end()) return known->second;
  const uint32_t glyph = FT_Get_Char_Index(face, codePoint);
  if (s.glyphs.size() < kMaxRemembered) s.glyphs.emplace(codePoint, glyph);
  if (readFree) s.glyphsRead[codePoint].store(glyph + 1, std::memory_order_relaxed);
  return glyph;
}

bool FaceEntry::GlyphAdvance(uint32_t glyph, double* units) const {
  State& s = *state_;
  const bool readFree = glyph < kLockFreeGlyphs && s.open.load(std::memory_order_acquire);
  if (readFree) {
    const int64_t known = s.advancesRead[glyph].load(std::memory_order_relaxed);
    if (known != kUnknownAdvance) {
      *units = static_cast<double>(known);
      return true;
    }
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  if (!face || static_cast<FT_Long>(glyph) >= face->num_glyphs) return false;
  CountLockedAnswer();
  auto known = s.advances.find(glyph);
  if (known != s.advances.end()) {
    *units = static_cast<double>(known->second);
    return true;
  }
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face, glyph, kUnscaledLoad, &advance) != 0) return false;
  if (s.advances.size() < kMaxRemembered) s.advances.emplace(glyph, advance);
  if (readFree) s.advancesRead[glyph].store(static_cast<int64_t>(advance), std::memory_order_relaxed);
  *units = static_cast<double>(advance);
  return true;
}

bool FaceEntry::GlyphBounds(uint32_t glyph, GlyphBox* box) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  return face && OutlineBox(face, glyph, box);
}

std::vector<uint32_t> FaceEntry::TableTags() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<uint32_t> tags;
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  if (!face || !FT_IS_SFNT(face)) return tags;
  FT_ULong count = 0;
  if (FT_Sfnt_Table_Info(face, 0, nullptr, &count) != 0) return tags;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_ULong tag = 0, length = 0;
    if (FT_Sfnt_Table_Info(face, i, &tag, &length) == 0) tags.push_back(static_cast<uint32_t>(tag));
  }
  return tags;
}

std::optional<std::vector<uint8_t>> FaceEntry::Table(uint32_t tag) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  // Tag 0 would ask FreeType for the whole file, which is not a table.
  if (!face || !FT_IS_SFNT(face) || tag == 0) return std::nullopt;
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length > kMaxFontFileBytes) return std::nullopt;
  std::vector<uint8_t> bytes(length);
  if (length != 0 && FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0) return std::nullopt;
  return bytes;
}

template <typename Use>
void FaceEntry::WithVariations(Use use) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto face = static_cast<FT_Face>(OpenFaceLocked());
  if (!face || !FT_HAS_MULTIPLE_MASTERS(face)) return;
  FT_MM_Var* mm = nullptr;
  if (FT_Get_MM_Var(face, &mm) != 0 || !mm) return;
  use(face, mm);
  std::lock_guard<std::mutex> libraryLock(FreeTypeLibraryMutex());
  FT_Done_MM_Var(static_cast<FT_Library>(FreeTypeLibrary()), mm);
}

std::vector<VariationAxis> FaceEntry::VariationAxes() const {
  std::vector<VariationAxis> axes;
  WithVariations([&](FT_Face, FT_MM_Var* mm) {
    for (FT_UInt i = 0; i < mm->num_axis; ++i) {
      const FT_Var_Axis& a = mm->axis[i];
      axes.push_back(VariationAxis{static_cast<uint32_t>(a.tag), FromFixed(a.minimum), FromFixed(a.def),
                                   FromFixed(a.maximum), a.name ? a.name : ""});
    }
  });
  return axes;
}

std::vector<double> FaceEntry::VariationCoordinates() const {
  std::vector<double> values;
  WithVariations([&](FT_Face face, FT_MM_Var* mm) {
    std::vector<FT_Fixed> coords(mm->num_axis);
    if (!coords.empty() && FT_Get_Var_Design_Coordinates(face, mm->num_axis, coords.data()) == 0) {
      for (FT_Fixed c : coords) values.push_back(FromFixed(c));
    }
  });
  return values;
}

}  // namespace sysfonts
