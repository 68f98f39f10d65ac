/*
 * Turns a holder's page objects back into content-stream text and stores it in the page's Contents
 * or the form's stream, or returns it as a string. For each object, SyncScopes closes and opens
 * scopes until marks, text block and clip suit it, and WriteObject then writes state changes and
 * the drawing. The scope stack mirrors the nesting already in buffer_: an entry holds its closing
 * operator and the states in force, which lets the state writers put out differences alone. Buffer
 * and stack must change together, or the operators no longer balance.
 */
#include "pdf/model/content/page_content_generator.h"

#include "pdf/model/content/content_limits.h"
#include "pdf/model/content/content_syntax.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_pattern.h"
#include "platform/pdf/page/pdfium_pattern_color_space.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_text_origins.h"

namespace {

// DeviceGray 0, the colour an absent colour state stands for.
const CPdfiumColor& DefaultColor() {
  // One shared instance, so the references WriteColors takes to it stay valid.
  static const CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray));
  return color;
}

// Values without a case of their own give RelativeColorimetric, the intent a PDF page starts with.
const char* IntentName(PdfiumRenderingIntent intent) {
  switch (intent) {
    case PdfiumRenderingIntent::kAbsoluteColorimetric: return "AbsoluteColorimetric";
    case PdfiumRenderingIntent::kSaturation: return "Saturation";
    case PdfiumRenderingIntent::kPerceptual: return "Perceptual";
    default: return "RelativeColorimetric";
  }
}

// These families can be named in a colour operator without a resource; null for the others tells
// WriteColor that there is no such name.
const char* FamilyName(PdfiumColorSpaceFamily family) {
  switch (family) {
    case PdfiumColorSpaceFamily::kDeviceGray: return "DeviceGray";
    case PdfiumColorSpaceFamily::kDeviceRGB: return "DeviceRGB";
    case PdfiumColorSpaceFamily::kDeviceCMYK: return "DeviceCMYK";
    case PdfiumColorSpaceFamily::kPattern: return "Pattern";
    default: return nullptr;
  }
}

// True when the clip holds something that clips.
bool ClipHasContent(const CPdfiumClipPath& clip) {
  return clip.HasRef() && (clip.GetPathCount() > 0 || clip.GetTextCount() > 0);
}

// The text CTM of an object; the identity without text state.
CPdfiumMatrix TextCtm(const CPdfiumPageObject& object) { return object.textState.GetCTM(); }

// Exact comparison that ignores translation: 1 0 0 1 50 700 counts as identity.
bool IsIdentityLinear(const CPdfiumMatrix& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }

bool SameLinear(const CPdfiumMatrix& x, const CPdfiumMatrix& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

// The number of leading items two mark lists share.
size_t SharedMarkItems(const CPdfiumContentMarks& a, const CPdfiumContentMarks& b) {
  // Counting stops at the first difference because marks nest: the lists A B C and A X C share one
  // item, though C is in both.
  size_t n = 0;
  while (n < a.CountItems() && n < b.CountItems() && a.GetItem(n).IsSame(b.GetItem(n))) ++n;
  return n;
}

}  // namespace

CPageContentGenerator::CPageContentGenerator(CPdfiumPageObjects* holder, bool isForm)
    : holder_(holder), isForm_(isForm), document_(holder ? holder->GetDocument() : nullptr) {}

CPageContentGenerator::~CPageContentGenerator() = default;

// --- Scopes ---

void CPageContentGenerator::ResetScopes() {
  scopes_.clear();
  ContentScope base;
  // Kind 0 is a saved state and kind 1 a named scope; the base counts as kind 0, though it has no
  // closer.
  base.kind = 0;
  base.states = std::make_shared<CPdfiumGraphicStates>();
  base.states->DefaultStates();
  base.states->clipPath.SetNull();
  scopes_.push_back(std::move(base));
  // The base is counted, so saveDepth_ < 2 elsewhere means that no q is open.
  saveDepth_ = 1;
  textOpen_ = false;
  scopesReady_ = true;
}

// The caller writes the q itself; this only records the scope that a Q will close.
void CPageContentGenerator::PushSaveScope() {
  // The new scope's own set: later changes stay inside it.
  ContentScope scope{0, std::string(1, 'Q'), Top().marks, std::make_shared<CPdfiumGraphicStates>(*Top().states)};
  scopes_.push_back(std::move(scope));
  ++saveDepth_;
}

