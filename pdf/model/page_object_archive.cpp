/*
 * Turns one page object into a flat byte record and builds it again, inside the holder's document,
 * from such a record. CPageObjectArchive is the front: Save and Load set up a byte writer or
 * reader and call WritePageObject or ReadPageObject, which run CRecordWriter or CRecordReader.
 * Both sides go through tag, basic object, general state, font, colours and kind data in the same
 * order. The parts carry no lengths by which a reader could skip them, so a change on one side
 * needs its match on the other. The PDF objects involved are cloned into the record and cloned
 * again into the document.
 */
#include "pdf/model/page_object_archive.h"

#include <exception>
#include <new>

#include "pdf/model/model_limits.h"
#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_pattern.h"
#include "platform/pdf/page/pdfium_pattern_color_space.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// Opens each record; Read gives up at once when it finds another string here.
constexpr const char* kRecordTag = "PageObjData";
// These markers precede the kind data. The reader compares them with the type of the object it has
// already built, so their values are part of the format.
constexpr int32_t kTextData = 0x800;
constexpr int32_t kImageData = 0x200;
constexpr int32_t kShadingData = 0x400;
constexpr int32_t kFormData = 0x100;
// Not a kind marker: it follows kShadingData and tells whether a shading object comes next.
constexpr int32_t kHasShadingObject = 0x1000;

// The general-state objects in record order: mask bit and tag.
struct GeneralObject {
  int32_t bit;
  const char* tag;
  // A member pointer lets the writer and the reader run over one table, which keeps their order
  // and tags in step.
  CPdfiumObject* CPdfiumGeneralStateData::*field;
};
// Reordering the rows changes the format, as the record holds only the mask and then the objects
// in this order. A soft mask with a halftone gives 8 | 128 = 136, followed by SoftMaskData and
// HTData.
constexpr GeneralObject kGeneralObjects[] = {
    {8, "SoftMaskData", &CPdfiumGeneralStateData::softMask},
    {16, "TRData", &CPdfiumGeneralStateData::transferFunction},
    {32, "BGData", &CPdfiumGeneralStateData::blackGeneration},
    {64, "UCRData", &CPdfiumGeneralStateData::undercolorRemoval},
    {128, "HTData", &CPdfiumGeneralStateData::halftone},
};

// --- Writing ---

class CRecordWriter {
 public:
  CRecordWriter(CPageObjectArchiveWriter* writer, CPdfiumObjectList* holderList, CloneNumberMap* map)
      : writer_(writer), holderList_(holderList), map_(map) {}

  // Stops at the first part that fails. The bytes written so far stay in the writer, so the caller
  // must discard its buffer on false, as Save does.
  bool Write(const CPdfiumPageObject& object) {
    writer_->WriteByteString(kRecordTag);
    if (!writer_->WritePageObject(&object)) return false;
    return WriteGeneralObjects(object) && WriteFont(object) && WriteColors(object) && WriteKindData(object);
  }

 private:
  // Writes the tag and then a clone of the object made against holderList_. The clone comes first,
  // so a failed one leaves no tag without an object behind it.
  bool WriteNamed(const char* tag, const CPdfiumObject* object) {
    if (!object) return false;
    PdfObjectPtr copy = CObjectCloner(object).Clone(holderList_, kArchiveCloneOptions, map_);
    if (!copy) return false;
    writer_->WriteByteString(tag);
    writer_->WriteObject(copy.get());
    return true;
  }

  bool WriteGeneralObjects(const CPdfiumPageObject& object) {
    const CPdfiumGeneralStateData* data = object.generalState.GetObject();
    // A flag goes ahead of each optional part, so the reader knows whether anything follows. Here
    // a 1 is followed by the mask, which may be 0 when the state holds none of the listed objects.
    writer_->WriteInt(data ? 1 : 0);
    if (!data) return true;
    int32_t mask = 0;
    for (const auto& entry : kGeneralObjects) {
      if (data->*entry.field) mask |= entry.bit;
    }
    writer_->WriteInt(mask);
    for (const auto& entry : kGeneralObjects) {
      if ((data->*entry.field) && !WriteNamed(entry.tag, data->*entry.field)) return false;
    }
    return true;
  }

