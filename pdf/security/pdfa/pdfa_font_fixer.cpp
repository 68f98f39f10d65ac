/*
 * Holds the steps the font fixers share: finding the converter, sharing one verdict per font
 * dictionary, and repairing font names. A simple-font fixer begins with StartSimpleFontFix, which
 * takes the verdict before it changes anything, so a dictionary already decided on is not repaired
 * twice. The verdict is a shared object kept in the converter's map under the dictionary's object
 * number.
 */
#include "pdf/security/pdfa/pdfa_font_fixer.h"

#include <string>

#include "api/utf8_conversion.h"
#include "fonts/font_face.h"
#include "fonts/single_face_matching.h"
#include "pdf/model/pdf_a_fixup.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"

CPdfAFontFixer::CPdfAFontFixer(CPdfiumFont* font, CPdfAConverter* converter, CPdfAContentWalker* walker)
    : converter_(converter), walker_(walker), verdict_(std::make_shared<CPdfAFixup>()), font_(font) {}

CPdfAFontFixer::~CPdfAFontFixer() = default;

CPdfAConverter* CPdfAFontFixer::Converter() const {
  if (converter_) return converter_;
  return walker_ ? walker_->GetConverter() : nullptr;
}

bool CPdfAFontFixer::TakeVerdict(bool* known) {
  *known = false;
  CPdfAConverter* converter = Converter();
  CPdfiumDictionary* dict = font_ ? font_->GetFontDict() : nullptr;
  if (!converter || !dict) return false;
  // A direct font dictionary has no number to remember a verdict by: it
  // is judged each time it is met.
  if (dict->GetObjNum() == 0) return true;
  // The verdict is stored before it is reached; as the map shares the object, a later Reject shows
  // there too. If font 12 is met twice, the first fixer adds its verdict, and the second finds it
  // and drops its own.
  auto [it, added] = converter->GetFontVerdicts().try_emplace(dict->GetObjNum(), verdict_);
  if (!added) {
    verdict_ = it->second;
    *known = true;
  }
  return true;
}

bool CPdfAFontFixer::Reject() {
  // The answer is true because a rejection is a verdict reached, not a failure to work.
  verdict_->SetRejected(true);
  return true;
}

CPdfiumDictionary* CPdfAFontFixer::StartSimpleFontFix(bool* result) {
  bool known = false;
  *result = TakeVerdict(&known);
  if (!*result || known) return nullptr;
  CPdfiumDictionary* dict = font_->GetFontDict();
  CPdfiumDictionary* descriptor = dict->GetDictFor("FontDescriptor");
  // This comes before the descriptor is tested, so a font rejected for having none still gets its
  // BaseFont repaired.
  FixFontName(dict, "BaseFont");
  if (!descriptor) {
    *result = Reject();
    return nullptr;
  }
  FixFontName(descriptor, "FontName");
  return descriptor;
}

bool IsAsciiText(const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    // Where plain char is signed, a byte such as 0xC3 would read as -61 and pass as ASCII without
    // the cast.
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  }
  return true;
}

bool FixFontName(CPdfiumDictionary* dictionary, const char* key) {
  if (!dictionary) return false;
  const CPdfiumByteString name = dictionary->GetNameFor(key);
  const std::string bytes = name.ToStdString();
  // An empty name passes this test as well, so nothing is written for it.
  if (IsAsciiText(bytes.data(), bytes.size())) return true;
  std::wstring wide;
  Utf8ToWide(bytes.data(), bytes.size(), &wide);
  // Bytes that are no UTF-8 give no name to look for; the name stays.
  if (wide.empty()) return true;
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFaceName(wide);
  std::shared_ptr<IFontInfo> match = MatchFontForPdfFont(face, 0, 1);
  std::wstring replacement = match ? match->GetPostScriptName() : std::wstring();
  // Without a match, or with one that has no PostScript name, the decoded name is encoded back.
  if (replacement.empty()) replacement = wide;
  std::string utf8;
  WideToUtf8(replacement.data(), replacement.size(), &utf8);
  dictionary->SetNewFor<CPdfiumName>(key, CPdfiumByteString(utf8));
  return true;
}