// Marked content and text blocks do not save the graphics state, so the scope shares the states of
// the one below, and changes made inside stay in force after EMC or ET.
void CPageContentGenerator::PushNamedScope(std::string closer) {
  ContentScope scope{1, std::move(closer), Top().marks, Top().states};
  scopes_.push_back(std::move(scope));
}

// The base scope is never popped, so Top() keeps an entry to return. Popping brings back the marks
// and states recorded in the scope below, as Q does for a reader of the content.
void CPageContentGenerator::PopScope(std::string_view before, std::string_view after) {
  if (scopes_.size() <= 1) return;
  buffer_ += before;
  buffer_ += Top().closer;
  buffer_ += after;
  if (Top().kind == 0) --saveDepth_;
  if (Top().closer == "ET") textOpen_ = false;
  scopes_.pop_back();
}

void CPageContentGenerator::OpenTextBlock() {
  textOpen_ = true;
  // The text state in force can be empty, for instance after an object that has none, and the
  // block needs one to compare and change.
  if (!InForce().textState.HasRef()) InForce().textState.Emplace();
  buffer_ += "BT\n";
  PushNamedScope("ET");
}

// Marked content opened inside the block sits above it on the stack, so it closes first and the
// operators stay nested.
void CPageContentGenerator::CloseTextBlock() {
  while (scopes_.size() > 1) {
    const bool text = Top().closer == "ET";
    PopScope("", "\n");
    if (text) break;
  }
  textOpen_ = false;
}

// Closes everything down to and including the innermost q; a text block or marked content inside
// it gets its own closer first.
void CPageContentGenerator::CloseSaveScope() {
  while (scopes_.size() > 1) {
    const bool save = Top().kind == 0;
    PopScope(" ", "\n");
    if (save) break;
  }
}

void CPageContentGenerator::CloseMarkedContent() {
  while (scopes_.size() > 1) {
    const bool marked = Top().closer == "EMC";
    PopScope(" ", "\n");
    if (marked) break;
  }
}

// --- Content ---

bool CPageContentGenerator::GenerateContent() {
  if (!holder_) return false;
  buffer_.clear();
  // Just an estimate to save regrowth; the text may become longer.
  buffer_.reserve(holder_->GetCount() * content_limits::kGeneratorBytesPerObject);
  if (!scopesReady_) ResetScopes();
  WriteObjects();
  // Back to the base scope for a later call.
  ResetScopes();

  CPdfiumStream* stream = nullptr;
  if (!isForm_) {
    CPdfiumDictionary* dict = holder_->GetDict();
    if (!dict || !document_) return false;
    CPdfiumObject* contents = dict->GetDirectObjectFor("Contents");
    // A single stream is overwritten in place. A missing entry or an array gives way to one new
    // stream, because buffer_ holds the whole content and the old pieces would draw it again. A
    // value of another type fails.
    if (contents && contents->IsStream()) {
      stream = contents->AsStream();
    } else if (!contents || contents->IsArray()) {
      dict->RemoveFor("Contents");
      stream = document_->NewIndirect<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
      if (!stream) return false;
      dict->SetFor("Contents", stream, document_);
    } else {
      return false;
    }
  } else {
    stream = holder_->GetStream();
    if (!stream) return false;
  }
  stream->SetData(reinterpret_cast<const uint8_t*>(buffer_.data()), buffer_.size(), false);
  return true;
}

void CPageContentGenerator::WriteObjects() {
  const CPdfiumTextOrigins* origins = holder_->FindTextOrigins();
  if (origins && origins->IsEmpty()) origins = nullptr;
  for (auto pos = holder_->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    // Text an editor cut into pieces and did not change is written as the
    // object it came from.
    size_t pieces = 0;
    if (const CPdfiumPageObject* original = origins ? origins->OriginalAt(pos, &pieces) : nullptr) {
      object = original;
      // The outer loop's own step passes the last piece, so an original cut into three pieces
      // needs two extra steps here.
      for (size_t i = 1; i < pieces; ++i) pos = CPdfiumPageObjects::GetNextPosition(pos);
    }
    WriteTopLevelObject(object);
  }
  CloseAllScopes();
}