  bool WriteFont(const CPdfiumPageObject& object) {
    // Two flags separate three cases: 0 for no text state, 1 and 0 for a state without a usable
    // font, 1 and 1 for a font dictionary that follows. The reader clears the text state only in
    // the first case.
    writer_->WriteInt(object.textState.HasRef() ? 1 : 0);
    if (!object.textState.HasRef()) return true;
    CPdfiumFont* font = object.textState.GetFont();
    writer_->WriteInt(font && font->GetFontDict() ? 1 : 0);
    return !font || !font->GetFontDict() || WriteNamed("Font", font->GetFontDict());
  }

  // Writes the flags for value and space, the family, the array flags, the optional array, the
  // pattern if there is one, and then a count with that many floats. ReadColor takes them in this
  // same sequence.
  bool WriteColor(const CPdfiumColor& color, bool stroke) {
    writer_->WriteInt(color.HasBuffer() ? 1 : 0);
    if (!color.HasBuffer()) return true;
    const CPdfiumColorSpace* space = color.GetColorSpace();
    writer_->WriteInt(space ? 1 : 0);
    if (!space) return true;
    writer_->WriteInt(static_cast<int32_t>(space->GetFamily()));
    const CPdfiumArray* array = space->GetArray();
    // The reader tests bit 2 for stroke and bit 4 for fill: 3 contains the 2 and 5 contains the 4.
    // A 0 means that no array follows and the space is found by its family alone.
    writer_->WriteInt(array ? (stroke ? 3 : 5) : 0);
    // The tags are compared letter for letter on reading, so their spelling has to stay the same
    // on both sides.
    if (array && !WriteNamed(stroke ? "StrokeColprSpace" : "FillColprSpace", array)) return false;
    if (space->GetFamily() != PdfiumColorSpaceFamily::kPattern) {
      // The reader applies the same limit, so a colour beyond it is refused here instead of giving
      // a record that cannot be loaded.
      if (color.CountComponents() > model_limits::kMaxArchiveColorComponents) return false;
      writer_->WriteInt(static_cast<int32_t>(color.CountComponents()));
      for (float value : color.GetBuffer()) writer_->WriteFloat(value);
      return true;
    }
    const CPdfiumPattern* pattern = color.GetPattern();
    if (!pattern || !WriteNamed("CS_Patttern", pattern->GetPatternObject())) return false;
    // An uncoloured pattern is painted with components of the base space, so the count comes from
    // that space. Without a base it is 0 and no floats follow.
    const CPdfiumPatternColorSpace* patternSpace = space->AsPattern();
    const CPdfiumColorSpace* base = patternSpace ? patternSpace->GetBaseCS() : nullptr;
    const uint32_t count = base ? base->CountComponents() : 0;
    if (count > model_limits::kMaxArchiveColorComponents) return false;
    writer_->WriteInt(static_cast<int32_t>(count));
    // Fills up with zeros when the colour holds fewer values than the base space has components,
    // so that the floats match the count. A base of 3 and the single value 0.5 give 0.5, 0, 0.
    for (uint32_t i = 0; i < count; ++i) writer_->WriteFloat(i < color.CountComponents() ? color.GetBuffer()[i] : 0.0f);
    return true;
  }

  bool WriteColors(const CPdfiumPageObject& object) {
    writer_->WriteInt(object.colorState.HasRef() ? 1 : 0);
    if (!object.colorState.HasRef()) return true;
    // Stroke comes before fill, and ReadColors depends on that order.
    return WriteColor(*object.colorState.GetStrokeColor(), true) && WriteColor(*object.colorState.GetFillColor(), false);
  }

