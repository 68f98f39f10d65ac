// The fixed defaults every presentation carries: the presentation part's
// sizes, default text style and slide guides; the document properties;
// the view, table-style and presentation properties.

#include <string>
#include <utility>
#include <vector>

#include "api/document_properties.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/opc_app_properties_part.h"
#include "writers/ooxml/opc_core_properties_part.h"
#include "writers/ooxml/pdf_date.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pml/view_properties.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/pptx/pptx_property_parts.h"
#include "writers/pptx/pptx_writer_document.h"

namespace {

// Lengths here are in EMU, 914400 to the inch. Width to height is 4:3, which the presentation
// format text in WriteDocPropsDefaults also states.
constexpr int32_t kDefaultSlideWidth = 9144000;   // 10 inches
constexpr int32_t kDefaultSlideHeight = 6858000;  // 7.5 inches
constexpr int32_t kLevelIndentStep = 457200;      // half an inch
// One inch, so two indent steps.
constexpr int32_t kTabSize = 914400;
// Used twice: as the core title when the properties have none, and always as the slide title in
// the app part's list of part names.
constexpr wchar_t kDefaultTitle[] = L"PowerPoint 演示文稿";
constexpr wchar_t kDefaultAuthor[] = L"zt";
// Already in the W3CDTF form that PdfDateToW3cdtf produces, since it stands in for that function's
// result.
constexpr wchar_t kDefaultDate[] = L"2017-10-23T09:06:44Z";

// A child of `parent` (unique) declaring `prefix` and carrying "val".
void AddExtensionValue(CXmlNode& parent, std::string_view name, std::string_view prefix,
                           std::string_view uri, int32_t value) {
  CXmlNode child(parent.GetDocument(), parent.AddChild(name, true));
  // The element name already carries the prefix bound here, so the two arguments must agree:
  // "p14:defaultImageDpi" needs "xmlns:p14".
  child.SetAttributeString(prefix, uri);
  child.SetAttributeInt("val", value);
}

// A "p15:guide" of the presentation's slide guides, with its colour.
void AddSlideGuide(CXmlNode& guides, int32_t id, bool horizontal, int32_t position) {
  // Not unique, unlike the colour inside it, because one list holds several guides of this name.
  // The p15 prefix is declared on the list by the caller.
  CXmlNode guide(guides.GetDocument(), guides.AddChild("p15:guide", false));
  guide.SetAttributeInt("id", id);
  // A guide without "orient" is vertical by default, so only horizontal ones carry the attribute.
  if (horizontal) guide.SetAttributeString("orient", "horz");
  guide.SetAttributeInt("pos", position);
  CXmlNode color(guide.GetDocument(), guide.AddChild("p15:clr", true));
  CXmlNode(color.GetDocument(), color.AddChild("a:srgbClr", true)).SetAttributeString("val", "A4A3A4");
}

// A view scale is a fraction for each axis. With the denominator fixed at 100 the numerator reads
// as a percentage: 115 gives 115/100 both ways.
void SetScale(pml::CCommonViewProperties& view, int32_t percent) {
  view.SetScaleSxN(percent);
  view.SetScaleSxD(100);
  view.SetScaleSyN(percent);
  view.SetScaleSyD(100);
}

}  // namespace