// Hands the text back instead of storing it in a stream. Scopes are reset before and after, so
// neither an earlier nor a later run shares states with this one.
std::string CPageContentGenerator::WriteStandalone(const std::vector<const CPdfiumPageObject*>& objects) {
  buffer_.clear();
  ResetScopes();
  // The outer "q" keeps every state the objects set inside this content.
  buffer_ += "q\n";
  PushSaveScope();
  for (const CPdfiumPageObject* object : objects) {
    if (object) WriteTopLevelObject(object);
  }
  CloseAllScopes();
  buffer_ += '\n';
  ResetScopes();
  return std::move(buffer_);
}

void CPageContentGenerator::WriteTopLevelObject(const CPdfiumPageObject* object) {
  SyncScopes(*object);
  // A text block still open after SyncScopes suits this object, which can join it; other kinds of
  // object need no block.
  if (textOpen_ || !object->IsText()) {
    WriteObject(*object, false);
    return;
  }
  // Text is drawn inside at least one saved state, so the states it sets end at that Q; a scope
  // already open serves as well.
  if (saveDepth_ < 2) {
    buffer_ += "q\n";
    PushSaveScope();
  }
  // The general state goes before the block and the text's CTM: its "gs"
  // may need a "cm", which a text block cannot hold, and its matrix is
  // in the holder's space.
  WriteGeneralState(*object);
  const CPdfiumMatrix ctm = TextCtm(*object);
  if (!object->textState.HasRef() || IsIdentityLinear(ctm)) {
    OpenTextBlock();
    // The object's general state is in force by now, so the WriteGeneralState call inside
    // WriteObject finds it equal and puts nothing into the block.
    WriteObject(*object, false);
    return;
  }
  // Text drawn under another CTM stands alone in its own saved state.
  buffer_ += "q\n";
  PushSaveScope();
  WritePlatformNumber(&buffer_, ctm.a);
  buffer_ += ' ';
  WritePlatformNumber(&buffer_, ctm.b);
  buffer_ += ' ';
  WritePlatformNumber(&buffer_, ctm.c);
  buffer_ += ' ';
  WritePlatformNumber(&buffer_, ctm.d);
  buffer_ += " 0 0 cm\n";
  OpenTextBlock();
  WriteObject(*object, false);
  // Block and saved state end at once, so the cm written above does not reach the next object.
  CloseTextBlock();
  CloseSaveScope();
}

void CPageContentGenerator::CloseAllScopes() {
  if (textOpen_) CloseTextBlock();
  while (scopes_.size() > 1) PopScope("\n", "");
}

void CPageContentGenerator::SyncScopes(const CPdfiumPageObject& object) {
  // Closing one scope can uncover other marks or another clip beneath it, so the checks repeat
  // until a pass changes nothing or the clips agree. The bound ends the loop even if they never
  // settle.
  for (size_t pass = 0; pass < content_limits::kMaxScopeDepth * 2; ++pass) {
    bool changed = false;
    // Marked content the object is not in closes.
    if (Top().marks.HasRef() && !(Top().marks == object.contentMarks)) {
      const size_t shared = SharedMarkItems(Top().marks, object.contentMarks);
      for (size_t i = Top().marks.CountItems(); i > shared && scopes_.size() > 1; --i) {
        CloseMarkedContent();
        changed = true;
      }
    }
    // The text block stays open for text under the same CTM without clip
    // paths
    if (textOpen_) {
      // (nor a general state whose "gs" needs a "cm").
      const bool keep = object.IsText() && SameLinear(TextCtm(object), InForce().textState.GetCTM()) &&
                        object.clipPath.GetPathCount() == 0 &&
                        (object.generalState == InForce().generalState || object.generalState.GetMatrix().IsIdentity());
      // The block has to end first, since neither cm nor a clipping path may stand between BT and
      // ET.
      if (!keep) {
        CloseTextBlock();
        changed = true;
      }
    }
    // A clip in force that is not the object's closes.
    if (object.clipPath == InForce().clipPath) break;
    // New clip paths can only narrow the clip in force, and Q alone brings a wider one back. So
    // the old clip is dropped by closing saved states until one without a clip is on top.
    while (ClipHasContent(InForce().clipPath) && saveDepth_ > 1) {
      CloseSaveScope();
      changed = true;
    }
    if (!changed) break;
  }
  // Marks open before the clip's q, so that the saved state lies wholly inside the marked content
  // and takes over its marks.
  OpenMarkedContent(object);
  if (!(object.clipPath == InForce().clipPath) && ClipHasContent(object.clipPath)) WriteClip(object);
}

