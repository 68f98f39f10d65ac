#include "platform/pdf/form/pdfium_field_appearance.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_appearance_settings.h"
#include "platform/pdf/annot/pdfium_field_attr.h"
#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_variable_text.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

// Fill colour of selected list box rows.
constexpr const char* kSelectionColor = "0.6 0.75 0.85 rg";

std::string Num(float value) { return std::string(PdfiumRealToString(value).AsView()); }

std::string RectOp(float x, float y, float w, float h) {
  return Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re";
}

// A colour operator for an MK colour: components as the array gives them.
std::string ColorOp(const CPdfiumAppearanceSettings& mk, const char* key, bool stroke) {
  PdfiumMKColorType type = mk.GetColorType(key);
  int count = 0;
  const char* op = "";
  switch (type) {
    case PdfiumMKColorType::kTransparent:
      return std::string();
    case PdfiumMKColorType::kGray:
      count = 1;
      op = stroke ? "G" : "g";
      break;
    case PdfiumMKColorType::kRGB:
      count = 3;
      op = stroke ? "RG" : "rg";
      break;
    case PdfiumMKColorType::kCMYK:
      count = 4;
      op = stroke ? "K" : "k";
      break;
  }
  std::string text;
  for (int i = 0; i < count; ++i) text += Num(mk.GetColorComponent(key, i)) + " ";
  return text + op;
}

// Holds one reference on each font it loads from the document's font
// cache and gives them back when it goes.
class FontHolder {
 public:
  explicit FontHolder(CPdfiumDocument* document) : cache_(CPdfiumPageDataCache::Get(document)) {}
  ~FontHolder() {
    for (CPdfiumFont* font : held_) cache_->ReleaseFont(font);
  }
  FontHolder(const FontHolder&) = delete;
  FontHolder& operator=(const FontHolder&) = delete;

  CPdfiumFont* Load(CPdfiumDictionary* dict) {
    if (!cache_ || !dict) return nullptr;
    CPdfiumFont* font = cache_->GetFont(dict);
    if (font) held_.push_back(font);
    return font;
  }
  CPdfiumFont* Standard(const char* name, PdfiumStandardFontEncoding encoding) {
    if (!cache_) return nullptr;
    CPdfiumFont* font = cache_->GetStandardFont(name, encoding);
    if (font) held_.push_back(font);
    return font;
  }

 private:
  CPdfiumPageDataCache* cache_;
  std::vector<CPdfiumFont*> held_;
};

// The appearance of one widget being written.
class Builder {
 public:
  Builder(CPdfiumDocument* document, CPdfiumFormControl* control)
      : document_(document),
        control_(control),
        field_(control->GetField()),
        widget_(control->GetWidget()),
        mk_(control->GetMK()),
        fonts_(document) {}

  bool Run(bool force);
  // Whether the last Run drew every character of the value.
  bool Complete() const { return complete_; }

 private:
  void ReadGeometry();
  void ReadBorder();
  // The DA font: its resource name and font; Helvetica as "Helv" when the
  // DA names none that can be found.
  void ResolveTextFont();
  CPdfiumDictionary* FindFontDict(const CPdfiumByteString& tag) const;
  // The AcroForm dictionary (the shared empty one when absent).
  const CPdfiumDictionary& FormDict() const;
  // Q of the widget and its field, else of the AcroForm.
  int Alignment() const;
  std::string Background() const;
  std::string Border() const;
  std::string TextColor() const;
  // The text area inside the border, and the clip that shields the border.
  CPdfiumRect ContentRect() const;
  std::string TextBlock(CPdfiumVariableText* text) const;
  std::string TextFieldContent();
  std::string ComboBoxContent();
  std::string ListBoxContent();
  std::string PushButtonContent();
  bool WriteButtonStates(bool force);
  std::unique_ptr<CPdfiumDictionary> Resources(bool withText, bool withDingbats) const;
  void WriteStream(const CPdfiumByteString& state, const std::string& content,
                   std::unique_ptr<CPdfiumDictionary> resources);

