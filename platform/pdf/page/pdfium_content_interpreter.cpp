#include "platform/pdf/page/pdfium_content_interpreter.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"

namespace {

// Operators packed into one number (all are at most three bytes).
constexpr uint32_t Key(std::string_view op) {
  uint32_t key = 0;
  for (char c : op) key = key << 8 | static_cast<uint8_t>(c);
  return key;
}

// Inline image keys and values written in their abbreviated forms.
struct Abbreviation {
  const char* shortName;
  const char* fullName;
};
constexpr Abbreviation kInlineKeys[] = {
    {"BPC", "BitsPerComponent"}, {"CS", "ColorSpace"}, {"D", "Decode"},  {"DP", "DecodeParms"},
    {"F", "Filter"},             {"H", "Height"},      {"IM", "ImageMask"}, {"I", "Interpolate"},
    {"W", "Width"},              {"L", "Length"},
};
constexpr Abbreviation kInlineValues[] = {
    {"G", "DeviceGray"},        {"RGB", "DeviceRGB"},       {"CMYK", "DeviceCMYK"},     {"I", "Indexed"},
    {"AHx", "ASCIIHexDecode"},  {"A85", "ASCII85Decode"},   {"LZW", "LZWDecode"},       {"Fl", "FlateDecode"},
    {"RL", "RunLengthDecode"},  {"CCF", "CCITTFaxDecode"},  {"DCT", "DCTDecode"},
};

const char* Expand(std::string_view name, const Abbreviation* table, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (name == table[i].shortName) return table[i].fullName;
  }
  return nullptr;
}

// Replaces abbreviated names in an inline image value (a name or an array
// of names, as Filter and ColorSpace take).
void ExpandValue(CPdfiumObject* value) {
  if (!value) return;
  if (CPdfiumName* name = value->AsName()) {
    if (const char* full = Expand(name->GetName().AsView(), kInlineValues, std::size(kInlineValues))) {
      name->SetName(full);
    }
    return;
  }
  if (CPdfiumArray* array = value->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) ExpandValue(array->GetObjectAt(i));
  }
}

bool IsFinite(float v) { return std::isfinite(v); }

}  // namespace

CPdfiumContentInterpreter::CPdfiumContentInterpreter(CPdfiumPageObjects* holder, std::span<const uint8_t> data,
                                                     const CPdfiumGraphicStates* states,
                                                     CPdfiumContentParser::Context* context)
    : holder_(holder),
      cache_(CPdfiumPageDataCache::Get(holder->GetDocument())),
      context_(context),
      lexer_(data),
      operands_(8) {
  states_.DefaultStates();
  if (states) {
    states_.graphState = states->graphState;
    states_.colorState = states->colorState;
    states_.textState = states->textState;
    states_.generalState = states->generalState;
    // A transparency group is composited with the invoking alphas, blend
    // mode and soft mask as a whole, so its content starts without them.
    if (holder->GetTransparency() & CPdfiumPageObjects::kTransparencyGroup) ResetGroupEntries();
  }
}

void CPdfiumContentInterpreter::ResetGroupEntries() {
  const CPdfiumGeneralState& general = states_.generalState;
  if (general.GetBlendType() == PdfiumBlendMode::kNormal && !general.GetSoftMask() && general.GetFillAlpha() == 1.0f &&
      general.GetStrokeAlpha() == 1.0f) {
    return;
  }
  CPdfiumGeneralStateData* data = states_.generalState.GetWritable();
  data->SetBlendMode("Normal");
  data->softMask = nullptr;
  data->softMaskMatrix = CPdfiumMatrix();
  data->fillAlpha = 1.0f;
  data->strokeAlpha = 1.0f;
}

CPdfiumContentInterpreter::~CPdfiumContentInterpreter() = default;

// Operands.

const CPdfiumContentInterpreter::Operand* CPdfiumContentInterpreter::GetOperand(size_t fromEnd) const {
  if (fromEnd >= operandCount_) return nullptr;
  const size_t index = (operandStart_ + operandCount_ - 1 - fromEnd) % operands_.size();
  return &operands_[index];
}

float CPdfiumContentInterpreter::GetNumber(size_t fromEnd) const {
  const Operand* operand = GetOperand(fromEnd);
  if (!operand) return 0.0f;
  if (operand->kind == Operand::Kind::kNumber) return operand->number;
  if (operand->kind == Operand::Kind::kObject && operand->object) return operand->object->GetNumber();
  return 0.0f;
}

int32_t CPdfiumContentInterpreter::GetInteger(size_t fromEnd) const {
  const Operand* operand = GetOperand(fromEnd);
  if (!operand || operand->kind != Operand::Kind::kNumber) return 0;
  if (operand->isInteger) return operand->integer;
  const float v = operand->number;
  return v >= 2147483647.0f ? INT32_MAX : v <= -2147483648.0f ? INT32_MIN : static_cast<int32_t>(v);
}

std::string_view CPdfiumContentInterpreter::GetName(size_t fromEnd) const {
  const Operand* operand = GetOperand(fromEnd);
  return operand && operand->kind == Operand::Kind::kName ? std::string_view(operand->text) : std::string_view();
}

const CPdfiumObject* CPdfiumContentInterpreter::GetObject(size_t fromEnd) const {
  const Operand* operand = GetOperand(fromEnd);
  return operand && operand->kind == Operand::Kind::kObject ? operand->object.get() : nullptr;
}

CPdfiumContentInterpreter::Operand* CPdfiumContentInterpreter::PushOperand() {
  if (operandCount_ == operands_.size()) {
    if (operands_.size() < pdfium_page_limits::kMaxOperands) {
      // Room to grow: make the ring start at 0 and add a slot.
      std::rotate(operands_.begin(), operands_.begin() + static_cast<long>(operandStart_), operands_.end());
      operandStart_ = 0;
      operands_.emplace_back();
    } else {
      // Too many operands: the oldest one goes.
      operands_[operandStart_].object.reset();
      operandStart_ = (operandStart_ + 1) % operands_.size();
      --operandCount_;
    }
  }
  Operand* operand = &operands_[(operandStart_ + operandCount_) % operands_.size()];
  ++operandCount_;
  operand->object.reset();
  return operand;
}

