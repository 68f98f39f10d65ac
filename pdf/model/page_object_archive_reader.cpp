/*
 * Decodes a byte range into PDF objects and page-object states, moving one position forward as
 * fields are consumed. Strings, counts, matrices, object records and state records are all built
 * on the four-byte reads, so the order of the calls is the format itself. Bytes consumed before a
 * failure are not given back, which leaves the position unfit for reading another record. For each
 * kind of state the last one read in full is remembered, and a later record can take it without
 * repeating its fields. Objects meant for the holder's resources go through a map from archived to
 * document numbers.
 */
#include "pdf/model/page_object_archive_reader.h"

#include <cstring>
#include <memory>

#include "pdf/model/model_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

// Puts four bytes together lowest first, whatever the byte order of the machine: 01 02 00 00 gives
// 513. The position moves only on success.
bool CPageObjectArchiveReader::ReadUInt(uint32_t* value) {
  if (GetRemaining() < 4) {
    short_ = true;
    return false;
  }
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i) result |= static_cast<uint32_t>(data_[position_ + i]) << (8 * i);
  position_ += 4;
  *value = result;
  return true;
}

bool CPageObjectArchiveReader::ReadInt(int32_t* value) {
  uint32_t bits = 0;
  if (!ReadUInt(&bits)) return false;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool CPageObjectArchiveReader::ReadFloat(float* value) {
  uint32_t bits = 0;
  if (!ReadUInt(&bits)) return false;
  // Copies the bit pattern and does not convert the number: 0x3F800000 becomes 1.0, not
  // 1065353216.
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

bool CPageObjectArchiveReader::ReadByteString(CPdfiumByteString* value) {
  int32_t length = 0;
  if (!ReadInt(&length)) return false;
  *value = CPdfiumByteString();
  // A zero or negative length takes up its four bytes alone and counts as an empty string. The
  // test has to come before the cast to size_t, which would turn -1 into a huge size.
  if (length <= 0) return true;
  if (static_cast<size_t>(length) > GetRemaining()) {
    short_ = true;
    return false;
  }
  *value = CPdfiumByteString(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(length));
  position_ += static_cast<size_t>(length);
  return true;
}

bool CPageObjectArchiveReader::ReadRaw(std::vector<uint8_t>* value, size_t size) {
  // Comparing with the bytes left, and not with position_ + size, avoids a sum that could wrap. It
  // also bounds the allocation below by the data present.
  if (size > GetRemaining()) {
    short_ = true;
    return false;
  }
  value->assign(data_ + position_, data_ + position_ + size);
  position_ += size;
  return true;
}

PdfObjectPtr CPageObjectArchiveReader::ReadObject() { return ReadObjectAt(0); }

// Number 0 marks a direct object, which needs no list and succeeds without one.
bool CPageObjectArchiveReader::Enter(uint32_t number, CPdfiumObject* object) {
  if (number == 0) return true;
  return objects_ && objects_->InsertIndirectObject(number, object);
}

// A record is a number, a kind and a body. A negative number means no object and ends the record
// at once. If number 7 was read before, a second record 7 is those four bytes alone: the object in
// the list is returned and neither kind nor body follows.
PdfObjectPtr CPageObjectArchiveReader::ReadObjectAt(int depth) {
  int32_t number = -1;
  if (!ReadInt(&number) || number < 0) return nullptr;
  const uint32_t objNum = static_cast<uint32_t>(number);
  if (objNum != 0) {
    if (!objects_ || objNum >= pdfium_limits::kMaxObjectNumber) return nullptr;
    if (CPdfiumObject* known = objects_->GetIndirectObject(objNum)) return PdfObjectPtr(known);
  }
  int32_t kind = 0;
  // Array elements, dictionary values, stream dictionaries and reference targets each go one level
  // deeper, so this limit bounds the recursion.
  if (!ReadInt(&kind) || depth >= model_limits::kMaxCloneNesting) return nullptr;

  std::unique_ptr<CPdfiumObject> made;
  switch (static_cast<PdfiumObjectKind>(kind)) {
    case PdfiumObjectKind::kBoolean: {
      int32_t value = 0;
      if (!ReadInt(&value)) return nullptr;
      made = std::make_unique<CPdfiumBoolean>(value != 0);
      break;
    }
    case PdfiumObjectKind::kNumber: {
      int32_t isInteger = 0;
      if (!ReadInt(&isInteger)) return nullptr;
      // The flag keeps integers away from float, which cannot hold 16777217 exactly.
      if (isInteger != 0) {
        int32_t value = 0;
        if (!ReadInt(&value)) return nullptr;
        made = std::make_unique<CPdfiumNumber>(value);
      } else {
        float value = 0;
        if (!ReadFloat(&value)) return nullptr;
        made = std::make_unique<CPdfiumNumber>(value);
      }
      break;
    }
    case PdfiumObjectKind::kString:
    case PdfiumObjectKind::kName: {
      CPdfiumByteString bytes;
      if (!ReadByteString(&bytes)) return nullptr;
      if (kind == static_cast<int32_t>(PdfiumObjectKind::kString)) {
        made = std::make_unique<CPdfiumString>(bytes, false);
      } else {
        made = std::make_unique<CPdfiumName>(bytes);
      }
      break;
    }
    case PdfiumObjectKind::kArray:
    case PdfiumObjectKind::kDictionary:
    case PdfiumObjectKind::kStream: {
      // Containers are entered before their contents, so that a record
      // naming its own container again finds it.
      std::unique_ptr<CPdfiumObject> container;
      if (kind == static_cast<int32_t>(PdfiumObjectKind::kArray)) {
        container = std::make_unique<CPdfiumArray>();
      } else if (kind == static_cast<int32_t>(PdfiumObjectKind::kDictionary)) {
        container = std::make_unique<CPdfiumDictionary>();
      } else {
        container = std::make_unique<CPdfiumStream>();
      }
      CPdfiumObject* raw = container.get();
      PdfObjectPtr result;
      if (objNum != 0) {
        // The list becomes the owner only when Enter succeeds. On failure the container still
        // holds the object and frees it on return, so release() must stay after this test.
        if (!Enter(objNum, raw)) return nullptr;
        container.release();
        result.reset(raw);
      } else {
        result.reset(container.release());
      }
      if (CPdfiumArray* array = raw->AsArray()) {
        ReadArray(array, depth);
      } else if (CPdfiumStream* stream = raw->AsStream()) {
        PdfObjectPtr dict = ReadObjectAt(depth + 1);
        // Only a direct dictionary can be handed over, because the stream becomes its owner; a
        // numbered one already belongs to the list.
        if (dict && dict->IsDictionary() && dict->IsDirect()) {
          stream->SetDict(std::unique_ptr<CPdfiumDictionary>(dict.release()->AsDictionary()));
        }
        uint32_t size = 0;
        std::vector<uint8_t> data;
        if (ReadUInt(&size) && ReadRaw(&data, size)) stream->SetData(std::move(data), true);
      } else {
        ReadDictionary(raw->AsDictionary(), depth);
      }
      return result;
    }
    case PdfiumObjectKind::kNull:
      made = std::make_unique<CPdfiumNull>();
      break;
    case PdfiumObjectKind::kReference: {
      // The target's record is nested in the reference. It must carry a number, since the
      // reference keeps only that and finds the object through the list. A target that is a
      // container still being read is found by its number, which ends the cycle.
      PdfObjectPtr referenced = ReadObjectAt(depth + 1);
      if (!referenced || referenced->IsDirect()) return nullptr;
      made = std::make_unique<CPdfiumReference>(objects_, referenced->GetObjNum());
      return MakePdfObjectPtr(std::move(made));
    }
    default:
      return nullptr;
  }
  CPdfiumObject* raw = made.get();
  if (objNum != 0) {
    if (!Enter(objNum, raw)) return nullptr;
    made.release();
    return PdfObjectPtr(raw);
  }
  return PdfObjectPtr(made.release());
}

// Nothing is allocated from the count, so it is not compared with the bytes left: too large a
// count ends at the first element that cannot be read.
bool CPageObjectArchiveReader::ReadArray(CPdfiumArray* array, int depth) {
  uint32_t count = 0;
  if (!ReadUInt(&count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    PdfObjectPtr element = ReadObjectAt(depth + 1);
    if (!element) return false;
    array->Append(element.get(), objects_);
  }
  return true;
}

// There is no count: an empty key closes the dictionary, so one without entries is a single zero
// length.
bool CPageObjectArchiveReader::ReadDictionary(CPdfiumDictionary* dict, int depth) {
  for (;;) {
    CPdfiumByteString key;
    if (!ReadByteString(&key)) return false;
    if (key.IsEmpty()) return true;
    PdfObjectPtr value = ReadObjectAt(depth + 1);
    if (!value) return false;
    // In PDF a null value equals a missing key, so a direct null adds no entry. A numbered null is
    // still set.
    if (value->IsNull() && value->IsDirect()) continue;
    dict->SetFor(key.AsView(), value.get(), objects_);
  }
}

bool CPageObjectArchiveReader::ReadCount(uint32_t* count, size_t itemBytes, uint32_t limit) {
  uint32_t value = 0;
  if (!ReadUInt(&value)) return false;
  // The product is taken in 64 bits: 0x40000001 items of 4 bytes would wrap to 4 in 32 bits and
  // pass. A count over the limit also marks the data as short.
  if (value > limit || static_cast<uint64_t>(value) * itemBytes > GetRemaining()) {
    short_ = true;
    return false;
  }
  *count = value;
  return true;
}

bool CPageObjectArchiveReader::ReadMatrix(CPdfiumMatrix* matrix) {
  // Filled apart from the target, so a cut record leaves the caller's matrix as it was.
  CPdfiumMatrix m;
  for (float* v : {&m.a, &m.b, &m.c, &m.d, &m.e, &m.f}) {
    if (!ReadFloat(v)) return false;
  }
  *matrix = m;
  return true;
}

bool CPageObjectArchiveReader::ReadPath(CPdfiumPathData* path) {
  uint32_t count = 0;
  // A point takes 12 bytes, two floats and a type word, so 120 bytes left allow at most 10 points.
  if (!ReadCount(&count, 12, model_limits::kMaxArchivePathPoints)) return false;
  std::vector<CPdfiumPathPoint> points(count);
  for (CPdfiumPathPoint& point : points) {
    int32_t type = 0;
    if (!ReadFloat(&point.x) || !ReadFloat(&point.y) || !ReadInt(&type)) return false;
    const int kind = type & CPdfiumPathPoint::kTypeMask;
    // Types 0 and 8, for example, fail the whole path. What passes fits in three bits, so the cast
    // to uint8_t below loses nothing.
    if ((type & ~7) != 0 || (kind != 2 && kind != 4 && kind != 6)) return false;
    point.flags = static_cast<uint8_t>(type);
  }
  path->GetPoints() = std::move(points);
  return true;
}

// Callers return header >= 0 for results below 2: with 0 and 1 the state is already set and no
// fields follow, while -1 fails. An absent state does not touch the remembered one, so after state
// A and an absent state, a record marked unchanged takes A again.
template <typename State>
int CPageObjectArchiveReader::ReadStateHeader(State* state, const State& last) {
  uint32_t present = 0;
  if (!ReadUInt(&present)) return -1;
  if (present == 0) {
    state->SetNull();
    return 0;
  }
  uint32_t changed = 0;
  if (!ReadUInt(&changed)) return -1;
  if (changed == 0) {
    *state = last;
    return 1;
  }
  return 2;
}

bool CPageObjectArchiveReader::ReadPageObject(std::unique_ptr<CPdfiumPageObject>* object) {
  object->reset();
  return ReadPageObjectAt(object, 0);
}

// The depth counts text objects nested in clip paths, as each of those has a clip path of its own.
// The result reaches *out only after the last field, so a failed read hands over no half-built
// object.
bool CPageObjectArchiveReader::ReadPageObjectAt(std::unique_ptr<CPdfiumPageObject>* out, int depth) {
  if (depth > model_limits::kMaxArchiveClipTextNesting) return false;
  float left = 0, bottom = 0, right = 0, top = 0;
  int32_t kind = 0;
  if (!ReadFloat(&left) || !ReadFloat(&bottom) || !ReadFloat(&right) || !ReadFloat(&top) || !ReadInt(&kind)) {
    return false;
  }
  std::unique_ptr<CPdfiumPageObject> object =
      kind >= 1 && kind <= 5 ? CPdfiumPageObject::Create(static_cast<PdfiumPageObjectKind>(kind)) : nullptr;
  if (!object) return false;
  object->SetBBox(CPdfiumRect::FromPdfArray(left, bottom, right, top));
  if (!ReadClipPathAt(&object->clipPath, depth)) return false;
  // A kind without text or graph state has no words for it in the record, not even a present word.
  // Changing these conditions or their order would shift all fields that follow.
  if (object->IsText() && !ReadTextState(&object->textState)) return false;
  if ((object->IsText() || object->IsPath()) && !ReadGraphState(&object->graphState)) return false;
  if (!ReadColorState(&object->colorState) || !ReadGeneralState(&object->generalState)) return false;
  if (CPdfiumPathObject* path = object->AsPath()) {
    int32_t stroke = 0, fill = 0;
    if (!ReadInt(&stroke) || !ReadInt(&fill)) return false;
    path->stroke = stroke != 0;
    path->fillMode = fill == 1 ? PdfiumFillMode::kEvenOdd : fill == 2 ? PdfiumFillMode::kWinding : PdfiumFillMode::kNone;
    CPdfiumPathData data;
    if (!ReadPath(&data) || !ReadMatrix(&path->matrix)) return false;
    if (!data.IsEmpty()) path->path.Emplace(std::move(data));
  } else if (CPdfiumImageObject* image = object->AsImage()) {
    if (!ReadMatrix(&image->matrix)) return false;
  } else if (CPdfiumFormObject* form = object->AsForm()) {
    if (!ReadMatrix(&form->formMatrix)) return false;
  } else if (CPdfiumShadingObject* shading = object->AsShading()) {
    int32_t hasObject = 0;
    if (!ReadMatrix(&shading->matrix) || !ReadInt(&hasObject)) return false;
  }
  *out = std::move(object);
  return true;
}

bool CPageObjectArchiveReader::ReadClipPath(CPdfiumClipPath* state) { return ReadClipPathAt(state, 0); }

bool CPageObjectArchiveReader::ReadClipPathAt(CPdfiumClipPath* state, int depth) {
  const int header = ReadStateHeader(state, lastClip_);
  if (header < 2) return header >= 0;
  uint32_t paths = 0, texts = 0;
  // Both counts stand before the first entry. Four bytes is the least an entry can take: the zero
  // point count of an empty path, or the present word of a text.
  if (!ReadCount(&paths, 4, model_limits::kMaxArchiveClipEntries)) return false;
  if (!ReadCount(&texts, 4, model_limits::kMaxArchiveClipEntries)) return false;
  CPdfiumClipPath clip;
  CPdfiumClipPathData* data = clip.Emplace();
  data->paths.resize(paths);
  for (auto& entry : data->paths) {
    CPdfiumPathData path;
    if (!ReadPath(&path)) return false;
    // An empty path is its zero count alone; no rule word follows, and reading one would consume
    // the next entry.
    if (path.IsEmpty()) {
      entry.rule = PdfiumFillMode::kNone;
      continue;
    }
    int32_t rule = 0;
    if (!ReadInt(&rule)) return false;
    entry.rule = rule == 1 ? PdfiumFillMode::kEvenOdd : PdfiumFillMode::kWinding;
    entry.path.Emplace(std::move(path));
  }
  data->texts.resize(texts);
  for (auto& text : data->texts) {
    uint32_t present = 0;
    if (!ReadUInt(&present)) return false;
    // An absent text keeps its slot as null, so the number and order of entries stay as recorded.
    if (present == 0) continue;
    std::unique_ptr<CPdfiumPageObject> object;
    // The nested object is read through the same remembered states, so its text, graph, colour and
    // general states become the last of their kind. The IsText test is what makes the cast below
    // valid.
    if (!ReadPageObjectAt(&object, depth + 1) || !object->IsText()) return false;
    text.reset(static_cast<CPdfiumTextObject*>(object.release()));
  }
  *state = clip;
  // Set after the texts, whose own clip paths may have replaced it meanwhile; the outer clip path
  // has to be the one remembered.
  lastClip_ = clip;
  return true;
}

bool CPageObjectArchiveReader::ReadGraphState(CPdfiumGraphState* state) {
  const int header = ReadStateHeader(state, lastGraph_);
  if (header < 2) return header >= 0;
  CPdfiumGraphStateData data;
  int32_t cap = 0, join = 0;
  uint32_t dashes = 0;
  if (!ReadFloat(&data.lineWidth) || !ReadInt(&cap) || !ReadInt(&join) || !ReadFloat(&data.miterLimit) ||
      !ReadFloat(&data.dashPhase) || !ReadCount(&dashes, 4, model_limits::kMaxArchiveDashes)) {
    return false;
  }
  // An unknown cap or join falls back to a default and does not fail the record: cap 5 is read as
  // butt.
  data.lineCap = cap >= 0 && cap <= 2 ? static_cast<PdfiumLineCap>(cap) : PdfiumLineCap::kButt;
  data.lineJoin = join >= 0 && join <= 2 ? static_cast<PdfiumLineJoin>(join) : PdfiumLineJoin::kMiter;
  data.dashArray.resize(dashes);
  for (float& length : data.dashArray) {
    if (!ReadFloat(&length)) return false;
  }
  state->Emplace(std::move(data));
  // Remembered only once the last dash is read, so a record cut short never becomes the state that
  // later ones take.
  lastGraph_ = *state;
  return true;
}

bool CPageObjectArchiveReader::ReadTextState(CPdfiumTextState* state) {
  const int header = ReadStateHeader(state, lastText_);
  if (header < 2) return header >= 0;
  CPdfiumTextStateData* data = state->Emplace();
  int32_t mode = 0;
  if (!ReadInt(&mode) || !ReadFloat(&data->fontSize) || !ReadFloat(&data->charSpace) ||
      !ReadFloat(&data->wordSpace)) {
    return false;
  }
  data->renderMode = mode >= 0 && mode <= 7 ? static_cast<PdfiumTextRenderMode>(mode) : PdfiumTextRenderMode::kFill;
  for (float& v : data->matrix) {
    if (!ReadFloat(&v)) return false;
  }
  for (float& v : data->ctm) {
    if (!ReadFloat(&v)) return false;
  }
  // No font is read here. Once a caller has set it, SetLastTextState replaces this copy with the
  // finished state.
  lastText_ = *state;
  return true;
}

bool CPageObjectArchiveReader::ReadColorState(CPdfiumColorState* state) {
  const int header = ReadStateHeader(state, lastColor_);
  if (header < 2) return header >= 0;
  CPdfiumColorStateData* data = state->Emplace();
  uint32_t strokeHas = 0, fillHas = 0;
  if (!ReadUInt(&data->strokeRGB) || !ReadUInt(&data->fillRGB) || !ReadUInt(&strokeHas) || !ReadUInt(&fillHas)) {
    return false;
  }
  // Holds the RGB values only at this point; SetLastColorState replaces it when the colours are
  // set.
  lastColor_ = *state;
  return true;
}

bool CPageObjectArchiveReader::ReadGeneralState(CPdfiumGeneralState* state) {
  const int header = ReadStateHeader(state, lastGeneral_);
  if (header < 2) return header >= 0;
  CPdfiumGeneralStateData* data = state->Emplace();
  CPdfiumByteString blendName;
  int32_t blend = 0, overprint = 0, strokeAdjust = 0;
  if (!ReadByteString(&blendName) || !ReadInt(&blend) || !ReadInt(&overprint) || !ReadFloat(&data->smoothness) ||
      !ReadInt(&strokeAdjust) || !ReadFloat(&data->strokeAlpha) || !ReadFloat(&data->fillAlpha) ||
      !ReadMatrix(&data->matrix)) {
    return false;
  }
  // The mode is recorded both as a name and as a number, and each has its own fallback to Normal.
  data->SetBlendMode(blendName.IsEmpty() ? std::string_view("Normal") : blendName.AsView());
  // A number without a mode of its own means Normal.
  const bool known = blend == 0 || std::string_view(PdfiumBlendModeName(blend)) != "Normal";
  data->blendType = known ? static_cast<PdfiumBlendMode>(blend) : PdfiumBlendMode::kNormal;
  data->overprintMode = overprint;
  data->strokeAdjust = strokeAdjust != 0;
  lastGeneral_ = *state;
  return true;
}

// Looks up the archived number first, then lets RealizeResource find or name an entry. If archived
// object 12 was imported as document object 40, a second call with 12 returns object 40 without
// another registration.
CPdfiumObject* CPageObjectArchiveReader::ImportResource(CPdfiumObject* object, uint32_t archivedNumber,
                                                        std::string_view category) {
  if (!object || !holder_ || !holder_->GetDocument()) return object;
  CPdfiumDocument* document = holder_->GetDocument();
  if (archivedNumber != 0) {
    if (auto it = imported_.find(archivedNumber); it != imported_.end()) {
      // The map keeps numbers, not pointers, so an object that has since left the document is
      // noticed and imported again.
      if (CPdfiumObject* known = document->GetIndirectObject(it->second)) return known;
    }
  }
  CPdfiumObject* found = nullptr;
  const CPdfiumByteString name = CPageContentGenerator(holder_, !holder_->IsPage()).RealizeResource(object, category, &found);
  CPdfiumObject* result = object;
  if (!name.IsEmpty()) {
    CPdfiumDictionary* resources = holder_->GetResources();
    CPdfiumDictionary* subdict = resources ? resources->GetDictFor(category) : nullptr;
    CPdfiumObject* registered = subdict ? subdict->GetDirectObjectFor(name.AsView()) : nullptr;
    // The object RealizeResource reports comes first, then the entry under the returned name, and
    // the object passed in only when neither exists.
    result = found ? found : registered ? registered : object;
  }
  // A direct result has no number to remember, so its next import goes through RealizeResource
  // again.
  if (archivedNumber != 0 && !result->IsDirect()) imported_[archivedNumber] = result->GetObjNum();
  return result;
}
