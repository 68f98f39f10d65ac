/*
 * Translates texts of language names into lists of Tesseract models and wraps such texts in
 * language objects. The factory stores a text as it is given, without checking its names.
 * LanguageTextOf reads the text back from the object, and TesseractModelsOf splits such a text,
 * looks up each name in the table and drops models that are not installed.
 */
#include "platform/ocr/ocr_languages.h"

#include <algorithm>
#include <new>

#include "platform/ocr/ocr_counted.h"

namespace ocr {

namespace {

// One table row. Several names may share a model, as German and GermanNewSpelling both give `deu`,
// so a model does not lead back to one name.
struct LanguageModel {
  const wchar_t* name;
  const char* model;
};

// The language names of the recognition-language table that a Tesseract
// model reads.
constexpr LanguageModel kModels[] = {
    {L"Afrikaans", "afr"},        {L"Albanian", "sqi"},          {L"Arabic", "ara"},
    {L"ArmenianEastern", "hye"},  {L"ArmenianWestern", "hye"},   {L"AzeriCyrillic", "aze_cyrl"},
    {L"AzeriLatin", "aze"},       {L"Basque", "eus"},            {L"Belarusian", "bel"},
    {L"Breton", "bre"},           {L"Bulgarian", "bul"},         {L"Burmese", "mya"},
    {L"Catalan", "cat"},          {L"ChinesePRC", "chi_sim"},    {L"ChineseTaiwan", "chi_tra"},
    {L"Corsican", "cos"},         {L"Croatian", "hrv"},          {L"Czech", "ces"},
    {L"Danish", "dan"},           {L"Digits", "eng"},            {L"Dutch", "nld"},
    {L"DutchBelgian", "nld"},     {L"English", "eng"},           {L"Esperanto", "epo"},
    {L"Estonian", "est"},         {L"Faeroese", "fao"},          {L"Farsi", "fas"},
    {L"Finnish", "fin"},          {L"French", "fra"},            {L"Frisian", "fry"},
    {L"GaelicScottish", "gla"},   {L"Galician", "glg"},          {L"German", "deu"},
    {L"GermanLuxembourg", "ltz"}, {L"GermanNewSpelling", "deu"}, {L"Greek", "ell"},
    {L"Hebrew", "heb"},           {L"Hungarian", "hun"},         {L"Icelandic", "isl"},
    {L"Indonesian", "ind"},       {L"Irish", "gle"},             {L"Italian", "ita"},
    {L"Japanese", "jpn"},         {L"JapaneseModern", "jpn"},    {L"Kazakh", "kaz"},
    {L"Kirgiz", "kir"},           {L"Korean", "kor"},            {L"KoreanHangul", "kor"},
    {L"Kurdish", "kmr"},          {L"Latin", "lat"},             {L"Latvian", "lav"},
    {L"Lithuanian", "lit"},       {L"Macedonian", "mkd"},        {L"Malay", "msa"},
    {L"Maltese", "mlt"},          {L"Maori", "mri"},             {L"Mongol", "mon"},
    {L"Norwegian", "nor"},        {L"NorwegianBokmal", "nor"},   {L"NorwegianNynorsk", "nor"},
    {L"OldEnglish", "enm"},       {L"OldFrench", "frm"},         {L"OldItalian", "ita_old"},
    {L"OldSpanish", "spa_old"},   {L"Pashto", "pus"},            {L"Polish", "pol"},
    {L"PortugueseBrazilian", "por"}, {L"PortugueseStandard", "por"}, {L"Quechua", "que"},
    {L"Romanian", "ron"},         {L"RomanianMoldavia", "ron"},  {L"Russian", "rus"},
    {L"RussianOldSpelling", "rus"}, {L"SerbianCyrillic", "srp"}, {L"SerbianLatin", "srp_latn"},
    {L"Slovak", "slk"},           {L"Slovenian", "slv"},         {L"Spanish", "spa"},
    {L"Swahili", "swa"},          {L"Swedish", "swe"},           {L"Tagalog", "tgl"},
    {L"Tajik", "tgk"},            {L"Tatar", "tat"},             {L"Thai", "tha"},
    {L"Turkish", "tur"},          {L"UighurCyrillic", "uig"},    {L"Ukrainian", "ukr"},
    {L"Urdu", "urd"},             {L"UzbekCyrillic", "uzb_cyrl"}, {L"UzbekLatin", "uzb"},
    {L"Vietnamese", "vie"},       {L"Welsh", "cym"},             {L"Yiddish", "yid"},
};

// Carries the language text unchanged. GetText hands out an allocated string, while Text gives
// code in this file a reference that is valid as long as the object lives.
class CLanguage final : public COcrCounted<IOcrLanguage> {
 public:
  explicit CLanguage(std::wstring text) : text_(std::move(text)) {}
  OcrResult GetText(wchar_t** text) override {
    if (!text) return kOcrPointer;
    *text = AllocOcrString(text_.c_str());
    return *text ? kOcrOk : kOcrOutOfMemory;
  }
  const std::wstring& Text() const { return text_; }