  bool WriteKindData(const CPdfiumPageObject& object) {
    if (const CPdfiumTextObject* text = object.AsText()) {
      writer_->WriteInt(kTextData);
      writer_->WriteFloat(text->GetPos().x);
      writer_->WriteFloat(text->GetPos().y);
      const auto& codes = text->GetCharCodes();
      writer_->WriteInt(static_cast<int32_t>(codes.size()));
      for (uint32_t code : codes) writer_->WriteUInt(code);
      // The first character has no stored position, so n codes go with n - 1 positions: 3 codes
      // are followed by 2 floats, a single code by none. The positions have no count of their own,
      // as the reader derives it from the codes.
      if (codes.size() >= 2) {
        for (float position : text->GetCharPositions()) writer_->WriteFloat(position);
      }
      return true;
    }
    if (const CPdfiumImageObject* image = object.AsImage()) {
      writer_->WriteInt(kImageData);
      // An image without a stream fails the whole record, and so does a form below. A shading
      // without its object is allowed and marked with 0.
      return image->GetImage() && WriteNamed("ImageObjectStream", image->GetImage()->GetStream());
    }
    if (const CPdfiumShadingObject* shading = object.AsShading()) {
      writer_->WriteInt(kShadingData);
      CPdfiumObject* shadingObject = shading->GetShading() ? shading->GetShading()->GetShadingObject() : nullptr;
      writer_->WriteInt(shadingObject ? kHasShadingObject : 0);
      return !shadingObject || WriteNamed("ShadingObject", shadingObject);
    }
    if (const CPdfiumFormObject* form = object.AsForm()) {
      writer_->WriteInt(kFormData);
      return form->GetForm() && WriteNamed("FormObjectStream", form->GetForm()->GetStream());
    }
    // Other kinds have nothing to add to what the writer stored for the basic object, but the
    // marker is still written because the reader expects one.
    writer_->WriteInt(0);
    return true;
  }

  CPageObjectArchiveWriter* writer_;
  CPdfiumObjectList* holderList_;
  CloneNumberMap* map_;
};

// --- Reading ---

class CRecordReader {
 public:
  // The members are initialised in the order of their declaration, and each uses the one before:
  // holder, document, cache. The holder must therefore be set on the reader before this object is
  // made, and the order of the fields must be kept.
  CRecordReader(CPageObjectArchiveReader* reader, CloneNumberMap* map)
      : reader_(reader),
        holder_(reader->GetHolder()),
        document_(holder_ ? holder_->GetDocument() : nullptr),
        cache_(CPdfiumPageDataCache::Get(document_)),
        map_(map) {}

  // Returns the finished object or null. A partly read object is destroyed on failure, while PDF
  // objects already added to the document stay there.
  std::unique_ptr<CPdfiumPageObject> Read() {
    if (!document_ || !cache_) return nullptr;
    CPdfiumByteString tag;
    if (!reader_->ReadByteString(&tag) || tag != kRecordTag) return nullptr;
    std::unique_ptr<CPdfiumPageObject> object;
    if (!reader_->ReadPageObject(&object)) return nullptr;
    if (!ReadGeneralObjects(object.get()) || !ReadFont(object.get()) || !ReadColors(object.get()) ||
        !ReadKindData(object.get())) {
      return nullptr;
    }
    return object;
  }

 private:
  // The object of a named record with tag `tag`, copied into the document
  // as an indirect object; null for another tag or an unreadable record.
  CPdfiumObject* ReadNamed(const char* tag, uint32_t* archivedNumber = nullptr) {
    CPdfiumByteString read;
    if (!reader_->ReadByteString(&read) || read != tag) return nullptr;
    PdfObjectPtr object = reader_->ReadObject();
    if (!object) return nullptr;
    // The number is taken from the archived object before cloning, since the copy in the document
    // is numbered anew.
    if (archivedNumber) *archivedNumber = object->GetObjNum();
    PdfObjectPtr copy = CObjectCloner(object.get()).Clone(document_, kArchiveCloneOptions, map_);
    if (!copy) return nullptr;
    // The document takes over a direct copy by making it indirect. If it declines, the reference
    // given up by release() has to be dropped by hand. Callers do not own the pointer they get
    // back and never release it.
    if (copy->IsDirect()) {
      CPdfiumObject* raw = copy.release();
      if (!document_->AddIndirectObject(raw)) {
        raw->Release();
        return nullptr;
      }
      return raw;
    }
    return copy.release();
  }

  // A named object registered in the holder's resources under `category`.
  CPdfiumObject* ReadResource(const char* tag, const char* category) {
    uint32_t archived = 0;
    CPdfiumObject* object = ReadNamed(tag, &archived);
    // Callers go on with the object that ImportResource returns, not with the one that was read.
    return object ? reader_->ImportResource(object, archived, category) : nullptr;
  }