  CPdfiumDocument* document_;
  CPdfiumFormControl* control_;
  CPdfiumFormField* field_;
  CPdfiumDictionary* widget_;
  CPdfiumAppearanceSettings mk_;
  FontHolder fonts_;
  CPdfiumDefaultAppearance da_;
  float width_ = 0;
  float height_ = 0;
  int rotation_ = 0;
  float borderWidth_ = 0;
  CPdfiumByteString borderStyle_;
  std::vector<float> dashes_;
  CPdfiumByteString fontTag_;
  CPdfiumFont* font_ = nullptr;
  CPdfiumDictionary* fontDict_ = nullptr;
  CPdfiumFont* dingbats_ = nullptr;
  bool complete_ = true;
};

void Builder::ReadGeometry() {
  CPdfiumRect rect = control_->GetRect();
  rotation_ = ((mk_.GetRotation() % 360) + 360) % 360 / 90 * 90;
  width_ = rect.Width();
  height_ = rect.Height();
  if (rotation_ == 90 || rotation_ == 270) std::swap(width_, height_);
}

void Builder::ReadBorder() {
  borderWidth_ = 1;
  borderStyle_ = "S";
  if (const CPdfiumDictionary* bs = widget_->GetDictFor("BS")) {
    if (bs->KeyExist("W")) borderWidth_ = bs->GetNumberFor("W");
    if (bs->KeyExist("S")) borderStyle_ = bs->GetNameFor("S");
    if (const CPdfiumArray* dash = bs->GetArrayFor("D")) {
      for (size_t i = 0; i < std::min<size_t>(dash->GetCount(), 8); ++i) dashes_.push_back(dash->GetNumberAt(i));
    }
  } else if (const CPdfiumArray* border = widget_->GetArrayFor("Border")) {
    if (border->GetCount() >= 3) borderWidth_ = border->GetNumberAt(2);
  }
  if (mk_.GetColorType("BC") == PdfiumMKColorType::kTransparent) borderWidth_ = 0;
  borderWidth_ = std::clamp(borderWidth_, 0.0f, std::min(width_, height_) / 2.0f);
  if (dashes_.empty()) dashes_ = {3};
}

const CPdfiumDictionary& Builder::FormDict() const {
  CPdfiumDictionary* root = document_ ? document_->GetRoot() : nullptr;
  return PdfiumDictOrEmpty(root ? root->GetDictFor("AcroForm") : nullptr);
}

int Builder::Alignment() const {
  if (field_->GetForm()) return control_->GetControlAlignment();
  const CPdfiumDictionary* starts[] = {widget_, field_->GetFieldDict()};
  for (const CPdfiumDictionary* start : starts) {
    const CPdfiumObject* q = PdfiumGetInheritedAttr(start, "Q");
    if (q && q->GetDirect() && q->GetDirect()->IsNumber()) return q->GetDirect()->GetInteger();
  }
  return FormDict().GetIntegerFor("Q");
}

CPdfiumDictionary* Builder::FindFontDict(const CPdfiumByteString& tag) const {
  if (tag.IsEmpty() || !document_) return nullptr;
  const CPdfiumDictionary* dr = FormDict().GetDictFor("DR");
  const CPdfiumDictionary* fonts = dr ? dr->GetDictFor("Font") : nullptr;
  if (CPdfiumDictionary* dict = fonts ? fonts->GetDictFor(tag.AsView()) : nullptr) return dict;
  const CPdfiumDictionary* page = widget_->GetDictFor("P");
  const CPdfiumDictionary* resources = page ? page->GetDictFor("Resources") : nullptr;
  fonts = resources ? resources->GetDictFor("Font") : nullptr;
  return fonts ? fonts->GetDictFor(tag.AsView()) : nullptr;
}

void Builder::ResolveTextFont() {
  fontTag_ = da_.GetFontName();
  fontDict_ = FindFontDict(fontTag_);
  font_ = fonts_.Load(fontDict_);
  if (font_) return;
  font_ = fonts_.Standard("Helvetica", PdfiumStandardFontEncoding::kWinAnsi);
  fontDict_ = font_ ? font_->GetFontDict() : nullptr;
  fontTag_ = "Helv";
}