void CPdfiumContentInterpreter::ClearOperands() {
  for (size_t i = 0; i < operandCount_; ++i) {
    Operand& operand = operands_[(operandStart_ + i) % operands_.size()];
    if (operand.object) operand.object.reset();
  }
  operandStart_ = 0;
  operandCount_ = 0;
}

void CPdfiumContentInterpreter::Stop() {
  stoppedEarly_ = true;
  done_ = true;
}

// The main loop.

bool CPdfiumContentInterpreter::Step(int maxOperators) {
  int operators = 0;
  while (!done_ && operators < maxOperators) {
    const CPdfiumContentLexer::Token token = lexer_.Next();
    switch (token) {
      case CPdfiumContentLexer::Token::kEnd:
        done_ = true;
        break;
      case CPdfiumContentLexer::Token::kNumber: {
        Operand* operand = PushOperand();
        operand->kind = Operand::Kind::kNumber;
        operand->number = lexer_.GetNumber();
        operand->isInteger = lexer_.IsInteger();
        operand->integer = lexer_.GetInteger();
        break;
      }
      case CPdfiumContentLexer::Token::kName:
      case CPdfiumContentLexer::Token::kString: {
        Operand* operand = PushOperand();
        operand->kind = token == CPdfiumContentLexer::Token::kName ? Operand::Kind::kName : Operand::Kind::kString;
        operand->text.assign(lexer_.GetText());
        operand->hex = lexer_.IsHexString();
        break;
      }
      case CPdfiumContentLexer::Token::kArrayStart:
      case CPdfiumContentLexer::Token::kDictStart: {
        std::unique_ptr<CPdfiumObject> object = lexer_.ReadContainer(token);
        if (!object) {
          // Unterminated, too deep or too large: nothing after it can be
          // trusted.
          Stop();
          break;
        }
        Operand* operand = PushOperand();
        operand->kind = Operand::Kind::kObject;
        operand->object = std::move(object);
        break;
      }
      case CPdfiumContentLexer::Token::kArrayEnd:
      case CPdfiumContentLexer::Token::kDictEnd:
        break;
      case CPdfiumContentLexer::Token::kKeyword: {
        const std::string_view word = lexer_.GetText();
        if (word == "true" || word == "false" || word == "null") {
          Operand* operand = PushOperand();
          operand->kind = Operand::Kind::kObject;
          operand->object = lexer_.ReadObject(token);
          break;
        }
        if (++context_->budget->operators > pdfium_page_limits::kMaxPageOperators) {
          context_->budget->exhausted = true;
          Stop();
          break;
        }
        ++operators;
        const std::string op(word);
        RunOperator(op);
        ClearOperands();
        break;
      }
    }
    if (context_->budget->exhausted) Stop();
  }
  if (done_) HandleEndText();
  return done_;
}