void CPageContentGenerator::OpenMarkedContent(const CPdfiumPageObject& object) {
  if (Top().marks == object.contentMarks) return;
  // An object without marks has nothing to open; its null list is recorded so that the next such
  // object compares equal.
  if (!object.contentMarks.HasRef()) {
    Top().marks = object.contentMarks;
    return;
  }
  for (size_t i = SharedMarkItems(Top().marks, object.contentMarks); i < object.contentMarks.CountItems(); ++i) {
    // Items beyond the nesting limit are left out; the object itself is still drawn.
    if (scopes_.size() >= content_limits::kMaxScopeDepth) break;
    const CPdfiumContentMarkItem& item = object.contentMarks.GetItem(i);
    buffer_ += '/';
    WriteEscapedName(&buffer_, item.GetTag().AsView());
    buffer_ += ' ';
    switch (item.GetParamKind()) {
      case PdfiumMarkParamKind::kPropertiesResource: {
        CPdfiumObject* dict = const_cast<CPdfiumDictionary*>(item.GetParam());
        buffer_ += '/';
        buffer_ += RealizeResource(dict, "Properties").c_str();
        buffer_ += " BDC ";
        break;
      }
      case PdfiumMarkParamKind::kDirectDictionary: {
        std::string text;
        PdfiumSerializeObject(item.GetParam(), &text);
        buffer_ += text;
        buffer_ += " BDC ";
        break;
      }
      case PdfiumMarkParamKind::kMCID:
        buffer_ += "<</MCID ";
        WriteInteger(&buffer_, item.GetMarkedContentID());
        buffer_ += ">> BDC ";
        break;
      case PdfiumMarkParamKind::kNone:
        buffer_ += "BMC ";
        break;
    }
    PushNamedScope("EMC");
  }
  Top().marks = object.contentMarks;
}

void CPageContentGenerator::WriteClip(const CPdfiumPageObject& object) {
  buffer_ += "\nq\n";
  PushSaveScope();
  const CPdfiumClipPath& clip = object.clipPath;
  for (size_t i = 0; i < clip.GetPathCount(); ++i) {
    const CPdfiumPath path = clip.GetPath(i);
    // An empty path clips everything away. It is written as a lone point, which encloses no area;
    // leaving it out would let the content show instead.
    if (path && !path->IsEmpty()) {
      WritePath(*path.GetObject());
      // W takes effect with the painting operator after it, and n paints nothing, so the path
      // clips without showing. Each further path narrows the clip again.
      buffer_ += clip.GetClipType(i) == PdfiumFillMode::kWinding ? " W n\n" : " W* n\n";
    } else {
      buffer_ += "0 0 m W n\n";
    }
  }
  if (clip.GetTextCount() > 0) {
    // Clip text adds to the clip when its text block ends; the block ends
    // at once, so that what follows is drawn inside the clip.
    OpenTextBlock();
    // Mode 7 adds glyphs to the clip without painting them. It outlasts ET, so once is enough for
    // all blocks here, and clipMode keeps WriteTextState from writing another Tr.
    buffer_ += "7 Tr\n";
    for (size_t i = 0; i < clip.GetTextCount(); ++i) {
      const CPdfiumTextObject* text = clip.GetText(i);
      // A null entry separates groups of text. Glyphs of one block add up, while separate blocks
      // intersect: A, null, B clips to where A and B overlap. A null at the end needs no new
      // block.
      if (text) {
        WriteObject(*text, true);
      } else if (i + 1 < clip.GetTextCount()) {
        CloseTextBlock();
        OpenTextBlock();
      }
    }
    CloseTextBlock();
    // WriteTextState has recorded the last clip text's own render mode, but the content is still
    // in mode 7. Recording kClip makes the next text with another mode write its Tr.
    CPdfiumTextStateData* state = InForce().textState.GetWritable();
    state->renderMode = PdfiumTextRenderMode::kClip;
  }
  // With the clip recorded, following objects that have the same one are drawn in this scope
  // without writing it again.
  InForce().clipPath = object.clipPath;
}

