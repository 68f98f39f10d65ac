/*
 * Goes through the document's indirect objects by number and edits what they hold in place. Run
 * gives each one to SweepObject, which acts on its type; arrays and dictionaries call back into it
 * for their children, with a slot that tells where the child sits, so that FixNameObject can
 * replace a name through its parent. A stream has its dictionary swept before its filter is
 * judged. A false result at any level ends the sweep, and the edits made until then stay.
 */
#include "pdf/security/pdfa/pdfa_object_sweep.h"

#include <memory>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_dict_helpers.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// Names are compared exactly and in full: LZWDecode is absent, so a stream that uses it is decoded
// by SweepStream, and the short form Fl does not pass for FlateDecode.
constexpr std::string_view kPdfAAllowedFilters[] = {
    "ASCIIHexDecode", "ASCII85Decode", "FlateDecode", "RunLengthDecode", "CCITTFaxDecode",
    "JBIG2Decode",    "DCTDecode",     "JPXDecode",   "Crypt",
};

}  // namespace

bool IsAllowedPdfAFilter(std::string_view name) {
  for (std::string_view allowed : kPdfAAllowedFilters) {
    if (name == allowed) return true;
  }
  return false;
}

bool CPdfAObjectSweep::Run() {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!pdf) return false;
  const uint32_t last = pdf->GetLastObjNum();
  // The test for 0 ends the loop when the counter wraps: with a last number of 0xFFFFFFFF, `number
  // <= last` would hold for every value.
  for (uint32_t number = 1; number <= last && number != 0; ++number) {
    CPdfiumObject* object = pdf->GetOrParseIndirectObject(number);
    // A number that yields no object is a gap, not a failure.
    if (!object) continue;
    CPdfAObjectSlot slot;
    slot.object = object;
    if (!SweepObject(slot)) return false;
  }
  return true;
}

bool CPdfAObjectSweep::SweepObject(const CPdfAObjectSlot& slot, size_t depth) {
  CPdfiumObject* object = slot.object;
  if (!object) return false;
  // Nesting deeper than the bound is left as it is.
  if (depth >= kPdfAMaxSweepDepth) return true;
  if (object->IsName()) return FixNameObject(slot, static_cast<const CPdfiumName*>(object));
  if (CPdfiumArray* array = object->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      CPdfiumObject* element = array->GetObjectAt(i);
      // An empty element is skipped, while an empty dictionary value goes on to SweepObject and
      // fails the sweep.
      if (!element) continue;
      CPdfAObjectSlot child;
      child.object = element;
      child.parentArray = array;
      child.index = static_cast<uint32_t>(i);
      if (!SweepObject(child, depth + 1)) return false;
    }
    return true;
  }
  if (CPdfiumStream* stream = object->AsStream()) return SweepStream(slot, stream, depth);
  if (object->IsDictionary()) return SweepDictionary(object->GetDict(), depth);
  return true;
}

bool CPdfAObjectSweep::SweepDictionary(CPdfiumDictionary* dict, size_t depth) {
  if (!dict) return false;
  // Only noted during the loop: removing the entry there would shift the indices and could skip
  // the next key. The Metadata value is still swept, so a failure inside it counts.
  bool metadata = false;
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    CPdfAObjectSlot child;
    child.key = dict->GetKeyAt(i);
    child.object = dict->GetValueAt(i);
    child.parentDict = dict;
    if (child.key == "Metadata") metadata = true;
    if (!SweepObject(child, depth + 1)) return false;
  }
  if (metadata) dict->RemoveFor("Metadata");
  // Runs after the loop for the same reason, as it removes entries too.
  if (converter_->GetPart() == 1) RemoveTransparency(dict);
  return true;
}

void CPdfAObjectSweep::RemoveTransparency(CPdfiumDictionary* dict) {
  // Soft masks: a graphics state's becomes None, an image's goes (the
  // image is drawn opaque); a JPEG 2000 image's own alpha is not used.
  if (const CPdfiumObject* mask = dict->GetDirectObjectFor("SMask")) {
    if (mask->AsStream()) {
      dict->RemoveFor("SMask");
    } else if (!mask->IsName() || mask->GetString() != "None") {
      dict->SetNewFor<CPdfiumName>("SMask", CPdfiumByteString("None"));
    }
  }
  if (dict->KeyExist("SMaskInData")) dict->RemoveFor("SMaskInData");
  for (const char* alpha : {"CA", "ca"}) {
    const CPdfiumObject* value = dict->GetDirectObjectFor(alpha);
    // An alpha of 0.5 becomes 1, while 1 itself and values that are not numbers stay untouched.
    if (value && value->IsNumber() && dict->GetNumberFor(alpha, 1.0f) < 1.0f)
      dict->SetNewFor<CPdfiumNumber>(alpha, 1);
  }
  // An array of blend modes is not a name, so it is replaced by Normal even when Normal is among
  // its entries.
  const CPdfiumObject* blend = dict->GetDirectObjectFor("BM");
  if (blend && !(blend->IsName() && (blend->GetString() == "Normal" || blend->GetString() == "Compatible")))
    dict->SetNewFor<CPdfiumName>("BM", CPdfiumByteString("Normal"));
  // A transparency group on a page or form: its content is drawn as it
  // is, without the group.
  const CPdfiumDictionary* group = dict->GetDictFor("Group");
  if (group && group->GetNameFor("S") == "Transparency") dict->RemoveFor("Group");
}

bool CPdfAObjectSweep::SweepStream(const CPdfAObjectSlot& slot, CPdfiumStream* stream, size_t depth) {
  CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
  if (!dict || !SweepDictionary(dict, depth)) return false;
  const CPdfiumObject* filter = dict->GetDirectObjectFor("Filter");
  if (!filter) return true;
  if (filter->IsName()) {
    if (IsAllowedPdfAFilter(filter->GetString().AsView())) return true;
  } else if (const CPdfiumArray* filters = filter->AsArray()) {
    // One filter outside the list is enough to decode the whole chain: ASCII85Decode followed by
    // LZWDecode loses both. An empty array keeps the flag true and the stream as it is.
    bool allAllowed = true;
    for (size_t i = 0; i < filters->GetCount(); ++i) {
      const CPdfiumObject* name = filters->GetDirectObjectAt(i);
      if (!name || !IsAllowedPdfAFilter(name->GetString().AsView())) allAllowed = false;
    }
    if (allAllowed) return true;
  } else {
    // A Filter that is neither a name nor an array is left alone.
    return true;
  }
  // Decoded within the platform's cap: a stream that would decode larger
  // (a compression bomb) fails the conversion rather than the process.
  std::vector<uint8_t> data;
  if (!stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) return false;
  stream->SetData(std::move(data), false);
  return true;
}

bool CPdfAObjectSweep::FixNameObject(const CPdfAObjectSlot& slot, const CPdfiumName* name) {
  if (!name) return false;
  const CPdfiumByteString text = name->GetString();
  if (IsAsciiText(text.AsView())) return true;
  const CPdfiumByteString generated = converter_->GeneratedNameFor(text);
  // The slot decides where the new name goes; 0xFFFFFFFF is its default index and means no array
  // position. `name` must not be used after the replacement, since the entry that held it has been
  // overwritten.
  if (slot.parentDict && !slot.key.IsEmpty()) {
    slot.parentDict->SetNewFor<CPdfiumName>(slot.key.AsView(), generated);
  } else if (slot.parentArray && slot.index != 0xFFFFFFFF) {
    slot.parentArray->SetAt(slot.index, std::make_unique<CPdfiumName>(generated));
  }
  return true;
}