std::string Builder::Background() const {
  std::string color = ColorOp(mk_, "BG", false);
  if (color.empty()) return std::string();
  return color + "\n" + RectOp(0, 0, width_, height_) + " f\n";
}

std::string Builder::Border() const {
  if (borderWidth_ <= 0) return std::string();
  const float w = borderWidth_;
  std::string out = ColorOp(mk_, "BC", true) + "\n" + Num(w) + " w\n";
  if (borderStyle_ == "U") {
    return out + "0 " + Num(w / 2) + " m " + Num(width_) + " " + Num(w / 2) + " l S\n";
  }
  if (borderStyle_ == "D") {
    out += "[";
    for (size_t i = 0; i < dashes_.size(); ++i) out += (i ? " " : "") + Num(dashes_[i]);
    out += "] 0 d\n";
  }
  out += RectOp(w / 2, w / 2, width_ - w, height_ - w) + " S\n";
  if (borderStyle_ == "D") out += "[] 0 d\n";
  if (borderStyle_ == "B" || borderStyle_ == "I") {
    // The bevel: a light band along the top and left, a dark one along the
    // bottom and right.
    std::string light = borderStyle_ == "B" ? "1 g" : "0.5 g";
    std::string dark = borderStyle_ == "B" ? "0.5 g" : "0.75 g";
    auto polygon = [&](std::initializer_list<std::pair<float, float>> points) {
      std::string path;
      bool first = true;
      for (const auto& [x, y] : points) {
        path += Num(x) + " " + Num(y) + (first ? " m " : " l ");
        first = false;
      }
      return path + "h f\n";
    };
    float r = width_ - w, t = height_ - w;
    out += light + "\n" +
           polygon({{w, w}, {w, t}, {r, t}, {r - w, t - w}, {2 * w, t - w}, {2 * w, 2 * w}});
    out += dark + "\n" +
           polygon({{r, t}, {r, w}, {w, w}, {2 * w, 2 * w}, {r - w, 2 * w}, {r - w, t - w}});
  }
  return out;
}

std::string Builder::TextColor() const {
  CPdfiumByteString color = da_.GetFillColorText();
  return color.IsEmpty() ? std::string("0 g") : std::string(color.AsView());
}

CPdfiumRect Builder::ContentRect() const {
  float inset = borderWidth_ * ((borderStyle_ == "B" || borderStyle_ == "I") ? 2.0f : 1.0f);
  inset = std::min(inset, std::min(width_, height_) / 2.0f);
  return CPdfiumRect::FromLRBT(inset, width_ - inset, inset, height_ - inset);
}

std::string Builder::TextBlock(CPdfiumVariableText* text) const {
  CPdfiumRect clip = ContentRect();
  std::string out = "/Tx BMC\nq\n" + RectOp(clip.left, clip.bottom, clip.Width(), clip.Height()) + " W\nn\n";
  text->Layout();
  std::string ops = text->GenerateTextOperators();
  if (!ops.empty()) {
    std::string tag;
    PdfiumAppendName(fontTag_.AsView(), &tag);
    out += "BT\n" + tag + " " + Num(text->GetFontSize()) + " Tf\n" + TextColor() + "\n" + ops + "ET\n";
  }
  return out + "Q\nEMC\n";
}