// States go out before the drawing, since no state operator may come between a path's construction
// and its painting. clipMode marks text that only builds a clip.
void CPageContentGenerator::WriteObject(const CPdfiumPageObject& object, bool clipMode) {
  WriteGeneralState(object);
  WriteColors(object);
  WriteLineState(object);
  WriteTextState(object, clipMode);
  switch (object.GetKind()) {
    case PdfiumPageObjectKind::kText:
      WriteText(*object.AsText(), clipMode);
      break;
    case PdfiumPageObjectKind::kPath:
      WritePathObject(*object.AsPath());
      break;
    case PdfiumPageObjectKind::kImage:
      WriteImage(*object.AsImage());
      break;
    case PdfiumPageObjectKind::kShading: {
      const CPdfiumShadingObject& shading = *object.AsShading();
      CPdfiumObject* shadingObject = shading.GetShading() ? shading.GetShading()->GetShadingObject() : nullptr;
      if (!shadingObject) break;
      const CPdfiumByteString name = RealizeResource(shadingObject, "Shading");
      if (name.IsEmpty()) break;
      // This q and its Q go straight to the buffer with no scope pushed, since nothing between
      // them changes a recorded state.
      buffer_ += "q ";
      WriteMatrix(&buffer_, shading.matrix);
      buffer_ += " cm\n/";
      WriteEscapedName(&buffer_, name.AsView());
      buffer_ += " sh\n Q\n";
      break;
    }
    case PdfiumPageObjectKind::kForm: {
      const CPdfiumFormObject& form = *object.AsForm();
      CPdfiumStream* stream = form.GetForm() ? form.GetForm()->GetStream() : nullptr;
      if (!stream) break;
      const CPdfiumByteString name = RealizeResource(stream, "XObject");
      if (name.IsEmpty()) break;
      buffer_ += "q ";
      // Do applies the form's own Matrix, so its inverse cancels it beforehand: with a Matrix
      // scaling by 2 and an object matrix scaling by 6, the cm scales by 3.
      WriteMatrix(&buffer_, form.GetForm()->GetFormMatrix().GetInverse() * form.formMatrix);
      buffer_ += " cm /";
      WriteEscapedName(&buffer_, name.AsView());
      buffer_ += " Do Q\n";
      break;
    }
  }
}

void CPageContentGenerator::WriteGeneralState(const CPdfiumPageObject& object) {
  // A reference into the top scope, so the assignment at the end records the state for the objects
  // that follow.
  CPdfiumGeneralState& inForce = InForce().generalState;
  const CPdfiumGeneralState& state = object.generalState;
  if (state == inForce) return;
  if (state.GetRenderingIntent() != inForce.GetRenderingIntent()) {
    buffer_ += '/';
    buffer_ += IntentName(state.GetRenderingIntent());
    buffer_ += " ri\n";
  }
  if (state.GetFlatness() != inForce.GetFlatness()) {
    WritePlatformNumber(&buffer_, state.GetFlatness());
    buffer_ += " i\n";
  }
  // Takes the old state along with the new one, so this must come before inForce is overwritten.
  const CPdfiumByteString name = RealizeExtGState(inForce, state);
  if (!name.IsEmpty()) {
    const CPdfiumMatrix matrix = state.GetMatrix();
    // The matrix must hold while gs is read, but not for the drawing after it, so its inverse
    // follows: 1 0 0 1 10 0 is undone by 1 0 0 1 -10 0.
    const bool moved = !matrix.IsIdentity();
    if (moved) {
      buffer_ += ' ';
      WriteMatrix(&buffer_, matrix);
      buffer_ += " cm ";
    }
    buffer_ += '/';
    WriteEscapedName(&buffer_, name.AsView());
    buffer_ += " gs ";
    if (moved) {
      buffer_ += ' ';
      WriteMatrix(&buffer_, matrix.GetInverse());
      buffer_ += " cm ";
    }
  }
  inForce = state;
}