// Fills the presentation root in place. A missing package, part or root ends it without a result,
// so a caller cannot tell from the call whether anything was written.
void CPptxWriterDocument::WritePresentationDefaults() {
  if (!package_ || !package_->GetPresentation()) return;
  std::shared_ptr<pml::CPresentation> root = package_->GetPresentation()->GetRoot();
  if (!root) return;
  root->SetSaveSubsetFonts(true);
  root->AddSldMasterIdLst();
  root->AddSldIdLst();
  root->SetSldSzCx(kDefaultSlideWidth);
  root->SetSldSzCy(kDefaultSlideHeight);
  // Notes pages are portrait: the slide's two sizes swapped, 6858000 wide and 9144000 high.
  root->SetNotesSzCx(kDefaultSlideHeight);
  root->SetNotesSzCy(kDefaultSlideWidth);
  if (auto defaults = root->AddDefaultTextStyleDefPPr()) {
    defaults->AddDefRPr();
  }
  // Levels count from 1, while the margin counts from 0: level 1 starts at 0, level 3 at 914400
  // and level 9 at 3657600. A level that cannot be made is skipped and the rest still follow.
  for (uint64_t level = 1; level <= 9; ++level) {
    auto properties = root->AddDefaultTextStyleLvlPPr(level);
    if (!properties) continue;
    properties->SetMarL(static_cast<int32_t>(level - 1) * kLevelIndentStep);
    properties->SetAlgn(dml::TextAlignType::kL);
    properties->SetDefTabSz(kTabSize);
    properties->SetRtl(false);
    properties->SetEaLnBrk(true);
    properties->SetLatinLnBrk(false);
    properties->SetHangingPunct(true);
    auto run = properties->AddDefRPr();
    if (!run) continue;
    // Font sizes are in hundredths of a point: 18 pt text, kerned from 12 pt upwards.
    run->SetSz(1800);
    run->SetKern(1200);
    // The colour and the three typefaces below are references into the theme, not fixed values, so
    // default text follows whatever theme the presentation carries.
    if (auto color = run->GetOrAddSolidFillSchemeClr()) color->SetVal(dml::SchemeColorVal::kTx1);
    run->SetLatinTypeface("+mn-lt");
    run->SetEaTypeface("+mn-ea");
    run->SetCsTypeface("+mn-cs");
  }
  auto extensions = root->AddExtLst();
  // Sizes and text styles are already set by now, so giving up here loses only the slide guides.
  if (!extensions) return;
  auto extension = extensions->AddExt();
  if (!extension) return;
  extension->SetUri("{EFAFB233-063F-42B5-8137-9DF3F51BA10A}");
  CXmlNode guides(extension->GetDocument(), extension->AddChild("p15:sldGuideLst", true));
  guides.SetAttributeString("xmlns:p15", ooxml::ns::kP15);
  // The two guides cross at the middle of the slide. At 576 units to the inch, 2160 is 3.75
  // inches, half the height, and 2880 is 5 inches, half the width.
  AddSlideGuide(guides, 1, true, 2160);
  AddSlideGuide(guides, 2, false, 2880);
}

// The app and core parts are handled independently: without the app part the core part is still
// filled. The caller's properties reach only the core part; the app part gets fixed values and the
// slide count.
void CPptxWriterDocument::WriteDocPropsDefaults(const CDocumentProperties& properties) {
  if (!package_) return;
  if (std::shared_ptr<COpcAppPropertiesPart> app = package_->GetAppProperties()) {
    app->SetTotalTime(0);
    app->SetWords(0);
    app->SetApplication(L"Microsoft Office PowerPoint");
    app->SetPresentationFormat(L"全屏显示(4:3)");
    app->SetParagraphs(0);
    // Capped before the cast, so a count beyond the 32-bit range cannot turn negative. It is read
    // at this moment, so slides should be in the package before this call.
    app->SetSlides(static_cast<int32_t>(std::min<uint64_t>(package_->GetSlideCount(), INT32_MAX)));
    app->SetNotes(0);
    app->SetHiddenSlides(0);
    app->SetMMClips(0);
    app->SetScaleCrop(false);
    // The counts describe how the next list is divided, in the same order: 3 fonts, 1 theme and 1
    // slide title make its 5 names. Change both lists together.
    app->SetHeadingPairs({{L"已用的字体", 3}, {L"主题", 1}, {L"幻灯片标题", 1}});
    app->SetTitlesOfParts({L"等线", L"等线 Light", L"Arial", L"Office 主题", kDefaultTitle});
    app->SetLinksUpToDate(false);
    app->SetSharedDoc(false);
    app->SetHyperlinksChanged(false);
    app->SetAppVersion("16.0000");
  }
  std::shared_ptr<COpcCorePropertiesPart> core = package_->GetCoreProperties();
  if (!core) return;
  core->SetTitle(properties.title.empty() ? std::wstring(kDefaultTitle) : properties.title);
  core->SetCreator(properties.author.empty() ? std::wstring(kDefaultAuthor) : properties.author);
  core->SetLastModifiedBy(kDefaultAuthor);
  core->SetRevision(1);
  // A date that does not convert is replaced by the fixed one, so both dates are set whatever the
  // input holds.
  core->SetCreated(PdfDateToW3cdtf(properties.creationDate).value_or(kDefaultDate));
  core->SetModified(PdfDateToW3cdtf(properties.modDate).value_or(kDefaultDate));
  // Subject and keywords have no default; when empty they are not set at all.
  if (!properties.subject.empty()) core->SetSubject(properties.subject);
  if (!properties.keywords.empty()) core->SetKeywords(properties.keywords);
}