std::string Builder::TextFieldContent() {
  uint32_t flags = field_->GetFieldFlags();
  CPdfiumVariableText text(font_);
  CPdfiumRect content = ContentRect();
  bool multiLine = (flags & pdfium_field_flags::kMultiline) != 0;
  int maxLen = field_->GetMaxLen();
  bool comb = (flags & pdfium_field_flags::kComb) && maxLen > 0 && !multiLine &&
              !(flags & (pdfium_field_flags::kPassword | pdfium_field_flags::kFileSelect));
  // Comb cells span the whole content area; other text keeps two units
  // from the border.
  float pad = comb ? 0.0f : 2.0f;
  text.SetPlateRect(CPdfiumRect::FromLRBT(content.left + pad, content.right - pad, content.bottom + (multiLine ? pad : 0),
                                          content.top - (multiLine ? pad : 0)));
  text.SetFontSize(da_.GetFontSize());
  text.SetAlignment(Alignment());
  text.SetMultiLine(multiLine);
  text.SetAutoWrap(true);
  text.SetLimitChar(maxLen);
  if (comb) text.SetCharArray(maxLen);
  if (flags & pdfium_field_flags::kPassword) text.SetPasswordChar(L'*');
  text.SetText(field_->GetValue());
  complete_ = text.CanEncodeText();
  return Background() + Border() + TextBlock(&text);
}

std::string Builder::ComboBoxContent() {
  CPdfiumWideString value = field_->GetValue();
  for (int i = 0; i < field_->CountOptions(); ++i) {
    if (field_->GetOptionValue(i) == value) {
      value = field_->GetOptionLabel(i);
      break;
    }
  }
  CPdfiumVariableText text(font_);
  CPdfiumRect content = ContentRect();
  text.SetPlateRect(CPdfiumRect::FromLRBT(content.left + 2, content.right - 2, content.bottom, content.top));
  text.SetFontSize(da_.GetFontSize());
  text.SetAlignment(Alignment());
  text.SetText(value);
  complete_ = text.CanEncodeText();
  return Background() + Border() + TextBlock(&text);
}

std::string Builder::ListBoxContent() {
  CPdfiumRect content = ContentRect();
  float size = da_.GetFontSize();
  if (size <= 0) size = CPdfiumVariableText::kDefaultMultiLineFontSize;
  int top = std::max(field_->GetTopVisibleIndex(), 0);
  CPdfiumWideString labels;
  for (int i = top; i < field_->CountOptions(); ++i) {
    CPdfiumWideString label = field_->GetOptionLabel(i);
    for (wchar_t ch : label) labels += (ch == L'\r' || ch == L'\n') ? L' ' : ch;
    labels += L"\n";
  }
  CPdfiumVariableText text(font_);
  text.SetPlateRect(CPdfiumRect::FromLRBT(content.left + 2, content.right - 2, content.bottom, content.top));
  text.SetFontSize(size);
  text.SetAlignment(Alignment());
  text.SetMultiLine(true);
  text.SetAutoWrap(false);
  text.SetText(labels);
  text.Layout();
  // Rows: the layout's line pitch, from the top of the content area.
  std::string rows;
  const auto& lines = text.GetLines();
  float pitch = lines.size() > 1 ? lines[0].baseline - lines[1].baseline : size;
  for (int i = top; i < field_->CountOptions(); ++i) {
    float rowTop = content.top - static_cast<float>(i - top) * pitch;
    if (rowTop <= content.bottom) break;
    if (field_->IsItemSelected(i)) {
      rows += std::string(kSelectionColor) + "\n" +
              RectOp(content.left, rowTop - pitch, content.Width(), pitch) + " f\n";
    }
  }
  CPdfiumRect clip = content;
  std::string out = Background() + Border() + "/Tx BMC\nq\n" +
                    RectOp(clip.left, clip.bottom, clip.Width(), clip.Height()) + " W\nn\n" + rows;
  std::string ops = text.GenerateTextOperators();
  if (!ops.empty()) {
    std::string tag;
    PdfiumAppendName(fontTag_.AsView(), &tag);
    out += "BT\n" + tag + " " + Num(size) + " Tf\n" + TextColor() + "\n" + ops + "ET\n";
  }
  return out + "Q\nEMC\n";
}