void CPageContentGenerator::WriteColors(const CPdfiumPageObject& object) {
  CPdfiumColorState& inForce = InForce().colorState;
  const CPdfiumColorState& state = object.colorState;
  if (state == inForce) return;
  // An absent state stands for black, so an object without one that follows a red object still
  // gets its colour written.
  const CPdfiumColor& stroke = state.HasRef() ? *state.GetStrokeColor() : DefaultColor();
  const CPdfiumColor& fill = state.HasRef() ? *state.GetFillColor() : DefaultColor();
  const CPdfiumColor& strokeInForce = inForce.HasRef() ? *inForce.GetStrokeColor() : DefaultColor();
  const CPdfiumColor& fillInForce = inForce.HasRef() ? *inForce.GetFillColor() : DefaultColor();
  if (!(stroke == strokeInForce)) WriteColor(stroke, true);
  if (!(fill == fillInForce)) WriteColor(fill, false);
  inForce = state;
}

void CPageContentGenerator::WriteColor(const CPdfiumColor& color, bool stroke) {
  const CPdfiumColorSpace* space = color.GetColorSpace();
  if (!space) return;
  CPdfiumByteString spaceName;
  // Spaces defined by an array can be used only through a ColorSpace resource; the rest are
  // written by family name if they have one.
  if (const CPdfiumArray* array = space->GetArray()) {
    spaceName = RealizeResource(const_cast<CPdfiumArray*>(array), "ColorSpace");
  } else if (const char* family = FamilyName(space->GetFamily())) {
    spaceName = family;
  }
  if (spaceName.IsEmpty()) return;
  const char* op = stroke ? "CS" : "cs";
  buffer_ += '/';
  WriteEscapedName(&buffer_, spaceName.AsView());
  buffer_ += ' ';
  buffer_ += op;
  buffer_ += ' ';
  if (color.IsPattern()) {
    CPdfiumPattern* pattern = color.GetPattern();
    if (!pattern || !pattern->GetPatternObject()) return;
    const CPdfiumPatternColorSpace* patternSpace = space->AsPattern();
    // A pattern space with a base space is for uncoloured patterns, whose colour is given in that
    // base: the components come first, then the pattern's name, as in 1 0 0 /P1 scn.
    if (patternSpace && patternSpace->GetBaseCS()) {
      for (float value : color.GetBuffer()) {
        WritePlatformNumber(&buffer_, value);
        buffer_ += ' ';
      }
    }
    const CPdfiumByteString name = RealizeResource(pattern->GetPatternObject(), "Pattern");
    if (name.IsEmpty()) return;
    buffer_ += '/';
    WriteEscapedName(&buffer_, name.AsView());
    buffer_ += ' ';
  } else {
    for (float value : color.GetBuffer()) {
      WritePlatformNumber(&buffer_, value);
      buffer_ += ' ';
    }
  }
  // SCN and scn take patterns as well as plain components, so one pair of operators serves both
  // branches.
  buffer_ += stroke ? "SCN " : "scn ";
}

void CPageContentGenerator::WriteLineState(const CPdfiumPageObject& object) {
  CPdfiumGraphState& inForce = InForce().graphState;
  const CPdfiumGraphState& state = object.graphState;
  if (state == inForce) return;
  if (state.GetMiterLimit() != inForce.GetMiterLimit()) {
    WritePlatformNumber(&buffer_, state.GetMiterLimit());
    buffer_ += " M ";
  }
  if (state.GetLineJoin() != inForce.GetLineJoin()) {
    WriteInteger(&buffer_, static_cast<int>(state.GetLineJoin()));
    buffer_ += " j ";
  }
  if (state.GetLineCap() != inForce.GetLineCap()) {
    WriteInteger(&buffer_, static_cast<int>(state.GetLineCap()));
    buffer_ += " J ";
  }
  if (state.GetLineWidth() != inForce.GetLineWidth()) {
    WritePlatformNumber(&buffer_, state.GetLineWidth());
    buffer_ += " w ";
  }
  // One operator sets array and phase, so a change in either writes both. An empty array gives []
  // 0 d, a solid line, when the phase is 0.
  if (state.GetDashArray() != inForce.GetDashArray() || state.GetDashPhase() != inForce.GetDashPhase()) {
    buffer_ += '[';
    for (float length : state.GetDashArray()) {
      WritePlatformNumber(&buffer_, length);
      buffer_ += ' ';
    }
    buffer_ += "] ";
    WritePlatformNumber(&buffer_, state.GetDashPhase());
    buffer_ += " d ";
  }
  inForce = state;
}