bool CPdfiumContentInterpreter::RunOperator(std::string_view op) {
  if (op.size() > 3) return false;
  const size_t n = CountOperands();
  switch (Key(op)) {
    // General graphics state.
    case Key("q"):
      HandleSave();
      return true;
    case Key("Q"):
      HandleRestore();
      return true;
    case Key("cm"):
      if (n >= 6) HandleConcat();
      return true;
    case Key("w"):
      if (n >= 1) states_.graphState.SetLineWidth(std::fabs(GetNumber(0)));
      return true;
    case Key("J"):
      if (n >= 1) states_.graphState.SetLineCap(static_cast<PdfiumLineCap>(std::clamp(GetInteger(0), 0, 2)));
      return true;
    case Key("j"):
      if (n >= 1) states_.graphState.SetLineJoin(static_cast<PdfiumLineJoin>(std::clamp(GetInteger(0), 0, 2)));
      return true;
    case Key("M"):
      if (n >= 1) states_.graphState.SetMiterLimit(GetNumber(0));
      return true;
    case Key("d"):
      if (n >= 2) HandleSetDash();
      return true;
    case Key("ri"):
      if (n >= 1) states_.generalState.GetWritable()->renderingIntent = PdfiumRenderingIntentFromName(GetName(0));
      return true;
    case Key("i"):
      if (n >= 1) states_.generalState.GetWritable()->flatness = GetNumber(0);
      return true;
    case Key("gs"):
      if (n >= 1) HandleExtGState();
      return true;
    // Paths.
    case Key("m"):
      if (n >= 2) MoveTo(GetNumber(1), GetNumber(0));
      return true;
    case Key("l"):
      if (n >= 2) LineTo(GetNumber(1), GetNumber(0));
      return true;
    case Key("c"):
      if (n >= 6) CurveTo(GetNumber(5), GetNumber(4), GetNumber(3), GetNumber(2), GetNumber(1), GetNumber(0));
      return true;
    case Key("v"):
      if (n >= 4) CurveTo(currentPoint_.x, currentPoint_.y, GetNumber(3), GetNumber(2), GetNumber(1), GetNumber(0));
      return true;
    case Key("y"):
      if (n >= 4) CurveTo(GetNumber(3), GetNumber(2), GetNumber(1), GetNumber(0), GetNumber(1), GetNumber(0));
      return true;
    case Key("h"):
      ClosePath();
      return true;
    case Key("re"):
      if (n >= 4) AppendRect(GetNumber(3), GetNumber(2), GetNumber(1), GetNumber(0));
      return true;
    case Key("S"):
      PaintPath(PdfiumFillMode::kNone, true);
      return true;
    case Key("s"):
      ClosePath();
      PaintPath(PdfiumFillMode::kNone, true);
      return true;
    case Key("f"):
    case Key("F"):
      PaintPath(PdfiumFillMode::kWinding, false);
      return true;
    case Key("f*"):
      PaintPath(PdfiumFillMode::kEvenOdd, false);
      return true;
    case Key("B"):
      PaintPath(PdfiumFillMode::kWinding, true);
      return true;
    case Key("B*"):
      PaintPath(PdfiumFillMode::kEvenOdd, true);
      return true;
    case Key("b"):
      ClosePath();
      PaintPath(PdfiumFillMode::kWinding, true);
      return true;
    case Key("b*"):
      ClosePath();
      PaintPath(PdfiumFillMode::kEvenOdd, true);
      return true;
    case Key("n"):
      PaintPath(PdfiumFillMode::kNone, false);
      return true;
    case Key("W"):
      pendingClip_ = PdfiumFillMode::kWinding;
      return true;
    case Key("W*"):
      pendingClip_ = PdfiumFillMode::kEvenOdd;
      return true;
    // Colour.
    case Key("CS"):
    case Key("cs"):
      if (n >= 1) HandleSetColorSpace(op == "cs");
      return true;
    case Key("SC"):
    case Key("sc"):
      HandleSetColor(op == "sc", false);
      return true;
    case Key("SCN"):
    case Key("scn"):
      HandleSetColor(op == "scn", true);
      return true;
    case Key("G"):
    case Key("g"):
      if (n >= 1) SetDeviceColor(op == "g", static_cast<int>(PdfiumColorSpaceFamily::kDeviceGray), 1);
      return true;
    case Key("RG"):
    case Key("rg"):
      if (n >= 3) SetDeviceColor(op == "rg", static_cast<int>(PdfiumColorSpaceFamily::kDeviceRGB), 3);
      return true;
    case Key("K"):
    case Key("k"):
      if (n >= 4) SetDeviceColor(op == "k", static_cast<int>(PdfiumColorSpaceFamily::kDeviceCMYK), 4);
      return true;
    // Text.
    case Key("BT"):
      HandleBeginText();
      return true;
    case Key("ET"):
      HandleEndText();
      return true;
    case Key("Tc"):
      if (n >= 1) states_.textState.GetWritable()->charSpace = GetNumber(0);
      return true;
    case Key("Tw"):
      if (n >= 1) states_.textState.GetWritable()->wordSpace = GetNumber(0);
      return true;
    case Key("Tz"):
      if (n >= 1) states_.textHorzScale = GetNumber(0) / 100.0f;
      return true;
    case Key("TL"):
      if (n >= 1) states_.textLeading = GetNumber(0);
      return true;
    case Key("Tf"):
      if (n >= 2) HandleSetFont(GetName(1), GetNumber(0));
      return true;
    case Key("Tr"):
      if (n >= 1) {
        const int mode = GetInteger(0);
        if (mode >= 0 && mode <= 7) states_.textState.GetWritable()->renderMode = static_cast<PdfiumTextRenderMode>(mode);
      }
      return true;
    case Key("Ts"):
      if (n >= 1) states_.textRise = GetNumber(0);
      return true;
    case Key("Td"):
      if (n >= 2) MoveTextPoint(GetNumber(1), GetNumber(0));
      return true;
    case Key("TD"):
      if (n >= 2) {
        states_.textLeading = -GetNumber(0);
        MoveTextPoint(GetNumber(1), GetNumber(0));
      }
      return true;
    case Key("Tm"):
      if (n >= 6) states_.textMatrix = states_.textLineMatrix = GetMatrix();
      return true;
    case Key("T*"):
      MoveToNextLine();
      return true;
    case Key("Tj"):
      if (n >= 1) HandleShowText();
      return true;
    case Key("TJ"):
      if (n >= 1) HandleShowTextArray();
      return true;
    case Key("'"):
      MoveToNextLine();
      if (n >= 1) HandleShowText();
      return true;
    case Key("\""):
      if (n >= 3) {
        states_.textState.GetWritable()->wordSpace = GetNumber(2);
        states_.textState.GetWritable()->charSpace = GetNumber(1);
        MoveToNextLine();
        HandleShowText();
      }
      return true;
    // XObjects, shadings, inline images.
    case Key("Do"):
      if (n >= 1) HandleDo();
      return true;
    case Key("sh"):
      if (n >= 1) HandleShading();
      return true;
    case Key("BI"):
      HandleInlineImage();
      return true;
    // Marked content.
    case Key("BMC"):
      if (n >= 1) HandleBeginMarked(false);
      return true;
    case Key("BDC"):
      if (n >= 2) HandleBeginMarked(true);
      return true;
    case Key("EMC"):
      HandleEndMarked();
      return true;
    case Key("MP"):
    case Key("DP"):
    case Key("BX"):
    case Key("EX"):
      return true;
    // Type 3 glyphs.
    case Key("d0"):
      if (n >= 2) HandleType3Metrics(true);
      return true;
    case Key("d1"):
      if (n >= 6) HandleType3Metrics(false);
      return true;
    default:
      return false;
  }
}

// Resources.