std::string Builder::PushButtonContent() {
  CPdfiumVariableText text(font_);
  CPdfiumRect content = ContentRect();
  text.SetPlateRect(CPdfiumRect::FromLRBT(content.left + 2, content.right - 2, content.bottom, content.top));
  text.SetFontSize(da_.GetFontSize());
  text.SetAlignment(1);
  text.SetText(control_->GetNormalCaption());
  text.Layout();
  std::string out = Background() + Border();
  std::string ops = text.GenerateTextOperators();
  if (ops.empty()) return out;
  std::string tag;
  PdfiumAppendName(fontTag_.AsView(), &tag);
  return out + "q\nBT\n" + tag + " " + Num(text.GetFontSize()) + " Tf\n" + TextColor() + "\n" + ops + "ET\nQ\n";
}

std::unique_ptr<CPdfiumDictionary> Builder::Resources(bool withText, bool withDingbats) const {
  auto resources = std::make_unique<CPdfiumDictionary>();
  auto fonts = std::make_unique<CPdfiumDictionary>();
  if (withText && fontDict_) {
    // A font stored directly in DR is copied; an indirect one is referred to.
    if (fontDict_->IsDirect()) {
      fonts->SetFor(fontTag_.AsView(), fontDict_->Clone());
    } else {
      fonts->SetFor(fontTag_.AsView(), fontDict_, document_);
    }
  }
  if (withDingbats && dingbats_) fonts->SetFor("ZaDb", dingbats_->GetFontDict(), document_);
  if (!fonts->IsEmpty()) resources->SetFor("Font", std::move(fonts));
  return resources;
}

void Builder::WriteStream(const CPdfiumByteString& state, const std::string& content,
                          std::unique_ptr<CPdfiumDictionary> resources) {
  CPdfiumDictionary* ap = widget_->GetDictFor("AP");
  if (!ap) ap = widget_->SetNewFor<CPdfiumDictionary>("AP");
  CPdfiumDictionary* holder = ap;
  std::string_view key = "N";
  if (!state.IsEmpty()) {
    CPdfiumObject* normal = ap->GetDirectObjectFor("N");
    holder = normal ? normal->AsDictionary() : nullptr;
    if (!holder) holder = ap->SetNewFor<CPdfiumDictionary>("N");
    key = state.AsView();
  }
  CPdfiumStream* stream = holder->GetStreamFor(key);
  if (!stream || stream->IsDirect()) {
    stream = document_->NewIndirect<CPdfiumStream>();
    if (!stream) return;
    holder->SetFor(key, stream, document_);
  }
  CPdfiumDictionary* dict = stream->GetDict();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Form");
  dict->SetRectFor("BBox", CPdfiumRect::FromLRBT(0, width_, 0, height_));
  switch (rotation_) {
    case 90:
      dict->SetMatrixFor("Matrix", CPdfiumMatrix(0, 1, -1, 0, 0, 0));
      break;
    case 180:
      dict->SetMatrixFor("Matrix", CPdfiumMatrix(-1, 0, 0, -1, 0, 0));
      break;
    case 270:
      dict->SetMatrixFor("Matrix", CPdfiumMatrix(0, -1, 1, 0, 0, 0));
      break;
    default:
      dict->RemoveFor("Matrix");
      break;
  }
  dict->SetFor("Resources", std::move(resources));
  stream->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
}