  bool ReadGeneralObjects(CPdfiumPageObject* object) {
    int32_t present = 0;
    if (!reader_->ReadInt(&present)) return false;
    if (present == 0) return true;
    int32_t mask = 0;
    if (!reader_->ReadInt(&mask)) return false;
    for (const auto& entry : kGeneralObjects) {
      if (!(mask & entry.bit)) continue;
      CPdfiumObject* read = ReadNamed(entry.tag);
      if (!read) return false;
      // The writable state is requested only when there is an object to store, so a mask of 0
      // leaves the state as it was. Mask bits that are not in the table are ignored.
      object->generalState.GetWritable()->*entry.field = read;
    }
    return true;
  }

  bool ReadFont(CPdfiumPageObject* object) {
    int32_t present = 0;
    if (!reader_->ReadInt(&present)) return false;
    if (present != 1) {
      object->textState.SetNull();
      return true;
    }
    int32_t hasFont = 0;
    if (!reader_->ReadInt(&hasFont)) return false;
    if (hasFont != 1) return true;
    CPdfiumObject* dict = ReadResource("Font", "Font");
    // The type is checked first because the record could hold any object under this tag, and the
    // cache needs a dictionary.
    if (!dict || !dict->IsDictionary()) return false;
    CPdfiumFont* font = cache_->GetFont(dict->AsDictionary());
    if (!font) return false;
    // The cache's reference becomes the text state's (given back when the
    // state holds the font already, which then stays shared with the
    // objects read before that hold it).
    if (object->textState.GetFont() == font) {
      CPdfiumPageDataCache::ReleaseFontReference(font);
    } else {
      object->textState.GetWritable()->SetFont(font);
      reader_->SetLastTextState(object->textState);
    }
    return true;
  }