CPdfiumObject* CPdfiumContentInterpreter::FindResource(std::string_view category, std::string_view name) const {
  const CPdfiumDictionary* chain[] = {holder_->GetResources(), holder_->GetParentResources(),
                                      holder_->GetPageResources()};
  for (const CPdfiumDictionary* resources : chain) {
    if (!resources) continue;
    const CPdfiumDictionary* group = resources->GetDictFor(category);
    if (!group) continue;
    if (CPdfiumObject* found = group->GetDirectObjectFor(name)) return found;
  }
  return nullptr;
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumContentInterpreter::LoadColorSpace(const CPdfiumObject* object) {
  return cache_ ? cache_->GetColorSpace(object) : CPdfiumColorSpace::Load(object, nullptr);
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumContentInterpreter::FindColorSpace(std::string_view name) {
  if (auto stock = CPdfiumColorSpace::GetStockCSByName(name)) return stock;
  const CPdfiumObject* object = FindResource("ColorSpace", name);
  if (!object) return nullptr;
  // A resource may name a device space (/CS0 /DeviceRGB).
  if (object->IsName()) return CPdfiumColorSpace::GetStockCSByName(object->AsName()->GetName().AsView());
  return LoadColorSpace(object);
}

// Objects.

bool CPdfiumContentInterpreter::ReserveObject() {
  CPdfiumContentParseBudget* budget = context_->budget;
  if (budget->objects >= pdfium_page_limits::kMaxPageObjects) {
    budget->exhausted = true;
    Stop();
    return false;
  }
  ++budget->objects;
  return true;
}

void CPdfiumContentInterpreter::SetObjectStates(CPdfiumPageObject* object) const {
  object->CopyStates(states_);
  object->contentMarks = marks_;
}

void CPdfiumContentInterpreter::AddObject(std::unique_ptr<CPdfiumPageObject> object) {
  holder_->AddTail(std::move(object));
}

// Graphics state.

void CPdfiumContentInterpreter::HandleSave() {
  if (stack_.size() >= static_cast<size_t>(pdfium_limits::kMaxGraphicsStateDepth)) {
    ++ignoredSaves_;
    return;
  }
  stack_.push_back(states_);
}

void CPdfiumContentInterpreter::HandleRestore() {
  if (ignoredSaves_ > 0) {
    --ignoredSaves_;
    return;
  }
  if (stack_.empty()) return;
  states_ = std::move(stack_.back());
  stack_.pop_back();
}

CPdfiumMatrix CPdfiumContentInterpreter::GetMatrix() const {
  return CPdfiumMatrix(GetNumber(5), GetNumber(4), GetNumber(3), GetNumber(2), GetNumber(1), GetNumber(0));
}

void CPdfiumContentInterpreter::HandleConcat() {
  const CPdfiumMatrix m = GetMatrix();
  if (!IsFinite(m.a) || !IsFinite(m.b) || !IsFinite(m.c) || !IsFinite(m.d) || !IsFinite(m.e) || !IsFinite(m.f)) return;
  states_.ctm = m * states_.ctm;
}

void CPdfiumContentInterpreter::HandleSetDash() {
  const CPdfiumObject* array = GetObject(1);
  if (!array || !array->IsArray()) return;
  std::vector<float> lengths;
  const CPdfiumArray* dashes = array->AsArray();
  for (size_t i = 0; i < dashes->GetCount() && i < pdfium_page_limits::kMaxDashEntries; ++i) {
    lengths.push_back(dashes->GetNumberAt(i));
  }
  states_.graphState.SetDash(std::move(lengths), GetNumber(0));
}

void CPdfiumContentInterpreter::HandleExtGState() {
  const CPdfiumObject* object = FindResource("ExtGState", GetName(0));
  const CPdfiumDictionary* dict = object ? object->GetDict() : nullptr;
  if (dict) ApplyExtGState(*dict);
}

void CPdfiumContentInterpreter::ApplyExtGState(const CPdfiumDictionary& dict) {
  CPdfiumGeneralStateData* general = states_.generalState.GetWritable();
  general->matrix = states_.ctm;
  for (size_t i = 0; i < dict.GetCount(); ++i) {
    const std::string_view key = dict.GetKeyAt(i).AsView();
    CPdfiumObject* value = dict.GetValueAt(i) ? dict.GetValueAt(i)->GetDirect() : nullptr;
    if (!value) continue;
    if (key == "LW") {
      states_.graphState.SetLineWidth(std::fabs(value->GetNumber()));
    } else if (key == "LC") {
      states_.graphState.SetLineCap(static_cast<PdfiumLineCap>(std::clamp(value->GetInteger(), 0, 2)));
    } else if (key == "LJ") {
      states_.graphState.SetLineJoin(static_cast<PdfiumLineJoin>(std::clamp(value->GetInteger(), 0, 2)));
    } else if (key == "ML") {
      states_.graphState.SetMiterLimit(value->GetNumber());
    } else if (key == "D") {
      const CPdfiumArray* dash = value->AsArray();
      const CPdfiumArray* lengths = dash ? dash->GetArrayAt(0) : nullptr;
      if (!lengths) continue;
      std::vector<float> pattern;
      for (size_t k = 0; k < lengths->GetCount() && k < pdfium_page_limits::kMaxDashEntries; ++k) {
        pattern.push_back(lengths->GetNumberAt(k));
      }
      states_.graphState.SetDash(std::move(pattern), dash->GetNumberAt(1));
    } else if (key == "RI") {
      general->renderingIntent = PdfiumRenderingIntentFromName(value->GetString().AsView());
    } else if (key == "OP") {
      general->strokeOverprint = value->IsBoolean() && value->GetString() == "true";
      if (!dict.KeyExist("op")) general->fillOverprint = general->strokeOverprint;
    } else if (key == "op") {
      general->fillOverprint = value->IsBoolean() && value->GetString() == "true";
    } else if (key == "OPM") {
      general->overprintMode = value->GetInteger();
    } else if (key == "Font") {
      const CPdfiumArray* font = value->AsArray();
      if (font) HandleSetFont({}, font->GetNumberAt(1), true, font->GetDictAt(0));
      general = states_.generalState.GetWritable();
    } else if (key == "BG" || key == "BG2") {
      if (key == "BG" && dict.KeyExist("BG2")) continue;
      general->blackGeneration = value;
    } else if (key == "UCR" || key == "UCR2") {
      if (key == "UCR" && dict.KeyExist("UCR2")) continue;
      general->undercolorRemoval = value;
    } else if (key == "TR" || key == "TR2") {
      if (key == "TR" && dict.KeyExist("TR2")) continue;
      general->transferFunction = value->IsName() && value->GetString() == "Identity" ? nullptr : value;
    } else if (key == "HT") {
      general->halftone = value;
    } else if (key == "FL") {
      general->flatness = value->GetNumber();
    } else if (key == "SM") {
      general->smoothness = value->GetNumber();
    } else if (key == "SA") {
      general->strokeAdjust = value->IsBoolean() && value->GetString() == "true";
    } else if (key == "BM") {
      const CPdfiumArray* modes = value->AsArray();
      general->SetBlendMode(modes ? modes->GetNameAt(0).AsView() : value->GetString().AsView());
    } else if (key == "SMask") {
      general->softMask = value->IsDictionary() ? value : nullptr;
      general->softMaskMatrix = states_.ctm;
    } else if (key == "CA") {
      general->strokeAlpha = std::clamp(value->GetNumber(), 0.0f, 1.0f);
    } else if (key == "ca") {
      general->fillAlpha = std::clamp(value->GetNumber(), 0.0f, 1.0f);
    } else if (key == "AIS") {
      general->alphaSource = value->IsBoolean() && value->GetString() == "true";
    } else if (key == "TK") {
      general->textKnockout = value->IsBoolean() && value->GetString() == "true";
    }
  }
}

void CPdfiumContentInterpreter::HandleSetFont(std::string_view name, float size, bool fromExtGState,
                                              CPdfiumDictionary* fontDict) {
  CPdfiumTextStateData* text = states_.textState.GetWritable();
  text->fontSize = IsFinite(size) ? size : 0.0f;
  if (!fromExtGState) {
    CPdfiumObject* object = FindResource("Font", name);
    fontDict = object ? object->GetDict() : nullptr;
  }
  CPdfiumFont* font = cache_ && fontDict ? cache_->GetFont(fontDict) : nullptr;
  if (font && font == text->font) {
    // The state holds this font already; give back the reference just
    // taken.
    cache_->ReleaseFont(font);
    return;
  }
  text->SetFont(font);
}

// Colour.

void CPdfiumContentInterpreter::HandleSetColorSpace(bool fill) {
  std::shared_ptr<CPdfiumColorSpace> space = FindColorSpace(GetName(0));
  if (!space || type3Uncolored_) return;
  if (fill) {
    states_.colorState.SetFillColor(space, {});
  } else {
    states_.colorState.SetStrokeColor(space, {});
  }
}

void CPdfiumContentInterpreter::HandleSetColor(bool fill, bool named) {
  if (type3Uncolored_) return;
  const size_t n = CountOperands();
  float values[pdfium_limits::kMaxColorComponents];
  size_t count = 0;
  std::string_view patternName;
  // Numbers, and for SCN/scn a last name naming a pattern.
  for (size_t i = n; i-- > 0;) {
    const Operand* operand = GetOperand(i);
    if (operand->kind == Operand::Kind::kNumber) {
      if (count < std::size(values)) values[count++] = operand->number;
    } else if (named && operand->kind == Operand::Kind::kName && i == 0) {
      patternName = operand->text;
    }
  }
  const CPdfiumColor* current = fill ? states_.colorState.GetFillColor() : states_.colorState.GetStrokeColor();
  const bool isPattern = current && current->IsPattern();
  if (!isPattern || patternName.empty()) {
    if (isPattern) return;
    if (fill) {
      states_.colorState.SetFillValue({values, count});
    } else {
      states_.colorState.SetStrokeValue({values, count});
    }
    return;
  }
  std::shared_ptr<CPdfiumPattern> pattern;
  if (CPdfiumObject* object = FindResource("Pattern", patternName); object && cache_) {
    pattern = cache_->GetPattern(object, false, CPdfiumMatrix());
    if (pattern && pattern->AsTilingPattern()) {
      const CPdfiumObject* stream = pattern->GetPatternObject();
      if (CPdfiumNestingChain::Scope scope(*context_->chain, stream); scope) {
        pattern->AsTilingPattern()->LoadForm(context_);
      } else {
        // A refused nesting (a cell painting with its own pattern, or one
        // too deep) paints nothing; holding the pattern here would also
        // make the pattern own itself through its cell.
        pattern.reset();
      }
    }
  }
  if (fill) {
    states_.colorState.SetFillPattern(std::move(pattern), {values, count});
  } else {
    states_.colorState.SetStrokePattern(std::move(pattern), {values, count});
  }
}

void CPdfiumContentInterpreter::SetDeviceColor(bool fill, int family, size_t components) {
  if (type3Uncolored_) return;
  float values[4];
  for (size_t i = 0; i < components; ++i) values[i] = GetNumber(components - 1 - i);
  auto space = CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family));
  if (fill) {
    states_.colorState.SetFillColor(space, {values, components});
  } else {
    states_.colorState.SetStrokeColor(space, {values, components});
  }
}

