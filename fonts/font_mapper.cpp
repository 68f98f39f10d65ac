/*
 * Answers a font request in one of two ways. The two symbol names get a built-in program, loaded
 * on first use and held in builtin_ until the destructor; any other name is packed into a
 * CFontFace request, matched under the font matching lock and checked for unwanted styles. When
 * subst is given, it is told which family was chosen and which styles must be simulated.
 */
#include "fonts/font_mapper.h"

#include "fonts/system/wide_text.h"
#include "fonts/charset_tables.h"
#include "fonts/font_face.h"
#include "fonts/font_name_helpers.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/match_result_caches.h"
#include "fonts/single_face_matching.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "platform/pdf/font/pdfium_font_style.h"
#include "platform/pdf/font/pdfium_subst_font.h"

namespace {

constexpr int kBuiltinSymbol = 12;
constexpr int kBuiltinDingbats = 13;
constexpr uint32_t kFlagForceBold = 0x40000;
constexpr uint32_t kFlagItalic = 0x40;
constexpr int32_t kSimulatedBold = 700;
constexpr int32_t kSimulatedItalicAngle = -15;

}  // namespace

std::shared_ptr<CFontMapper> CFontMapper::Create() { return std::shared_ptr<CFontMapper>(new CFontMapper()); }

CFontMapper::~CFontMapper() {
  for (FT_Face& face : builtin_) {
    CPdfiumFontManager::ReleaseFace(face);
    face = nullptr;
  }
}

FT_Face CFontMapper::BuiltinFace(int number) {
  if (!builtin_[number]) {
    CPdfiumFontManager* manager = GetFontManager();
    PdfiumBuiltinFont program = CPdfiumFontManager::GetBuiltinFont(number);
    // If the manager or the program is missing, the slot stays null and the next call tries again.
    if (manager && program.data) builtin_[number] = manager->NewFixedMemoryFace(program.data, program.size, 0);
  }
  return builtin_[number];
}

FT_Face CFontMapper::FindSubstFont(const CPdfiumByteString& face, int32_t trueType, uint32_t flags, int32_t weight,
                                   int32_t, uint16_t codePage, CPdfiumSubstFont* subst) {
  const uint32_t charset = CodePageToCharset(codePage);
  const bool bold = (flags & kFlagForceBold) || HasBoldStyleSuffix(face.AsView());
  const bool italic = (flags & kFlagItalic) || HasItalicStyleSuffix(face.AsView());
  // "Symbol" wanted as TrueType goes through normal matching, whereas "ZapfDingbats" ignores
  // trueType.
  const bool symbol = face == "Symbol" && trueType == 0;
  if (symbol || face == "ZapfDingbats") {
    if (subst) {
      subst->family = symbol ? "Chrome Symbol" : "Chrome Dingbats";
      subst->charset = kCharsetSymbol;
      subst->flags |= CPdfiumSubstFont::kFlagExternalMapper;
    }
    return BuiltinFace(symbol ? kBuiltinSymbol : kBuiltinDingbats);
  }

  const std::wstring name = WideFromUtf8(face.AsView());
  // Held until return, so the reads from `found` are covered too; being recursive, it can be taken
  // again by matching code on this thread.
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  std::shared_ptr<CFontFace> request = CFontFace::Create();
  request->SetBold(bold);
  request->SetWeight(static_cast<uint32_t>(weight));
  request->SetItalic(italic);
  request->SetCharset(charset);
  request->SetFullName(name);
  request->SetFamilyName(name);
  request->SetFaceName(name);
  const bool cid = (flags & kFlagCidFont) != 0;
  request->SetFontType(cid ? (trueType ? kFontTypeCidOther : kFontTypeCidCff)
                           : (trueType ? kFontTypeTrueType : kFontTypeType1));
  request->SetPostScriptName(name);

  std::shared_ptr<IFontInfo> found = MatchFontForPdfFont(request, 1, 1);
  if (!found) return nullptr;
  const bool sameName = found->GetPostScriptName() == name;
  // A face under another PostScript name may lack a requested style but not add one: a plain
  // request answered by a bold face yields null, while a bold request answered by a plain face
  // goes on.
  if (!sameName && ((found->IsBold() && !bold) || (found->IsItalic() && !italic))) return nullptr;
  if (subst) {
    subst->family = CPdfiumByteString(Utf8FromWide(found->GetFamilyName()));
    subst->charset = static_cast<int32_t>(charset);
    // Only a style asked for and missing is simulated: bold alone, met by a regular face, gives
    // weight 700 and angle 0.
    subst->weight = bold && !found->IsBold() ? kSimulatedBold : 0;
    subst->italicAngle = italic && !found->IsItalic() ? kSimulatedItalicAngle : 0;
    subst->flags |= CPdfiumSubstFont::kFlagExternalMapper;
  }
  return static_cast<FT_Face>(found->GetFaceHandle());
}

void CFontMapper::Release() {
  ReleaseMatchResultCaches();
  CInstalledFontCatalog::Get(true)->Release();
}