// False means only that the package, the part or its root is missing. A child that cannot be added
// is skipped and the result is still true.
bool CPptxWriterDocument::WriteViewPropsDefaults() {
  if (!package_ || !package_->GetViewProps()) return false;
  std::shared_ptr<pml::CViewProperties> root = package_->GetViewProps()->GetRoot();
  if (!root) return false;
  if (auto normal = root->AddNormalViewPr()) {
    normal->SetHorzBarState(pml::SplitterBarState::kMaximized);
    // Pane sizes are in thousandths of a percent: 15987 is about 16% and 94660 below about 94.7%.
    normal->SetRestoredLeftSz(15987);
    normal->SetRestoredLeftAutoAdjust(false);
    normal->SetRestoredTopSz(94660);
  }
  if (auto slide = root->AddCSldViewPr()) {
    if (auto view = slide->AddCViewPr()) {
      view->SetVarScale(true);
      SetScale(*view, 115);
      view->SetOriginX(1476);
      view->SetOriginY(114);
    }
    if (auto guide = slide->AddGuide()) {
      guide->SetOrient(pml::Direction::kHorz);
      guide->SetPos(2160);
    }
    // A second AddGuide call makes the second guide. Its orientation is left at the schema's
    // default, vertical. The positions match the slide guides of WritePresentationDefaults.
    if (auto guide = slide->AddGuide()) guide->SetPos(2880);
  }
  if (auto notes = root->AddNotesTextCViewPr()) {
    SetScale(*notes, 100);
    notes->SetOriginX(0);
    notes->SetOriginY(0);
  }
  // About 2 mm in EMU, the same in both directions.
  root->SetGridSpacingCx(72008);
  root->SetGridSpacingCy(72008);
  return true;
}

bool CPptxWriterDocument::WriteTableStylesDefaults() {
  if (!package_ || !package_->GetTableStyles()) return false;
  std::shared_ptr<dml::CTableStyleList> root = package_->GetTableStyles()->GetRoot();
  if (!root) return false;
  root->SetAttributeString("xmlns:a", ooxml::ns::kA);
  // Names the default table style by its id only; no style definition is added to the list here.
  root->SetDef("{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}");
  return true;
}

bool CPptxWriterDocument::WritePresPropsDefaults() {
  if (!package_ || !package_->GetPresProps()) return false;
  std::shared_ptr<pml::CPresentationProperties> root = package_->GetPresProps()->GetRoot();
  if (!root) return false;
  auto extensions = root->AddExtLst();
  // True although nothing was added: the root exists, and the extensions are optional.
  if (!extensions) return true;
  struct Entry {
    const char* uri;
    const char* name;
    const char* prefix;
    const char* namespaceUri;
    int32_t value;
  };
  // In each row the id, the prefixed name, the prefix declaration and the namespace belong
  // together, so a new entry must supply all four consistently.
  const Entry entries[] = {
      {"{E76CE94A-603C-4142-B9EB-6D1370010A27}", "p14:discardImageEditData", "xmlns:p14", ooxml::ns::kP14, 0},
      {"{D31A062A-798A-4329-ABDD-BBA856620510}", "p14:defaultImageDpi", "xmlns:p14", ooxml::ns::kP14, 220},
      {"{FD5EFAAD-0ECE-453E-9831-46B23BE46B34}", "p15:chartTrackingRefBased", "xmlns:p15", ooxml::ns::kP15, 0},
  };
  for (const Entry& entry : entries) {
    auto extension = extensions->AddExt();
    if (!extension) continue;
    extension->SetUri(entry.uri);
    AddExtensionValue(*extension, entry.name, entry.prefix, entry.namespaceUri, entry.value);
  }
  return true;
}