  // Returns true without touching the state when the record has no value or no space for this
  // colour. False means that the record cannot be read on.
  bool ReadColor(CPdfiumColorState* state, bool stroke) {
    int32_t hasValue = 0, hasSpace = 0, family = 0, flags = 0;
    if (!reader_->ReadInt(&hasValue)) return false;
    if (hasValue != 1) return true;
    if (!reader_->ReadInt(&hasSpace)) return false;
    if (hasSpace != 1) return true;
    if (!reader_->ReadInt(&family)) return false;
    // The number comes from the record, so its range is checked before it is cast to the
    // enumeration.
    if (family <= 0 || family > static_cast<int32_t>(PdfiumColorSpaceFamily::kPattern)) return family == 0;
    if (!reader_->ReadInt(&flags)) return false;
    std::shared_ptr<CPdfiumColorSpace> space;
    if (flags & (stroke ? 2 : 4)) {
      CPdfiumObject* array = ReadResource(stroke ? "StrokeColprSpace" : "FillColprSpace", "ColorSpace");
      if (!array) return false;
      space = cache_->GetColorSpace(array);
    }
    // Covers both a colour stored without an array and an array from which the cache makes no
    // space.
    if (!space) space = CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family));
    if (!space) return false;
    CPdfiumObject* patternObject = nullptr;
    if (family == static_cast<int32_t>(PdfiumColorSpaceFamily::kPattern)) {
      patternObject = ReadResource("CS_Patttern", "Pattern");
      if (!patternObject) return false;
    }
    uint32_t count = 0;
    // The limit is part of reading the count, so it holds before the vector below is sized by it.
    if (!reader_->ReadCount(&count, 4, model_limits::kMaxArchiveColorComponents)) return false;
    std::vector<float> values(count);
    for (float& value : values) {
      if (!reader_->ReadFloat(&value)) return false;
    }
    if (patternObject) {
      std::shared_ptr<CPdfiumPattern> pattern = cache_->GetPattern(patternObject, false, CPdfiumMatrix());
      if (!pattern) return false;
      if (stroke) {
        // The pattern space is set first with no values; the pattern then follows with the
        // components of its base space.
        state->SetStrokeColor(space, {});
        state->SetStrokePattern(pattern, values);
      } else {
        state->SetFillColor(space, {});
        state->SetFillPattern(pattern, values);
      }
      return true;
    }
    if (stroke) {
      state->SetStrokeColor(space, values);
    } else {
      state->SetFillColor(space, values);
    }
    return true;
  }

  bool ReadColors(CPdfiumPageObject* object) {
    int32_t present = 0;
    if (!reader_->ReadInt(&present)) return false;
    if (present != 1) {
      object->colorState.SetNull();
      return true;
    }
    // The colours are set on a private state, as the RGB values read
    // belong to them.
    CPdfiumColorState state = object->colorState;
    state.GetWritable();
    // Both colours go into the local copy, so a failure in either leaves the object's own colour
    // state unchanged.
    if (!ReadColor(&state, true) || !ReadColor(&state, false)) return false;
    // Colours equal to those of the state the record took (the one read
    // last, when marked unchanged) keep that state shared.
    const CPdfiumColorState& current = object->colorState;
    if (current.HasRef() && current.GetFillRGB() == state.GetFillRGB() &&
        current.GetStrokeRGB() == state.GetStrokeRGB() && *current.GetFillColor() == *state.GetFillColor() &&
        *current.GetStrokeColor() == *state.GetStrokeColor()) {
      return true;
    }
    object->colorState = state;
    // Remembered by the reader, so that a later record marked as unchanged can take over this
    // state.
    reader_->SetLastColorState(state);
    return true;
  }

  bool ReadKindData(CPdfiumPageObject* object) {
    int32_t flags = 0;
    if (!reader_->ReadInt(&flags)) return false;
    // The branch follows the type of the object already built. The marker must agree with it, or
    // the data that follows belongs to another kind.
    if (CPdfiumTextObject* text = object->AsText()) {
      if (flags != kTextData) return false;
      float x = 0, y = 0;
      uint32_t count = 0;
      if (!reader_->ReadFloat(&x) || !reader_->ReadFloat(&y) ||
          !reader_->ReadCount(&count, 4, model_limits::kMaxArchiveTextItems)) {
        return false;
      }
      std::vector<uint32_t> codes(count);
      for (uint32_t& code : codes) {
        if (!reader_->ReadUInt(&code)) return false;
      }
      // Mirrors the writer: 4 codes have 3 positions, while 0 or 1 codes have none. The test also
      // keeps count - 1 from wrapping around at a count of 0.
      std::vector<float> positions(count >= 2 ? count - 1 : 0);
      for (float& position : positions) {
        if (!reader_->ReadFloat(&position)) return false;
      }
      text->SetPosition(x, y);
      text->SetCharData(std::move(codes), std::move(positions));
      if (text->CountItems() == 0) {
        text->ClearItems();
      } else {
        text->RecalcPositions();
      }
      return true;
    }
    if (CPdfiumImageObject* image = object->AsImage()) {
      if (flags != kImageData) return false;
      // Read without registering it, unlike the other resources, because its dictionary has to be
      // completed before it goes into the holder's resources.
      CPdfiumObject* stream = ReadNamed("ImageObjectStream");
      if (!stream || !stream->IsStream()) return false;
      CPdfiumDictionary* dict = stream->AsStream()->GetDict();
      // OC ties an image to an optional content group. Without it the image's visibility does not
      // depend on such a group.
      dict->RemoveFor("OC");
      // An inline image's dictionary lacks the XObject entries.
      if (!dict->KeyExist("Subtype")) dict->SetNewFor<CPdfiumName>("Subtype", "Image");
      if (!dict->KeyExist("Type")) dict->SetNewFor<CPdfiumName>("Type", "XObject");
      CPdfiumObject* registered = reader_->ImportResource(stream, 0, "XObject");
      if (!registered || !registered->IsStream()) return false;
      image->image = cache_->GetImage(registered->AsStream());
      return image->image != nullptr;
    }
    if (CPdfiumShadingObject* shading = object->AsShading()) {
      if (flags != kShadingData) return false;
      int32_t hasObject = 0;
      if (!reader_->ReadInt(&hasObject)) return false;
      // A shading saved without its object loads successfully and is left without one.
      if (!(hasObject & kHasShadingObject)) return true;
      CPdfiumObject* read = ReadResource("ShadingObject", "Shading");
      if (!read) return false;
      // The pattern is made with the object's own matrix, where the colour patterns in ReadColor
      // get a default one.
      std::shared_ptr<CPdfiumPattern> pattern = cache_->GetPattern(read, true, shading->matrix);
      // Checked before the static cast below, which is valid only if the pattern really is a
      // shading pattern.
      if (!pattern || !pattern->AsShadingPattern()) return false;
      shading->shading = std::static_pointer_cast<CPdfiumShadingPattern>(pattern);
      return true;
    }
    if (CPdfiumFormObject* form = object->AsForm()) {
      if (flags != kFormData) return false;
      CPdfiumObject* read = ReadResource("FormObjectStream", "XObject");
      if (!read || !read->IsStream()) return false;
      form->form = std::make_unique<CPdfiumForm>(document_, holder_->GetPageResources(), read->AsStream(),
                                                 holder_->GetResources());
      // The form's content is parsed right away, so the object returned already has it in place.
      form->form->ParseContent();
      return true;
    }
    // For the remaining kinds any marker other than 0 means that the record and the object do not
    // match.
    return flags == 0;
  }

  CPageObjectArchiveReader* reader_;
  CPdfiumPageObjects* holder_;
  CPdfiumDocument* document_;
  CPdfiumPageDataCache* cache_;
  CloneNumberMap* map_;
};

}  // namespace