void CPageContentGenerator::WriteTextState(const CPdfiumPageObject& object, bool clipMode) {
  CPdfiumTextState& inForce = InForce().textState;
  const CPdfiumTextState& state = object.textState;
  if (state == inForce) return;
  CPdfiumFont* font = state.GetFont();
  // Tf sets font and size together, so a change in either writes both.
  if (font && (!inForce.HasRef() || inForce.GetFont() != font || inForce.GetFontSize() != state.GetFontSize())) {
    const CPdfiumByteString name = RealizeResource(font->GetFontDict(), "Font");
    if (!name.IsEmpty()) {
      buffer_ += '/';
      WriteEscapedName(&buffer_, name.AsView());
      buffer_ += ' ';
      WritePlatformNumber(&buffer_, state.GetFontSize());
      buffer_ += " Tf ";
    }
  }
  if (state.GetCharSpace() != inForce.GetCharSpace()) {
    WritePlatformNumber(&buffer_, state.GetCharSpace());
    buffer_ += " Tc ";
  }
  if (state.GetWordSpace() != inForce.GetWordSpace()) {
    WritePlatformNumber(&buffer_, state.GetWordSpace());
    buffer_ += " Tw ";
  }
  if (!clipMode && state.GetRenderMode() != inForce.GetRenderMode()) {
    // Modes 4 to 7 paint like 0 to 3 and also clip; the mask keeps the painting part, so 6 is
    // written as 2.
    WriteInteger(&buffer_, static_cast<int>(state.GetRenderMode()) & 3);
    buffer_ += " Tr ";
  }
  // This also records the text's CTM, which SyncScopes compares to decide whether the next text
  // can stay in the block.
  inForce = state;
}

void CPageContentGenerator::WriteText(const CPdfiumTextObject& text, bool clipMode) {
  if (!text.textState.HasRef() || text.CountChars() == 0) return;
  CPdfiumMatrix matrix = text.GetTextMatrix();
  // Outside clip mode a CTM other than the identity was written with "cm"
  // before the block; clip text is written in the holder's space.
  const CPdfiumMatrix ctm = TextCtm(text);
  // The cm before the block is taken out of the text matrix, or it would count twice: a matrix
  // scaling by 6 under a CTM scaling by 2 is written as 3.
  if (!clipMode && !IsIdentityLinear(ctm)) matrix = matrix * ctm.GetInverse();
  if (IsIdentityLinear(matrix)) {
    WriteMatrix(&buffer_, matrix);
    buffer_ += " Tm\n";
  } else {
    const CPdfiumMatrix linear = LinearPart(matrix);
    WriteMatrix(&buffer_, linear);
    buffer_ += " Tm ";
    // Td moves in the space Tm has just set, so the offset is divided by the linear part: 2 0 0 2
    // 10 20 becomes 2 0 0 2 0 0 Tm 5 10 Td.
    const CPdfiumPoint moved = linear.GetInverse().TransformVector({matrix.e, matrix.f});
    WritePlatformNumber(&buffer_, moved.x);
    buffer_ += ' ';
    WritePlatformNumber(&buffer_, moved.y);
    buffer_ += " Td\n";
  }
  WriteTextString(&buffer_, text, false);
}

void CPageContentGenerator::WritePathObject(const CPdfiumPathObject& path) {
  const bool moved = !path.matrix.IsIdentity();
  if (moved && saveDepth_ < 2) {
    buffer_ += "q\n";
    PushSaveScope();
  }
  WriteMatrix(&buffer_, path.matrix);
  buffer_ += " cm \n";
  if (path.path) WritePath(*path.path.GetObject());
  switch (path.fillMode) {
    case PdfiumFillMode::kEvenOdd:
      buffer_ += path.stroke ? " B*" : " f*";
      break;
    case PdfiumFillMode::kWinding:
      buffer_ += path.stroke ? " B" : " f";
      break;
    // A path neither filled nor stroked still needs n to end it.
    case PdfiumFillMode::kNone:
      buffer_ += path.stroke ? " S" : " n";
      break;
  }
  buffer_ += '\n';
  // Closes the innermost saved state, whether opened above or earlier, so the cm ends here. A clip
  // held by that state goes with it, and SyncScopes writes it again for the next object that needs
  // it.
  if (moved) CloseSaveScope();
}

