/*
 * Checks a composite font's first descendant and its descriptor, turns away shapes it does not
 * handle, then fixes three names, sets the glyph map and compares widths. The old widths are read
 * into a map by CID and set against the widths the font reports for the same codes. A new W array
 * is built alongside and stored only when at least one width differs, so an agreeing font keeps
 * its array.
 */
#include "pdf/security/pdfa/pdfa_cid_font_fixer.h"

#include <map>
#include <vector>

#include "pdf/model/pdf_a_fixup.h"
#include "pdf/model/to_unicode_map.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

CPdfiumDictionary* Descendant(CPdfiumDictionary* font) {
  CPdfiumArray* descendants = font->GetArrayFor("DescendantFonts");
  return descendants && !descendants->IsEmpty() ? descendants->GetDictAt(0) : nullptr;
}

// The widths of a W array by CID; the first width of a CID wins. Ranges
// are cut at the highest CID a font can have.
std::map<uint32_t, int32_t> ReadWidths(const CPdfiumArray* w) {
  // Both entry forms are accepted: [10 [500 600] 20 22 700] gives 10 the width 500, 11 the width
  // 600, and 20 to 22 the width 700.
  std::map<uint32_t, int32_t> widths;
  if (!w) return widths;
  const size_t count = w->GetCount();
  for (size_t i = 0; i + 1 < count;) {
    const int64_t first = w->GetIntegerAt(i);
    if (const CPdfiumArray* run = w->GetArrayAt(i + 1)) {
      // A negative start CID skips the whole list, while the range form below raises a negative
      // start to 0. The sum is 64-bit, so a huge start cannot wrap past the limit test.
      for (size_t j = 0; j < run->GetCount() && first >= 0 && first + static_cast<int64_t>(j) <= kPdfAMaxCid; ++j) {
        widths.try_emplace(static_cast<uint32_t>(first + static_cast<int64_t>(j)), run->GetIntegerAt(j));
      }
      i += 2;
      continue;
    }
    // A first and last CID without a width after them end the reading; what was read so far stays.
    if (i + 2 >= count) break;
    const int64_t last = std::min<int64_t>(w->GetIntegerAt(i + 1), kPdfAMaxCid);
    const int32_t width = w->GetIntegerAt(i + 2);
    for (int64_t cid = std::max<int64_t>(first, 0); cid <= last; ++cid) {
      widths.try_emplace(static_cast<uint32_t>(cid), width);
    }
    i += 3;
  }
  return widths;
}

}  // namespace

bool CPdfACidFontFixer::Fix() {
  bool known = false;
  if (!TakeVerdict(&known)) return false;
  if (known) return true;
  CPdfiumDictionary* dict = font_->GetFontDict();
  const CPdfiumCIDFont* cid = font_->AsCIDFont();
  // The type is tested on the loaded font and again in the dictionary, since AsCIDFont may give
  // null. These tests come before the names are touched.
  if (cid && cid->IsCIDFontType0()) return Reject();
  CPdfiumDictionary* descendant = Descendant(dict);
  if (!descendant || descendant->GetNameFor("Subtype") == "CIDFontType0") return Reject();
  if (descendant->GetStreamFor("CIDToGIDMap")) return Reject();
  CPdfiumDictionary* descriptor = descendant->GetDictFor("FontDescriptor");
  if (!descriptor || descriptor->GetStreamFor("CIDSet")) return Reject();
  if (!FixFontName(dict, "BaseFont")) return Reject();
  // Fetched again after the rename, so the next edits go to the dictionaries the font holds now.
  descendant = Descendant(dict);
  if (!descendant || !FixFontName(descendant, "BaseFont")) return Reject();
  descriptor = descendant->GetDictFor("FontDescriptor");
  if (!descriptor || !FixFontName(descriptor, "FontName")) return Reject();

  const CPdfiumByteString map = descendant->GetNameFor("CIDToGIDMap");
  if (map.IsEmpty()) {
    descendant->SetNewFor<CPdfiumName>("CIDToGIDMap", CPdfiumByteString("Identity"));
    if (descendant->KeyExist("W")) return true;
  } else if (map != "Identity") {
    return true;
  }

  const std::map<uint32_t, int32_t> widths = ReadWidths(descendant->GetArrayFor("W"));
  const int32_t defaultWidth = descendant->GetIntegerFor("DW");
  CToUnicodeMap toUnicode;
  toUnicode.Load(dict->GetStreamFor("ToUnicode"));

  auto rebuilt = std::make_unique<CPdfiumArray>();
  CPdfiumArray* run = nullptr;
  uint32_t previous = 0;
  bool changed = false;
  // Appends one width, opening a new run when the code does not follow the previous one: codes 3,
  // 4 and 7 with widths 500, 600 and 250 give [3 [500 600] 7 [250]].
  auto add = [&](uint32_t code, int32_t expected) {
    const int32_t width = font_->GetCharTypeWidth(code);
    if (!run || code != previous + 1) {
      rebuilt->AppendNew<CPdfiumNumber>(static_cast<int32_t>(code));
      run = rebuilt->AppendNew<CPdfiumArray>();
    }
    run->AppendNew<CPdfiumNumber>(width);
    previous = code;
    if (width != expected) changed = true;
  };
  const std::vector<uint32_t> codes = toUnicode.GetCodes(kPdfAMaxCid);
  for (uint32_t code : codes) {
    auto it = widths.find(code);
    add(code, it != widths.end() ? it->second : defaultWidth);
  }
  // Widths whose CID has no ToUnicode entry are added last, so the rebuilt array does not lose
  // them.
  for (const auto& [code, width] : widths) {
    if (!toUnicode.Contains(code)) add(code, width);
  }
  if (changed) descendant->SetFor("W", std::move(rebuilt));
  return true;
}