bool WritePageObject(CPageObjectArchiveWriter* writer, const CPdfiumPageObject* object,
                     CPdfiumObjectList* holderList, CloneNumberMap* map) {
  if (!writer || !object || !holderList) return false;
  return CRecordWriter(writer, holderList, map).Write(*object);
}

std::unique_ptr<CPdfiumPageObject> ReadPageObject(CPageObjectArchiveReader* reader, CloneNumberMap* map) {
  if (!reader) return nullptr;
  return CRecordReader(reader, map).Read();
}

// Save uses only the object and Load only the holder, so an archive meant for one direction can be
// made with null for the other.
CPageObjectArchive::CPageObjectArchive(CPdfiumPageObjects* holder, CPdfiumPageObject* object)
    : holder_(holder), source_(object) {}

CPageObjectArchive::~CPageObjectArchive() = default;

// Appends the record to what the buffer already holds. The bytes are gathered in a separate writer
// and copied at the end, so a record that fails on the way adds nothing.
bool CPageObjectArchive::Save(std::vector<uint8_t>* buffer, CloneNumberMap* map) {
  if (!source_ || !buffer) return false;
  try {
    // Used when the caller passes no map. A caller that passes its own shares one map over several
    // records.
    CloneNumberMap local;
    // Declared before the writer and so destroyed after it, which keeps the list in place for as
    // long as the writer exists.
    CPdfiumObjectList holderList;
    CPageObjectArchiveWriter writer;
    if (!WritePageObject(&writer, source_, &holderList, map ? map : &local)) return false;
    buffer->insert(buffer->end(), writer.GetBuffer().begin(), writer.GetBuffer().end());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CPageObjectArchive::Load(const uint8_t* data, size_t size, CloneNumberMap* map) {
  // The earlier result goes first, so after a failed Load GetObject returns null and not an older
  // object.
  loaded_.reset();
  if (!holder_ || !holder_->GetDocument() || !data) return false;
  try {
    CloneNumberMap local;
    CPdfiumObjectList records;
    CPageObjectArchiveReader reader(&records, data, size);
    // Must come before ReadPageObject, as the record reader takes its document and cache from the
    // holder when it is constructed.
    reader.SetHolder(holder_);
    loaded_ = ReadPageObject(&reader, map ? map : &local);
    return loaded_ != nullptr;
  } catch (const std::exception&) {
    loaded_.reset();
    return false;
  }
}

// The archive keeps ownership: the pointer is good until the next Load, TakeObject or the end of
// the archive.
CPdfiumPageObject* CPageObjectArchive::GetObject() const { return loaded_.get(); }

// Hands ownership to the caller and leaves the archive empty, so a second call returns null.
std::unique_ptr<CPdfiumPageObject> CPageObjectArchive::TakeObject() { return std::move(loaded_); }