 private:
  std::wstring text_;
};

class CLanguageFactory final : public COcrCounted<IOcrLanguageFactory> {
 public:
  // A null text counts as an empty one, because a std::wstring must not be built from a null
  // pointer. Unknown names are not refused here; they show up when TesseractModelsOf resolves the
  // text.
  OcrResult CreateLanguage(const wchar_t* text, IOcrLanguage** language) override {
    if (!language) return kOcrPointer;
    *language = new (std::nothrow) CLanguage(text ? text : L"");
    return *language ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
  }
};

}  // namespace

std::string TesseractModelOf(const std::wstring& name) {
  // The match is exact, including case, so `english` finds nothing.
  for (const LanguageModel& entry : kModels) {
    if (name == entry.name) return entry.model;
  }
  return {};
}

// Resolves the names from left to right. `German,GermanNewSpelling+French` gives `deu`, `fra`: the
// second name finds `deu` already in the list. Names are not trimmed, so a space after a comma
// becomes part of the name and the lookup fails.
std::vector<std::string> TesseractModelsOf(const std::wstring& text, bool (*installed)(const std::string& model),
                                           std::vector<std::wstring>* missing) {
  std::vector<std::string> models;
  size_t start = 0;
  // The last name sets `start` to size + 1, which ends the loop. An empty text makes one pass with
  // an empty name and then falls through to the default.
  while (start <= text.size()) {
    size_t end = text.find_first_of(L",+", start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring name = text.substr(start, end - start);
    start = end + 1;
    // Doubled, leading or trailing separators produce empty names, which are not reported as
    // missing.
    if (name.empty()) continue;
    std::string model = TesseractModelOf(name);
    // The empty check comes first, so `installed` is asked only about models from the table. A
    // null `installed` accepts each of them.
    if (model.empty() || (installed && !installed(model))) {
      if (missing) missing->push_back(name);
      continue;
    }
    // A linear search keeps the order of first mention, which a set would lose. Only models are
    // made unique; a missing name given twice is reported twice.
    if (std::find(models.begin(), models.end(), model) == models.end()) models.push_back(model);
  }
  // Callers get at least one model. This default is added without asking `installed`, and
  // `missing` still names what was dropped.
  if (models.empty()) models.push_back("eng");
  return models;
}

IOcrLanguageFactory* NewOcrLanguageFactory() { return new (std::nothrow) CLanguageFactory(); }

std::wstring LanguageTextOf(IOcrObject* language) {
  // The cast yields null for a null pointer and for a language object of another class, so both
  // give an empty text, the same as a CLanguage made from an empty one.
  auto* own = dynamic_cast<CLanguage*>(language);
  return own ? own->Text() : std::wstring();
}

}  // namespace ocr