// Paths and clipping.

void CPdfiumContentInterpreter::MoveTo(float x, float y) {
  if (!IsFinite(x) || !IsFinite(y)) return;
  auto& points = path_.GetPoints();
  // A move after a move replaces it.
  if (!points.empty() && points.back().IsType(PdfiumPathPointType::kMoveTo)) {
    points.back().x = x;
    points.back().y = y;
  } else if (points.size() < pdfium_page_limits::kMaxPathPoints) {
    path_.AppendPoint({x, y}, PdfiumPathPointType::kMoveTo);
  }
  pathStart_ = currentPoint_ = {x, y};
}

void CPdfiumContentInterpreter::LineTo(float x, float y) {
  if (!IsFinite(x) || !IsFinite(y)) return;
  if (path_.IsEmpty()) MoveTo(currentPoint_.x, currentPoint_.y);
  if (path_.GetPointCount() >= pdfium_page_limits::kMaxPathPoints) return;
  path_.AppendPoint({x, y}, PdfiumPathPointType::kLineTo);
  currentPoint_ = {x, y};
}

void CPdfiumContentInterpreter::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  if (!IsFinite(x1) || !IsFinite(y1) || !IsFinite(x2) || !IsFinite(y2) || !IsFinite(x3) || !IsFinite(y3)) return;
  if (path_.IsEmpty()) MoveTo(currentPoint_.x, currentPoint_.y);
  if (path_.GetPointCount() + 3 > pdfium_page_limits::kMaxPathPoints) return;
  path_.AppendPoint({x1, y1}, PdfiumPathPointType::kBezierTo);
  path_.AppendPoint({x2, y2}, PdfiumPathPointType::kBezierTo);
  path_.AppendPoint({x3, y3}, PdfiumPathPointType::kBezierTo);
  currentPoint_ = {x3, y3};
}

