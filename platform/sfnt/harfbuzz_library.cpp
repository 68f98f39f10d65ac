#include "platform/sfnt/harfbuzz_library.h"

#include <hb-subset.h>
#include <hb.h>


#include "platform/sysbase/shared_library.h"

namespace sfnt {
namespace {

// hb-subset's library needs HarfBuzz's, so its handle finds both.
sysbase::SharedLibrary& HarfBuzz() {
  static sysbase::SharedLibrary library("libharfbuzz-subset.so.0");
  return library;
}

}  // namespace

sysbase::SharedLibrary& HarfBuzzLibrary::Library() { return HarfBuzz(); }

bool HarfBuzzLibrary::Available() { return HarfBuzz().Available(); }

bool HarfBuzzLibrary::Opened() { return HarfBuzz().Opened(); }

}  // namespace sfnt

// The HarfBuzz functions this library calls, each looking its target up
// once.
#define HARFBUZZ_FORWARD(Result, name, parameters, arguments)                    \
  Result name parameters {                                                       \
    static const auto harfBuzzFunction = sfnt::HarfBuzzLibrary::Library().Lookup<decltype(&::name)>(#name); \
    if (!harfBuzzFunction) return sysbase::MissingResult<Result>();                   \
    return harfBuzzFunction arguments;                                           \
  }

HARFBUZZ_FORWARD(hb_blob_t*, hb_blob_create,
                 (const char* data, unsigned int length, hb_memory_mode_t mode, void* user_data,
                  hb_destroy_func_t destroy),
                 (data, length, mode, user_data, destroy))
HARFBUZZ_FORWARD(void, hb_blob_destroy, (hb_blob_t * blob), (blob))
HARFBUZZ_FORWARD(const char*, hb_blob_get_data, (hb_blob_t * blob, unsigned int* length), (blob, length))
HARFBUZZ_FORWARD(unsigned int, hb_blob_get_length, (hb_blob_t * blob), (blob))
HARFBUZZ_FORWARD(void, hb_face_collect_unicodes, (hb_face_t * face, hb_set_t* out), (face, out))
HARFBUZZ_FORWARD(hb_face_t*, hb_face_create, (hb_blob_t * blob, unsigned int index), (blob, index))
HARFBUZZ_FORWARD(void, hb_face_destroy, (hb_face_t * face), (face))
HARFBUZZ_FORWARD(unsigned int, hb_face_get_table_tags,
                 (const hb_face_t* face, unsigned int start_offset, unsigned int* table_count, hb_tag_t* table_tags),
                 (face, start_offset, table_count, table_tags))
HARFBUZZ_FORWARD(hb_blob_t*, hb_face_reference_blob, (hb_face_t * face), (face))
HARFBUZZ_FORWARD(hb_blob_t*, hb_face_reference_table, (const hb_face_t* face, hb_tag_t tag), (face, tag))
HARFBUZZ_FORWARD(hb_font_t*, hb_font_create, (hb_face_t * face), (face))
HARFBUZZ_FORWARD(void, hb_font_destroy, (hb_font_t * font), (font))
HARFBUZZ_FORWARD(hb_bool_t, hb_font_get_nominal_glyph,
                 (hb_font_t * font, hb_codepoint_t unicode, hb_codepoint_t* glyph), (font, unicode, glyph))
HARFBUZZ_FORWARD(void, hb_set_add, (hb_set_t * set, hb_codepoint_t codepoint), (set, codepoint))
HARFBUZZ_FORWARD(hb_set_t*, hb_set_create, (), ())
HARFBUZZ_FORWARD(void, hb_set_destroy, (hb_set_t * set), (set))
HARFBUZZ_FORWARD(hb_bool_t, hb_set_next, (const hb_set_t* set, hb_codepoint_t* codepoint), (set, codepoint))
HARFBUZZ_FORWARD(hb_subset_input_t*, hb_subset_input_create_or_fail, (), ())
HARFBUZZ_FORWARD(void, hb_subset_input_destroy, (hb_subset_input_t * input), (input))
HARFBUZZ_FORWARD(hb_set_t*, hb_subset_input_glyph_set, (hb_subset_input_t * input), (input))
HARFBUZZ_FORWARD(hb_set_t*, hb_subset_input_set, (hb_subset_input_t * input, hb_subset_sets_t set_type),
                 (input, set_type))
HARFBUZZ_FORWARD(void, hb_subset_input_set_flags, (hb_subset_input_t * input, unsigned value), (input, value))
HARFBUZZ_FORWARD(hb_set_t*, hb_subset_input_unicode_set, (hb_subset_input_t * input), (input))
HARFBUZZ_FORWARD(hb_face_t*, hb_subset_or_fail, (hb_face_t * source, const hb_subset_input_t* input), (source, input))

#undef HARFBUZZ_FORWARD