void CPageContentGenerator::WritePath(const CPdfiumPathData& path) {
  auto point = [this](const CPdfiumPathPoint& p) {
    WritePlatformNumber(&buffer_, p.x);
    buffer_ += ' ';
    WritePlatformNumber(&buffer_, p.y);
  };
  const auto& points = path.GetPoints();
  // Points 0 and 2 are opposite corners: 10 20 and 60 90 give 10 20 50 70 re. The size may be
  // negative, which re allows, and re closes the path itself.
  if (path.IsRect() && points.size() >= 3) {
    point(points[0]);
    buffer_ += ' ';
    WritePlatformNumber(&buffer_, points[2].x - points[0].x);
    buffer_ += ' ';
    WritePlatformNumber(&buffer_, points[2].y - points[0].y);
    buffer_ += " re\n";
    return;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const CPdfiumPathPoint& p = points[i];
    if (p.IsType(PdfiumPathPointType::kMoveTo)) {
      point(p);
      buffer_ += " m\n";
      continue;
    }
    bool closes = p.IsClosing();
    point(p);
    // A curve takes three points in a row, two controls and the end, so the closing flag is read
    // from the third and the index skips two. With fewer points left, the point is written as a
    // line.
    if (p.IsType(PdfiumPathPointType::kBezierTo) && i + 2 < points.size()) {
      buffer_ += ' ';
      point(points[i + 1]);
      buffer_ += ' ';
      point(points[i + 2]);
      buffer_ += " c";
      closes = points[i + 2].IsClosing();
      i += 2;
    } else {
      buffer_ += " l";
    }
    if (closes) buffer_ += " h";
    buffer_ += '\n';
  }
}

void CPageContentGenerator::WriteImage(const CPdfiumImageObject& image) {
  const CPdfiumMatrix& m = image.matrix;
  // An image flattened to a line or point draws nothing, so it leaves before a resource name is
  // asked for.
  if ((m.a == 0 && m.b == 0) || (m.c == 0 && m.d == 0)) return;
  CPdfiumImage* platformImage = image.GetImage();
  if (!platformImage || !platformImage->GetStream()) return;
  CPdfiumByteString name;
  // An inline image carries its data in the content and needs no name. Naming comes before the q,
  // so a failure leaves the buffer as it was.
  if (!platformImage->IsInline()) {
    name = RealizeResource(platformImage->GetStream(), "XObject");
    if (name.IsEmpty()) return;
  }
  if (saveDepth_ < 2) {
    buffer_ += "q\n";
    PushSaveScope();
  }
  buffer_ += ' ';
  WriteMatrix(&buffer_, m);
  buffer_ += " cm ";
  if (platformImage->IsInline()) {
    buffer_ += '\n';
    WriteInlineImage(image);
  } else {
    buffer_ += '/';
    WriteEscapedName(&buffer_, name.AsView());
    buffer_ += " Do";
  }
  // As with a moved path, the innermost saved state ends here even if it was opened earlier, which
  // keeps the image's cm from later objects.
  CloseSaveScope();
}

void CPageContentGenerator::WriteInlineImage(const CPdfiumImageObject& image) {
  CPdfiumStream* stream = image.GetImage()->GetStream();
  std::unique_ptr<CPdfiumDictionary> dict = MakeInlineImageDict(*stream->GetDict());
  buffer_ += " BI\n";
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    const std::string_view key = dict->GetKeyAt(i).AsView();
    CPdfiumObject* value = dict->GetValueAt(i);
    buffer_ += " /";
    WriteEscapedName(&buffer_, key);
    // An array or other value that is not a name is registered as a ColorSpace resource and
    // written by that name; plain names take the general route below.
    if (key == "CS" && value && !value->IsName()) {
      CPdfiumObject* space = value->GetDirect();
      const CPdfiumByteString name = space ? RealizeResource(space, "ColorSpace") : CPdfiumByteString();
      buffer_ += " /";
      WriteEscapedName(&buffer_, name.AsView());
      continue;
    }
    WriteContentValue(&buffer_, value);
  }
  // One white-space byte separates ID from the data, so nothing more may be written before the
  // image bytes.
  buffer_ += " ID\n";
  std::vector<uint8_t> data;
  // The data stays encoded, because the dictionary written above still names its filters.
  stream->GetRawData(&data);
  buffer_.append(reinterpret_cast<const char*>(data.data()), data.size());
  buffer_ += "\nEI\n";
}