void CPdfiumContentInterpreter::ClosePath() {
  if (path_.IsEmpty()) return;
  path_.ClosePath();
  currentPoint_ = pathStart_;
}

void CPdfiumContentInterpreter::AppendRect(float x, float y, float w, float h) {
  if (!IsFinite(x) || !IsFinite(y) || !IsFinite(w) || !IsFinite(h)) return;
  auto& points = path_.GetPoints();
  if (!points.empty() && points.back().IsType(PdfiumPathPointType::kMoveTo)) points.pop_back();
  if (points.size() + 4 > pdfium_page_limits::kMaxPathPoints) return;
  path_.AppendRect(x, y, x + w, y + h);
  pathStart_ = currentPoint_ = {x, y};
}

void CPdfiumContentInterpreter::PaintPath(PdfiumFillMode fill, bool stroke) {
  const PdfiumFillMode clip = pendingClip_;
  pendingClip_ = PdfiumFillMode::kNone;
  auto& points = path_.GetPoints();
  // A move at the end draws nothing, and a path of moves alone is empty.
  if (points.size() > 1 && points.back().IsType(PdfiumPathPointType::kMoveTo)) points.pop_back();
  if (points.size() == 1 && points[0].IsType(PdfiumPathPointType::kMoveTo)) points.clear();
  if (path_.IsEmpty()) return;
  CPdfiumPathData painted;
  std::swap(painted, path_);
  if ((fill != PdfiumFillMode::kNone || stroke) && ReserveObject()) {
    auto object = std::make_unique<CPdfiumPathObject>();
    SetObjectStates(object.get());
    object->fillMode = fill;
    object->stroke = stroke;
    object->matrix = states_.ctm;
    object->SetDrawOrder(context_->budget->nextDrawOrder++);
    if (clip == PdfiumFillMode::kNone) {
      object->path.Emplace(std::move(painted));
      object->CalcBoundingBox();
      AddObject(std::move(object));
      return;
    }
    object->path.Emplace(painted);
    object->CalcBoundingBox();
    AddObject(std::move(object));
  }
  if (clip != PdfiumFillMode::kNone) {
    painted.Transform(states_.ctm);
    AddClipPath(painted, clip);
  }
}

void CPdfiumContentInterpreter::AddClipPath(const CPdfiumPathData& path, PdfiumFillMode rule) {
  CPdfiumRect rect;
  // Two rectangles clip as their intersection.
  if (path.IsRect(&rect) && states_.clipPath.IntersectLastRect(rect)) return;
  if (states_.clipPath.GetPathCount() >= pdfium_page_limits::kMaxClipPaths) return;
  CPdfiumPath shared;
  shared.Emplace(path);
  states_.clipPath.AppendPath(std::move(shared), rule);
}

// Text.

void CPdfiumContentInterpreter::HandleBeginText() {
  states_.textMatrix = CPdfiumMatrix();
  states_.textLineMatrix = CPdfiumMatrix();
  clipTexts_.clear();
}

void CPdfiumContentInterpreter::HandleEndText() {
  if (clipTexts_.empty()) return;
  if (states_.clipPath.GetTextCount() + clipTexts_.size() <= pdfium_page_limits::kMaxClipTexts) {
    states_.clipPath.AppendTexts(std::move(clipTexts_));
  }
  clipTexts_.clear();
}

void CPdfiumContentInterpreter::MoveTextPoint(float tx, float ty) {
  if (!IsFinite(tx) || !IsFinite(ty)) return;
  states_.textLineMatrix = CPdfiumMatrix(1, 0, 0, 1, tx, ty) * states_.textLineMatrix;
  states_.textMatrix = states_.textLineMatrix;
}

void CPdfiumContentInterpreter::MoveToNextLine() { MoveTextPoint(0.0f, -states_.textLeading); }

void CPdfiumContentInterpreter::TranslateTextMatrix(float advance, bool vertical) {
  if (!IsFinite(advance)) return;
  const CPdfiumMatrix move = vertical ? CPdfiumMatrix(1, 0, 0, 1, 0, advance)
                                      : CPdfiumMatrix(1, 0, 0, 1, advance * states_.textHorzScale, 0);
  states_.textMatrix = move * states_.textMatrix;
}

void CPdfiumContentInterpreter::ShowText(std::span<const CPdfiumByteString> strings, std::span<const float> kernings,
                                         float leadingKerning) {
  CPdfiumFont* font = states_.textState.GetFont();
  const bool vertical = font && font->IsVertWriting();
  const float size = states_.textState.GetFontSize();
  if (leadingKerning != 0.0f) TranslateTextMatrix(-leadingKerning * size / 1000.0f, vertical);
  bool anyChar = false;
  for (const CPdfiumByteString& s : strings) anyChar |= !s.IsEmpty();
  if (anyChar && ReserveObject()) {
    auto object = std::make_unique<CPdfiumTextObject>();
    SetObjectStates(object.get());
    // The object's matrix: horizontal scale and rise, then the text
    // matrix, then the CTM.
    const CPdfiumMatrix matrix =
        CPdfiumMatrix(states_.textHorzScale, 0, 0, 1, 0, states_.textRise) * states_.textMatrix * states_.ctm;
    CPdfiumTextStateData* text = object->textState.GetWritable();
    text->SetMatrix(matrix);
    text->SetCTM(states_.ctm);
    object->SetPosition(matrix.e, matrix.f);
    object->SetSegments(strings, kernings);
    const float advance = object->RecalcPositions();
    object->SetDrawOrder(context_->budget->nextDrawOrder++);
    if (PdfiumTextRenderModeClips(text->renderMode) &&
        clipTexts_.size() + states_.clipPath.GetTextCount() < pdfium_page_limits::kMaxClipTexts) {
      std::unique_ptr<CPdfiumPageObject> copy = object->Clone();
      clipTexts_.emplace_back(static_cast<CPdfiumTextObject*>(copy.release()));
    }
    AddObject(std::move(object));
    TranslateTextMatrix(advance, vertical);
  } else if (!anyChar) {
    for (float k : kernings) TranslateTextMatrix(-k * size / 1000.0f, vertical);
    return;
  }
  // A kerning number after the last string moves the text point.
  if (kernings.size() >= strings.size() && !strings.empty()) {
    TranslateTextMatrix(-kernings[strings.size() - 1] * size / 1000.0f, vertical);
  }
}

