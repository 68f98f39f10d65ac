#include "platform/sfnt/sfnt_font.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstring>

namespace sfnt {

struct Font::Data {
  std::vector<uint8_t> bytes;
  hb_face_t* face = nullptr;
  ~Data() {
    if (face) hb_face_destroy(face);
  }
};

namespace {

// A face over bytes that the data record owns.
hb_face_t* FaceOver(const std::vector<uint8_t>& bytes) {
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  return face;
}

std::vector<uint8_t> TableBytes(hb_face_t* face, uint32_t tag) {
  hb_blob_t* blob = hb_face_reference_table(face, tag);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  std::vector<uint8_t> bytes(data, data + length);
  hb_blob_destroy(blob);
  return bytes;
}

}  // namespace

Font::Font(std::unique_ptr<Data> data) : data_(std::move(data)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const uint8_t* data, size_t size) {
  if (!data || size == 0 || size > 0x7FFFFFFF) return nullptr;
  auto record = std::make_unique<Data>();
  record->bytes.assign(data, data + size);
  record->face = FaceOver(record->bytes);
  if (!record->face || hb_face_get_table_tags(record->face, 0, nullptr, nullptr) == 0) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(record)));
}

size_t Font::TableCount() const { return hb_face_get_table_tags(data_->face, 0, nullptr, nullptr); }

bool Font::HasTable(uint32_t tag) const {
  hb_blob_t* blob = hb_face_reference_table(data_->face, tag);
  const bool present = hb_blob_get_length(blob) > 0;
  hb_blob_destroy(blob);
  return present;
}

uint32_t Font::LocaGlyphCount() const {
  const std::vector<uint8_t> head = TableBytes(data_->face, MakeTag('h', 'e', 'a', 'd'));
  hb_blob_t* loca = hb_face_reference_table(data_->face, MakeTag('l', 'o', 'c', 'a'));
  const unsigned length = hb_blob_get_length(loca);
  hb_blob_destroy(loca);
  if (head.size() < 54 || length == 0) return 0;
  const unsigned entry = (head[50] << 8 | head[51]) == 0 ? 2 : 4;
  return length / entry > 0 ? length / entry - 1 : 0;
}

std::unique_ptr<Font> Font::SubsetKeepingGlyphIds(const std::set<uint32_t>& glyphs) const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return nullptr;
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
  for (uint32_t glyph : glyphs) hb_set_add(glyphSet, glyph);
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH"}) {
    hb_set_add(dropped, MakeTag(tag[0], tag[1], tag[2], tag[3]));
  }
  // The character map keeps the characters of kept glyphs only, so it
  // brings in no further glyph.
  hb_set_t* unicodes = hb_subset_input_unicode_set(input);
  hb_set_t* all = hb_set_create();
  hb_face_collect_unicodes(data_->face, all);
  hb_font_t* font = hb_font_create(data_->face);
  for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(all, &u);) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(font, u, &glyph) && glyphs.count(glyph)) hb_set_add(unicodes, u);
  }
  hb_font_destroy(font);
  hb_set_destroy(all);

  hb_face_t* subset = hb_subset_or_fail(data_->face, input);
  hb_subset_input_destroy(input);
  if (!subset) return nullptr;
  hb_blob_t* blob = hb_face_reference_blob(subset);
  hb_face_destroy(subset);
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(blob, &length);
  std::unique_ptr<Font> result;
  if (bytes && length > 0) result = Load(reinterpret_cast<const uint8_t*>(bytes), length);
  hb_blob_destroy(blob);
  return result;
}

std::vector<uint8_t> Font::Serialize() const { return data_->bytes; }

}  // namespace sfnt