bool Builder::WriteButtonStates(bool force) {
  CPdfiumByteString onState = control_->GetOnStateName();
  if (onState.IsEmpty()) onState = "Yes";
  if (!force) {
    const CPdfiumDictionary* ap = widget_->GetDictFor("AP");
    const CPdfiumObject* normal = ap ? ap->GetDirectObjectFor("N") : nullptr;
    const CPdfiumDictionary* states = normal ? normal->AsDictionary() : nullptr;
    if (states && states->GetStreamFor(onState.AsView()) && states->GetStreamFor("Off")) return true;
  }
  bool radio = field_->GetType() == PdfiumFieldType::kRadioButton;
  CPdfiumWideString caption = control_->GetNormalCaption();
  uint8_t glyph = caption.IsEmpty() ? (radio ? 'l' : '4') : static_cast<uint8_t>(caption[0] & 0xFF);
  dingbats_ = fonts_.Standard("ZapfDingbats", PdfiumStandardFontEncoding::kZapfDingbats);
  std::string frame = Background() + Border();
  std::string mark;
  if (dingbats_) {
    CPdfiumRect content = ContentRect();
    CPdfiumIntRect box = dingbats_->GetCharBBox(glyph);
    float boxW = static_cast<float>(box.Width()) / 1000.0f;
    float boxH = static_cast<float>(box.Height()) / 1000.0f;
    if (boxW <= 0 || boxH <= 0) {
      boxW = static_cast<float>(dingbats_->GetCharWidthF(glyph)) / 1000.0f;
      boxH = boxW;
    }
    float size = da_.GetFontName() == "ZaDb" ? da_.GetFontSize() : 0.0f;
    if (size <= 0 && boxW > 0 && boxH > 0) size = std::min(content.Width() / boxW, content.Height() / boxH) * 0.8f;
    float x = (width_ - boxW * size) / 2.0f - static_cast<float>(box.left) * size / 1000.0f;
    float y = (height_ - boxH * size) / 2.0f - static_cast<float>(box.bottom) * size / 1000.0f;
    std::string text;
    PdfiumAppendString(std::string_view(reinterpret_cast<const char*>(&glyph), 1), false, &text);
    mark = "q\nBT\n/ZaDb " + Num(size) + " Tf\n" + TextColor() + "\n" + Num(x) + " " + Num(y) + " Td\n" + text +
           " Tj\nET\nQ\n";
  }
  WriteStream(onState, frame + mark, Resources(false, true));
  WriteStream("Off", frame, Resources(false, false));
  if (!widget_->KeyExist("AS")) {
    widget_->SetNewFor<CPdfiumName>("AS", control_->IsChecked() ? onState : CPdfiumByteString("Off"));
  }
  return true;
}

bool Builder::Run(bool force) {
  if (!document_ || !widget_ || !widget_->KeyExist("Rect")) return false;
  PdfiumFieldType type = field_->GetType();
  if (type == PdfiumFieldType::kUnknown || type == PdfiumFieldType::kSignature) return false;
  ReadGeometry();
  ReadBorder();
  da_ = control_->GetDefaultAppearance();
  if (da_.IsEmpty() && !field_->GetForm()) da_ = CPdfiumDefaultAppearance(FormDict().GetStringFor("DA"));
  if (type == PdfiumFieldType::kCheckBox || type == PdfiumFieldType::kRadioButton) return WriteButtonStates(force);
  if (type == PdfiumFieldType::kPushButton && !force &&
      CPdfiumAnnot::GetAnnotAP(widget_, PdfiumAppearanceMode::kNormal)) {
    return true;
  }
  ResolveTextFont();
  std::string content;
  switch (type) {
    case PdfiumFieldType::kComboBox:
      content = ComboBoxContent();
      break;
    case PdfiumFieldType::kListBox:
      content = ListBoxContent();
      break;
    case PdfiumFieldType::kPushButton:
      content = PushButtonContent();
      break;
    default:
      content = TextFieldContent();
      break;
  }
  WriteStream(CPdfiumByteString(), content, Resources(true, false));
  return true;
}

}  // namespace

bool CPdfiumFieldAppearance::Generate(CPdfiumDocument* document, CPdfiumFormControl* control, bool force,
                                      bool* complete) {
  if (complete) *complete = false;
  if (!control || !control->GetField()) return false;
  Builder builder(document, control);
  const bool written = builder.Run(force);
  if (complete) *complete = written && builder.Complete();
  return written;
}

bool CPdfiumFieldAppearance::GenerateWidget(CPdfiumDocument* document, CPdfiumDictionary* widget, bool force) {
  if (!widget) return false;
  // The field of a widget: the widget itself when it is named, else its
  // parent.
  CPdfiumDictionary* fieldDict = widget;
  if (!widget->KeyExist("T")) {
    if (CPdfiumDictionary* parent = widget->GetDictFor("Parent")) fieldDict = parent;
  }
  CPdfiumFormField field(nullptr, fieldDict);
  CPdfiumFormControl control(&field, widget);
  return Builder(document, &control).Run(force);
}