void CPdfiumContentInterpreter::HandleShowText() {
  const Operand* operand = GetOperand(0);
  if (!operand || operand->kind != Operand::Kind::kString) return;
  const CPdfiumByteString text(operand->text);
  ShowText({&text, 1}, {}, 0.0f);
}

void CPdfiumContentInterpreter::HandleShowTextArray() {
  const CPdfiumObject* object = GetObject(0);
  const CPdfiumArray* array = object ? object->AsArray() : nullptr;
  if (!array) return;
  // Strings, with the sum of the numbers after each (kernings[i] follows
  // strings[i]); numbers before the first string move the start.
  std::vector<CPdfiumByteString>& strings = shownStrings_;
  std::vector<float>& kernings = shownKernings_;
  strings.clear();
  kernings.clear();
  float leading = 0.0f;
  for (size_t i = 0; i < array->GetCount(); ++i) {
    const CPdfiumObject* element = array->GetObjectAt(i);
    if (!element) continue;
    if (element->IsString()) {
      if (!strings.empty() && kernings.size() < strings.size()) kernings.push_back(0.0f);
      strings.push_back(element->GetString());
    } else if (element->IsNumber()) {
      const float value = element->GetNumber();
      if (!IsFinite(value)) continue;
      if (strings.empty()) {
        leading += value;
      } else if (kernings.size() < strings.size()) {
        kernings.push_back(value);
      } else {
        kernings.back() += value;
      }
    }
  }
  if (strings.empty()) {
    if (leading != 0.0f) ShowText({}, {&leading, 1}, 0.0f);
    return;
  }
  ShowText(strings, kernings, leading);
}

// XObjects, shadings, inline images.

void CPdfiumContentInterpreter::HandleDo() {
  CPdfiumObject* object = FindResource("XObject", GetName(0));
  CPdfiumStream* stream = object ? object->AsStream() : nullptr;
  if (!stream) return;
  const CPdfiumByteString subtype = stream->GetDict()->GetNameFor("Subtype");
  if (subtype == "Image") {
    AddImage(cache_ ? cache_->GetImage(stream) : std::make_shared<CPdfiumImage>(holder_->GetDocument(), stream));
  } else if (subtype == "Form") {
    AddForm(stream);
  }
}

void CPdfiumContentInterpreter::AddImage(std::shared_ptr<CPdfiumImage> image) {
  if (!image || !ReserveObject()) return;
  auto object = std::make_unique<CPdfiumImageObject>();
  SetObjectStates(object.get());
  object->image = std::move(image);
  object->matrix = states_.ctm;
  object->SetDrawOrder(context_->budget->nextDrawOrder++);
  object->CalcBoundingBox();
  AddObject(std::move(object));
}

void CPdfiumContentInterpreter::AddForm(CPdfiumStream* stream) {
  if (!context_->chain->CanEnter(stream)) return;
  CPdfiumContentParseBudget* budget = context_->budget;
  if (budget->formDraws >= pdfium_page_limits::kMaxPageFormDraws) {
    budget->exhausted = true;
    Stop();
    return;
  }
  if (!ReserveObject()) return;
  ++budget->formDraws;
  auto form = std::make_unique<CPdfiumForm>(holder_->GetDocument(), holder_->GetPageResources(), stream,
                                            holder_->GetResources() ? holder_->GetResources()
                                                                    : holder_->GetParentResources());
  auto object = std::make_unique<CPdfiumFormObject>();
  SetObjectStates(object.get());
  object->SetDrawOrder(context_->budget->nextDrawOrder++);
  object->formMatrix = form->GetFormMatrix() * states_.ctm;
  {
    CPdfiumNestingChain::Scope scope(*context_->chain, stream);
    form->ParseContent(&states_, context_);
  }
  object->form = std::move(form);
  object->CalcBoundingBox();
  AddObject(std::move(object));
}

void CPdfiumContentInterpreter::HandleShading() {
  CPdfiumObject* object = FindResource("Shading", GetName(0));
  if (!object || !cache_) return;
  std::shared_ptr<CPdfiumPattern> pattern = cache_->GetPattern(object, true, states_.ctm);
  if (!pattern || !pattern->AsShadingPattern() || !ReserveObject()) return;
  auto shading = std::make_unique<CPdfiumShadingObject>();
  SetObjectStates(shading.get());
  shading->shading = std::static_pointer_cast<CPdfiumShadingPattern>(pattern);
  shading->matrix = states_.ctm;
  shading->SetDrawOrder(context_->budget->nextDrawOrder++);
  CPdfiumRect box = states_.clipPath.GetClipBox(holder_->GetBBox());
  if (shading->shading->HasBBox()) {
    CPdfiumRect own = states_.ctm.TransformRect(shading->shading->GetBBox());
    box.Intersect(own);
  }
  shading->SetBBox(box);
  AddObject(std::move(shading));
}

void CPdfiumContentInterpreter::HandleInlineImage() {
  auto dict = std::make_unique<CPdfiumDictionary>();
  // Key-value pairs up to ID.
  while (true) {
    CPdfiumContentLexer::Token token = lexer_.Next();
    if (token == CPdfiumContentLexer::Token::kEnd) {
      Stop();
      return;
    }
    if (token == CPdfiumContentLexer::Token::kKeyword && lexer_.GetText() == "ID") break;
    if (token != CPdfiumContentLexer::Token::kName) {
      if ((token == CPdfiumContentLexer::Token::kArrayStart || token == CPdfiumContentLexer::Token::kDictStart) &&
          !lexer_.ReadContainer(token)) {
        Stop();
        return;
      }
      continue;
    }
    std::string key(lexer_.GetText());
    if (const char* full = Expand(key, kInlineKeys, std::size(kInlineKeys))) key = full;
    token = lexer_.Next();
    if (token == CPdfiumContentLexer::Token::kKeyword && lexer_.GetText() == "ID") break;
    std::unique_ptr<CPdfiumObject> value = lexer_.ReadObject(token);
    if (!value) {
      if (token == CPdfiumContentLexer::Token::kArrayStart || token == CPdfiumContentLexer::Token::kDictStart ||
          token == CPdfiumContentLexer::Token::kEnd) {
        Stop();
        return;
      }
      continue;
    }
    if (key == "Filter" || key == "ColorSpace") ExpandValue(value.get());
    if (key == "DecodeParms") {
      // DecodeParms may use the abbreviated names too; none are values.
    }
    dict->SetFor(key, std::move(value));
    if (dict->GetCount() > 1024) {
      Stop();
      return;
    }
  }
  FinishInlineImage(std::move(dict));
}

void CPdfiumContentInterpreter::FinishInlineImage(std::unique_ptr<CPdfiumDictionary> dict) {
  // An unfiltered image has a known size; a filtered one ends at EI.
  size_t size = 0;
  if (!dict->KeyExist("Filter")) {
    const int64_t width = dict->GetIntegerFor("Width");
    const int64_t height = dict->GetIntegerFor("Height");
    int64_t bpc = dict->GetIntegerFor("BitsPerComponent");
    int64_t components = 1;
    if (dict->GetBooleanFor("ImageMask")) {
      bpc = 1;
    } else if (const CPdfiumObject* space = dict->GetDirectObjectFor("ColorSpace")) {
      std::shared_ptr<CPdfiumColorSpace> cs;
      if (space->IsName()) {
        cs = CPdfiumColorSpace::GetStockCSByName(space->AsName()->GetName().AsView());
        if (!cs) cs = FindColorSpace(space->AsName()->GetName().AsView());
      } else {
        cs = LoadColorSpace(space);
      }
      if (cs) components = cs->CountComponents();
    }
    if (width > 0 && height > 0 && bpc > 0 && bpc <= 16 && components > 0 &&
        width <= pdfium_limits::kMaxImageDimension && height <= pdfium_limits::kMaxImageDimension) {
      const uint64_t rowBytes = (static_cast<uint64_t>(width) * components * bpc + 7) / 8;
      const uint64_t total = rowBytes * static_cast<uint64_t>(height);
      if (total <= pdfium_limits::kMaxDecodedStreamSize) size = static_cast<size_t>(total);
    }
  }
  if (!lexer_.ReadInlineImageData(size, &imageData_)) {
    // No EI: the image is damaged and nothing after it is content.
    Stop();
    return;
  }
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->InitMemoryData(std::move(imageData_));
  imageData_.clear();
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(std::min<size_t>(
                                                            stream->GetRawSize(), INT32_MAX)));
  AddImage(std::make_shared<CPdfiumImage>(holder_->GetDocument(), std::move(stream)));
}

// Marked content.

void CPdfiumContentInterpreter::HandleBeginMarked(bool withProperties) {
  if (marks_.CountItems() >= pdfium_page_limits::kMaxMarkDepth) {
    ++ignoredMarks_;
    return;
  }
  const size_t tagIndex = withProperties ? 1 : 0;
  CPdfiumContentMarkItem item{CPdfiumByteString(GetName(tagIndex))};
  if (withProperties) {
    const Operand* operand = GetOperand(0);
    if (operand && operand->kind == Operand::Kind::kName) {
      CPdfiumObject* properties = FindResource("Properties", operand->text);
      item.SetPropertiesResource(properties ? properties->GetDict() : nullptr, CPdfiumByteString(operand->text));
    } else if (const CPdfiumObject* object = GetObject(0); object && object->IsDictionary()) {
      const CPdfiumDictionary* dict = object->AsDictionary();
      const CPdfiumObject* mcid = dict->GetObjectFor("MCID");
      if (dict->GetCount() == 1 && mcid && mcid->IsNumber()) {
        item.SetMarkedContentID(mcid->GetInteger());
      } else {
        item.SetDirectDictionary(*dict);
      }
    }
  }
  marks_.AddItem(std::move(item));
}

void CPdfiumContentInterpreter::HandleEndMarked() {
  if (ignoredMarks_ > 0) {
    --ignoredMarks_;
    return;
  }
  marks_.RemoveLastItem();
  if (marks_.CountItems() == 0) marks_.SetNull();
}

// Type 3 glyph metrics.

void CPdfiumContentInterpreter::HandleType3Metrics(bool colored) {
  auto* form = dynamic_cast<CPdfiumForm*>(holder_);
  if (colored) {
    if (form) form->SetType3Metrics(true, GetNumber(1), CPdfiumRect());
    return;
  }
  CPdfiumRect box = CPdfiumRect::FromPdfArray(GetNumber(3), GetNumber(2), GetNumber(1), GetNumber(0));
  box.Normalize();
  if (form) form->SetType3Metrics(false, GetNumber(5), box);
  type3Uncolored_ = true;
}
