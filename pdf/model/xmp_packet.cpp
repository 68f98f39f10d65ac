/*
 * Moves XMP metadata between packet bytes and the record through the exempi toolkit, and converts
 * XMP dates to and from text. Reading parses the bytes into a toolkit tree and fetches values by
 * path, an absent one giving an empty or zero value. Writing parses the document's current packet
 * into such a tree, changes the record's properties in it and serialises the whole tree, which is
 * how foreign properties survive. A tree may live only within a ToolkitSession. WriteString
 * ignores a failed write, while a writer that returns false makes the whole serialisation come
 * back empty.
 */
#include "pdf/model/xmp_packet.h"

#include <exempi/xmp.h>

#include <cstdio>
#include <memory>
#include <string>

#include "api/utf8_conversion.h"

namespace {

// The toolkit matches these URIs character by character, so the trailing slash is part of the
// name.
constexpr char kNsDc[] = "http://purl.org/dc/elements/1.1/";
constexpr char kNsPdf[] = "http://ns.adobe.com/pdf/1.3/";
constexpr char kNsXmp[] = "http://ns.adobe.com/xap/1.0/";
constexpr char kNsXmpMM[] = "http://ns.adobe.com/xap/1.0/mm/";
constexpr char kNsPdfaId[] = "http://www.aiim.org/pdfa/ns/id/";
constexpr char kNsPdfaExtension[] = "http://www.aiim.org/pdfa/ns/extension/";

// Indexed by XmpRenditionClass: entry 2 is "low-res", the word of kXmpRenditionLowRes. Reading
// returns the index and writing looks the word up by it, so the order must follow the enum.
constexpr const char* kRenditionWords[] = {"default", "draft",
                                           "low-res", "proof", "screen", "thumbnail"};

std::wstring ToWide(const std::string& utf8) {
  std::wstring out;
  Utf8ToWide(utf8.data(), utf8.size(), &out);
  return out;
}

// The writers below take an empty result as "nothing to write".
std::string ToUtf8(const std::wstring& wide) {
  std::string out;
  WideToUtf8(wide.data(), wide.size(), &out);
  return out;
}

// Balances one toolkit initialisation.
class ToolkitSession {
 public:
  // Keeps the result of xmp_init, so that only a successful start is paired with xmp_terminate.
  // Users of the class test started() before they touch the toolkit.
  ToolkitSession() : started_(xmp_init()) {}
  ~ToolkitSession() {
    if (started_) xmp_terminate();
  }
  // A copy would run xmp_terminate a second time for one xmp_init.
  ToolkitSession(const ToolkitSession&) = delete;
  ToolkitSession& operator=(const ToolkitSession&) = delete;
  bool started() const { return started_; }

 private:
  bool started_;
};

// Declare a MetaPtr after the ToolkitSession: locals are destroyed in reverse order, and the tree
// has to be freed before the toolkit is terminated.
struct MetaDeleter {
  void operator()(_Xmp* meta) const { xmp_free(meta); }
};
using MetaPtr = std::unique_ptr<_Xmp, MetaDeleter>;

// Owns a toolkit string. The pointer from xmp_string_cstr points into it, so the characters must
// be copied while the owner is still alive.
struct StringDeleter {
  void operator()(_XmpString* text) const { xmp_string_free(text); }
};
using XmpText = std::unique_ptr<_XmpString, StringDeleter>;

// The toolkit's paths are composed as text: "History[2]" for an array
// item, "History[2]/stEvt:when" for a field of that item's struct.
std::string ItemPath(const std::string& array, size_t index) {
  // Array indexes in these paths start at 1, not 0.
  return array + "[" + std::to_string(index) + "]";
}

// `field` brings its own prefix, because the namespace passed along with a path applies to the
// path's first name only. Calls nest: an item path "schemas[1]" and "pdfaSchema:property" give
// "schemas[1]/pdfaSchema:property", which ItemPath can index again.
std::string FieldPath(const std::string& structPath, const char* field) {
  return structPath + "/" + field;
}

// A missing property, a failed lookup and a property with an empty value all give an empty string,
// so callers cannot tell them apart. The result is a copy, made before `value` frees the toolkit's
// text.
std::string ReadString(XmpPtr meta, const char* ns, const std::string& path) {
  XmpText value(xmp_string_new());
  if (!value || !xmp_get_property(meta, ns, path.c_str(), value.get(), nullptr)) return {};
  return xmp_string_cstr(value.get());
}

std::wstring ReadWide(XmpPtr meta, const char* ns, const std::string& path) {
  return ToWide(ReadString(meta, ns, path));
}

// Only the x-default item; no other language stands in for it.
std::wstring ReadLangDefault(XmpPtr meta, const char* array) {
  // The selector finds the item by its xml:lang qualifier, wherever it stands in the array.
  return ReadWide(meta, kNsDc, std::string(array) + "[?xml:lang=\"x-default\"]");
}

// Digits only: a sign, a blank or any other character gives 0, as does a
// value that does not fit.
int32_t ReadInteger(XmpPtr meta, const char* ns, const char* name) {
  const std::string text = ReadString(meta, ns, name);
  if (text.empty()) return 0;
  // The limit is tested after each digit, so the 64-bit value is at most INT32_MAX before the next
  // multiplication and cannot overflow. "007" gives 7, "2147483647" is kept and "2147483648" gives
  // 0.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(value);
}

// An absent date gives the all-zero record, which the writers later take as "no date".
CXmpDateTime ReadDate(XmpPtr meta, const char* ns, const std::string& path) {
  const std::string text = ReadString(meta, ns, path);
  if (text.empty()) return {};
  return ParseXmpDateString(text);
}

// Probes items 1, 2, 3 and so on until one is missing; three items take four probes. An absent or
// empty array gives 0, so the reading loops simply do not run.
size_t CountItems(XmpPtr meta, const char* ns, const std::string& array) {
  size_t count = 0;
  while (xmp_has_property(meta, ns, ItemPath(array, count + 1).c_str())) ++count;
  return count;
}

// The comparison is exact and case-sensitive. A missing or unknown word, such as "Draft" with a
// capital, gives the default class.
uint32_t ReadRenditionClass(XmpPtr meta) {
  const std::string word = ReadString(meta, kNsXmpMM, "RenditionClass");
  for (uint32_t i = 0; i < std::size(kRenditionWords); ++i) {
    if (word == kRenditionWords[i]) return i;
  }
  return kXmpRenditionDefault;
}

// Rebuilds the list in packet order. A field that an event lacks stays empty, but the event itself
// is kept, so list positions match the packet's items.
void ReadHistory(XmpPtr meta, CXmpMetadata* record) {
  record->history.clear();
  const size_t count = CountItems(meta, kNsXmpMM, "History");
  for (size_t i = 1; i <= count; ++i) {
    const std::string item = ItemPath("History", i);
    CXmpHistoryEvent event;
    event.action = ReadWide(meta, kNsXmpMM, FieldPath(item, "stEvt:action"));
    event.instanceID = ReadWide(meta, kNsXmpMM, FieldPath(item, "stEvt:instanceID"));
    event.parameters = ReadWide(meta, kNsXmpMM, FieldPath(item, "stEvt:parameters"));
    event.softwareAgent = ReadWide(meta, kNsXmpMM, FieldPath(item, "stEvt:softwareAgent"));
    event.when = ReadDate(meta, kNsXmpMM, FieldPath(item, "stEvt:when"));
    record->history.push_back(std::move(event));
  }
}

// Walks three levels of nested arrays: schemas, then each schema's properties and value types,
// then each value type's fields. The namespace stays that of the outer "schemas" array at every
// level; only the path grows.
void ReadExtensionSchemas(XmpPtr meta, CXmpMetadata* record) {
  record->extensionSchemas.clear();
  const char* ns = kNsPdfaExtension;
  const size_t schemas = CountItems(meta, ns, "schemas");
  for (size_t i = 1; i <= schemas; ++i) {
    const std::string item = ItemPath("schemas", i);
    CXmpExtensionSchema schema;
    schema.namespaceURI = ReadWide(meta, ns, FieldPath(item, "pdfaSchema:namespaceURI"));
    schema.prefix = ReadWide(meta, ns, FieldPath(item, "pdfaSchema:prefix"));
    schema.schema = ReadWide(meta, ns, FieldPath(item, "pdfaSchema:schema"));
    // With i = 1 and j = 2, the name of a property is read from
    // "schemas[1]/pdfaSchema:property[2]/pdfaProperty:name".
    const std::string properties = FieldPath(item, "pdfaSchema:property");
    const size_t propertyCount = CountItems(meta, ns, properties);
    for (size_t j = 1; j <= propertyCount; ++j) {
      const std::string p = ItemPath(properties, j);
      CXmpExtensionProperty property;
      property.category = ReadWide(meta, ns, FieldPath(p, "pdfaProperty:category"));
      property.description = ReadWide(meta, ns, FieldPath(p, "pdfaProperty:description"));
      property.name = ReadWide(meta, ns, FieldPath(p, "pdfaProperty:name"));
      property.valueType = ReadWide(meta, ns, FieldPath(p, "pdfaProperty:valueType"));
      schema.properties.push_back(std::move(property));
    }
    const std::string types = FieldPath(item, "pdfaSchema:valueType");
    const size_t typeCount = CountItems(meta, ns, types);
    for (size_t k = 1; k <= typeCount; ++k) {
      const std::string t = ItemPath(types, k);
      CXmpValueType type;
      type.type = ReadWide(meta, ns, FieldPath(t, "pdfaType:type"));
      type.namespaceURI = ReadWide(meta, ns, FieldPath(t, "pdfaType:namespaceURI"));
      type.prefix = ReadWide(meta, ns, FieldPath(t, "pdfaType:prefix"));
      type.description = ReadWide(meta, ns, FieldPath(t, "pdfaType:description"));
      // The deepest level: the third field of the first type in the first schema is
      // "schemas[1]/pdfaSchema:valueType[1]/pdfaType:field[3]".
      const std::string fields = FieldPath(t, "pdfaType:field");
      const size_t fieldCount = CountItems(meta, ns, fields);
      for (size_t m = 1; m <= fieldCount; ++m) {
        const std::string f = ItemPath(fields, m);
        CXmpValueTypeField field;
        field.name = ReadWide(meta, ns, FieldPath(f, "pdfaField:name"));
        field.valueType = ReadWide(meta, ns, FieldPath(f, "pdfaField:valueType"));
        field.description = ReadWide(meta, ns, FieldPath(f, "pdfaField:description"));
        type.fields.push_back(std::move(field));
      }
      schema.valueTypes.push_back(std::move(type));
    }
    record->extensionSchemas.push_back(std::move(schema));
  }
}

// Writers. A text that is empty (or not valid Unicode) is not written; a
// toolkit error on such a text drops that one property.
void WriteString(XmpPtr meta, const char* ns, const std::string& path, const std::wstring& text) {
  const std::string utf8 = ToUtf8(text);
  if (!utf8.empty()) xmp_set_property(meta, ns, path.c_str(), utf8.c_str(), 0);
}

// The x-default item of a language alternative; an empty text removes
// that item only, so that the other languages stay.
void WriteLangDefault(XmpPtr meta, const char* array, const std::wstring& text) {
  const std::string utf8 = ToUtf8(text);
  const std::string item = std::string(array) + "[?xml:lang=\"x-default\"]";
  // Decides between the branches below: an existing item is deleted or overwritten alone, and a
  // missing one is added only when there is text for it.
  const bool present = xmp_has_property(meta, kNsDc, item.c_str());
  if (utf8.empty()) {
    if (present) xmp_delete_localized_text(meta, kNsDc, array, "x-default", "x-default");
    return;
  }
  // The toolkit's localised-text setter also rewrites items of other
  // languages; an existing x-default item is set alone through its path.
  if (present) {
    xmp_set_property(meta, kNsDc, item.c_str(), utf8.c_str(), 0);
  } else {
    // Reached only when there is no x-default item; the toolkit also creates the language array if
    // the packet has none.
    xmp_set_localized_text(meta, kNsDc, array, "x-default", "x-default", utf8.c_str(), 0);
  }
}

// The first creator; further creators of the packet stay.
bool WriteCreator(XmpPtr meta, const std::wstring& creator) {
  const std::string utf8 = ToUtf8(creator);
  const size_t count = CountItems(meta, kNsDc, "creator");
  if (utf8.empty()) {
    // A sole creator goes together with its array. With several, item 1 is blanked instead of
    // deleted, because a deletion would move the second creator into first place and the next
    // parse would report it as the record's creator.
    if (count == 1) {
      xmp_delete_property(meta, kNsDc, "creator");
    } else if (count > 1) {
      xmp_set_array_item(meta, kNsDc, "creator", 1, "", 0);
    }
    return true;
  }
  if (count > 0) return xmp_set_array_item(meta, kNsDc, "creator", 1, utf8.c_str(), 0);
  // No item was found, yet the name may still hold an empty array or a value of another form.
  // Deleting it lets the append build a fresh ordered array.
  xmp_delete_property(meta, kNsDc, "creator");
  return xmp_append_array_item(meta, kNsDc, "creator", XMP_PROP_ARRAY_IS_ORDERED, utf8.c_str(),
                               0);
}

// Callers rule out a zero date first, since its text would be empty. Unlike WriteString, this
// reports a toolkit failure to the caller.
bool WriteDate(XmpPtr meta, const char* ns, const std::string& path, const CXmpDateTime& date) {
  const std::string text = FormatXmpDateString(date);
  return xmp_set_property(meta, ns, path.c_str(), text.c_str(), 0);
}

// Appends an empty struct item to the array (made with `arrayForm` when
// absent).
bool AppendStruct(XmpPtr meta, const char* ns, const std::string& array, uint32_t arrayForm) {
  // The null value together with the struct option makes an item without fields; the caller then
  // fills it through its path.
  return xmp_append_array_item(meta, ns, array.c_str(), arrayForm, nullptr,
                               XMP_PROP_VALUE_IS_STRUCT);
}

// The "History" array must have been removed beforehand, as WriteRecord does. The counter assumes
// that the item just appended is number `i`: if two old events were still there, the new one would
// be item 3 while its fields went to "History[1]".
bool WriteHistory(XmpPtr meta, const CXmpMetadata& record) {
  size_t i = 0;
  for (const CXmpHistoryEvent& event : record.history) {
    if (!AppendStruct(meta, kNsXmpMM, "History", XMP_PROP_ARRAY_IS_ORDERED)) return false;
    const std::string item = ItemPath("History", ++i);
    WriteString(meta, kNsXmpMM, FieldPath(item, "stEvt:action"), event.action);
    WriteString(meta, kNsXmpMM, FieldPath(item, "stEvt:instanceID"), event.instanceID);
    WriteString(meta, kNsXmpMM, FieldPath(item, "stEvt:parameters"), event.parameters);
    WriteString(meta, kNsXmpMM, FieldPath(item, "stEvt:softwareAgent"), event.softwareAgent);
    // An event without a date gets no stEvt:when at all, and that is not a failure.
    if (!event.when.IsZero() &&
        !WriteDate(meta, kNsXmpMM, FieldPath(item, "stEvt:when"), event.when)) {
      return false;
    }
  }
  return true;
}

// Like WriteHistory, this needs the old "schemas" array to be gone, because items are addressed by
// counters that start from zero and not by a count of what the tree holds.
bool WriteExtensionSchemas(XmpPtr meta, const CXmpMetadata& record) {
  const char* ns = kNsPdfaExtension;
  size_t i = 0;
  for (const CXmpExtensionSchema& schema : record.extensionSchemas) {
    // XMP_PROP_VALUE_IS_ARRAY alone makes an unordered array; the nested lists below are made as
    // ordered ones.
    if (!AppendStruct(meta, ns, "schemas", XMP_PROP_VALUE_IS_ARRAY)) return false;
    const std::string item = ItemPath("schemas", ++i);
    WriteString(meta, ns, FieldPath(item, "pdfaSchema:namespaceURI"), schema.namespaceURI);
    WriteString(meta, ns, FieldPath(item, "pdfaSchema:prefix"), schema.prefix);
    WriteString(meta, ns, FieldPath(item, "pdfaSchema:schema"), schema.schema);
    const std::string properties = FieldPath(item, "pdfaSchema:property");
    // Restarts for each schema, because the struct item just appended holds no properties yet. The
    // counters `k` and `m` restart for the same reason.
    size_t j = 0;
    for (const CXmpExtensionProperty& property : schema.properties) {
      if (!AppendStruct(meta, ns, properties, XMP_PROP_ARRAY_IS_ORDERED)) return false;
      const std::string p = ItemPath(properties, ++j);
      WriteString(meta, ns, FieldPath(p, "pdfaProperty:category"), property.category);
      WriteString(meta, ns, FieldPath(p, "pdfaProperty:description"), property.description);
      WriteString(meta, ns, FieldPath(p, "pdfaProperty:name"), property.name);
      WriteString(meta, ns, FieldPath(p, "pdfaProperty:valueType"), property.valueType);
    }
    const std::string types = FieldPath(item, "pdfaSchema:valueType");
    size_t k = 0;
    for (const CXmpValueType& type : schema.valueTypes) {
      if (!AppendStruct(meta, ns, types, XMP_PROP_ARRAY_IS_ORDERED)) return false;
      const std::string t = ItemPath(types, ++k);
      WriteString(meta, ns, FieldPath(t, "pdfaType:type"), type.type);
      WriteString(meta, ns, FieldPath(t, "pdfaType:namespaceURI"), type.namespaceURI);
      WriteString(meta, ns, FieldPath(t, "pdfaType:prefix"), type.prefix);
      WriteString(meta, ns, FieldPath(t, "pdfaType:description"), type.description);
      const std::string fields = FieldPath(t, "pdfaType:field");
      size_t m = 0;
      // A type without fields never enters this loop, so no empty pdfaType:field array is created
      // for it.
      for (const CXmpValueTypeField& field : type.fields) {
        if (!AppendStruct(meta, ns, fields, XMP_PROP_ARRAY_IS_ORDERED)) return false;
        const std::string f = ItemPath(fields, ++m);
        WriteString(meta, ns, FieldPath(f, "pdfaField:name"), field.name);
        WriteString(meta, ns, FieldPath(f, "pdfaField:valueType"), field.valueType);
        WriteString(meta, ns, FieldPath(f, "pdfaField:description"), field.description);
      }
    }
  }
  return true;
}

// A simple property of the record: the packet's value is replaced by the
// record's, or removed when the record's is empty.
void ReplaceString(XmpPtr meta, const char* ns, const char* name, const std::wstring& text) {
  // The deletion has to come first: WriteString does nothing for an empty text, so the packet's
  // old value would otherwise survive.
  xmp_delete_property(meta, ns, name);
  WriteString(meta, ns, name, text);
}

// A zero date counts as success and leaves the property absent.
bool ReplaceDate(XmpPtr meta, const char* ns, const char* name, const CXmpDateTime& date) {
  xmp_delete_property(meta, ns, name);
  return date.IsZero() || WriteDate(meta, ns, name, date);
}

// Works on the tree in place and stops at the first reported failure, leaving the tree partly
// changed. The caller must then discard it, as SerializeXmpPacket does.
bool WriteRecord(XmpPtr meta, const CXmpMetadata& record) {
  const CXmpDocumentProperties& doc = record.documentProperties;
  ReplaceString(meta, kNsDc, "format", record.format);
  WriteLangDefault(meta, "title", doc.title);
  WriteLangDefault(meta, "description", doc.description);
  if (!WriteCreator(meta, doc.creator)) return false;
  ReplaceString(meta, kNsPdf, "Keywords", doc.keywords);
  ReplaceString(meta, kNsXmp, "CreatorTool", doc.creatorTool);
  ReplaceString(meta, kNsPdf, "Producer", doc.producer);
  if (!ReplaceDate(meta, kNsXmp, "CreateDate", doc.createDate)) return false;
  if (!ReplaceDate(meta, kNsXmp, "ModifyDate", doc.modifyDate)) return false;

  // amd and corr are never written; a part of 0 carries no conformance.
  const CXmpPdfAIdentification& id = record.pdfaIdentification;
  // Both go even when the record's part is 0, so a record without an identification also removes
  // the packet's part and conformance.
  xmp_delete_property(meta, kNsPdfaId, "part");
  xmp_delete_property(meta, kNsPdfaId, "conformance");
  if (id.part != 0) {
    if (!xmp_set_property_int32(meta, kNsPdfaId, "part", id.part, 0)) return false;
    // Only the low byte is the letter: 66 gives "B". The mask also undoes the sign extension of
    // the parser, where a byte 0xC3 is stored as -61 and comes back here as 0xC3.
    const char letter = static_cast<char>(id.conformance & 0xFF);
    if (letter != 0) {
      const char text[2] = {letter, 0};
      xmp_set_property(meta, kNsPdfaId, "conformance", text, 0);
    }
  }

  const CXmpMediaManagement& mm = record.mediaManagement;
  ReplaceString(meta, kNsXmpMM, "DocumentID", mm.documentID);
  ReplaceString(meta, kNsXmpMM, "InstanceID", mm.instanceID);
  xmp_delete_property(meta, kNsXmpMM, "VersionID");
  // Written for 0 too, so a packet that had no VersionID gets an explicit 0.
  if (!xmp_set_property_int32(meta, kNsXmpMM, "VersionID", mm.versionID, 0)) return false;
  // Clears the old events so that WriteHistory can number its items from 1; the same holds for
  // "schemas" below.
  xmp_delete_property(meta, kNsXmpMM, "History");
  if (!WriteHistory(meta, record)) return false;
  xmp_delete_property(meta, kNsPdfaExtension, "schemas");
  if (!WriteExtensionSchemas(meta, record)) return false;
  if (!ReplaceDate(meta, kNsXmp, "MetadataDate", record.metadataDate)) return false;
  // The field is a plain integer, so a value beyond the table is possible; 6 or more is written as
  // "default" instead of indexing past the end.
  const uint32_t rendition =
      record.renditionClass < std::size(kRenditionWords) ? record.renditionClass : 0;
  xmp_delete_property(meta, kNsXmpMM, "RenditionClass");
  return xmp_set_property(meta, kNsXmpMM, "RenditionClass", kRenditionWords[rendition], 0);
}

// Null stands for an empty packet as well as for one that cannot be parsed. The parser then leaves
// its record alone, and the serialiser starts from an empty tree.
MetaPtr ParseMeta(const std::vector<uint8_t>& packet) {
  if (packet.empty()) return nullptr;
  MetaPtr meta(xmp_new_empty());
  if (!meta ||
      !xmp_parse(meta.get(), reinterpret_cast<const char*>(packet.data()), packet.size())) {
    return nullptr;
  }
  return meta;
}

// Reads exactly `digits` decimal digits at text[*pos].
bool ReadDigits(std::string_view text, size_t* pos, int digits, int32_t* out) {
  // `*pos` and `*out` change only on success, so a failed call leaves the caller's position and
  // value as they were. With "05-01" at position 0 and two digits, the value is 5 and the position
  // becomes 2.
  if (*pos + digits > text.size()) return false;
  int32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = text[*pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *pos += digits;
  *out = value;
  return true;
}

// Steps over `c` only when it is the next character; at the end of the text it gives false.
bool Expect(std::string_view text, size_t* pos, char c) {
  if (*pos >= text.size() || text[*pos] != c) return false;
  ++*pos;
  return true;
}

}  // namespace

void ParseXmpPacket(CXmpMetadata* record, const std::vector<uint8_t>& packet) {
  if (!record || packet.empty()) return;
  // Declared before `meta` so that it is destroyed after it. The checks that can stop the work all
  // precede the first assignment to the record.
  ToolkitSession session;
  if (!session.started()) return;
  MetaPtr meta = ParseMeta(packet);
  if (!meta) return;
  XmpPtr m = meta.get();
  CXmpDocumentProperties& doc = record->documentProperties;
  record->format = ReadWide(m, kNsDc, "format");
  doc.title = ReadLangDefault(m, "title");
  doc.description = ReadLangDefault(m, "description");
  // The record holds one creator, so only the first item is read; WriteCreator changes only that
  // item in turn.
  doc.creator = ReadWide(m, kNsDc, ItemPath("creator", 1));
  doc.keywords = ReadWide(m, kNsPdf, "Keywords");
  doc.creatorTool = ReadWide(m, kNsXmp, "CreatorTool");
  doc.producer = ReadWide(m, kNsPdf, "Producer");
  doc.createDate = ReadDate(m, kNsXmp, "CreateDate");
  doc.modifyDate = ReadDate(m, kNsXmp, "ModifyDate");
  CXmpPdfAIdentification& id = record->pdfaIdentification;
  id.part = ReadInteger(m, kNsPdfaId, "part");
  id.amd = ReadInteger(m, kNsPdfaId, "amd");
  id.corr = ReadInteger(m, kNsPdfaId, "corr");
  const std::string conformance = ReadString(m, kNsPdfaId, "conformance");
  // Only the first byte of the value is kept, "B" giving 66.
  id.conformance = conformance.empty() ? 0 : static_cast<int8_t>(conformance[0]);
  CXmpMediaManagement& mm = record->mediaManagement;
  mm.documentID = ReadWide(m, kNsXmpMM, "DocumentID");
  mm.instanceID = ReadWide(m, kNsXmpMM, "InstanceID");
  mm.versionID = ReadInteger(m, kNsXmpMM, "VersionID");
  ReadHistory(m, record);
  ReadExtensionSchemas(m, record);
  record->metadataDate = ReadDate(m, kNsXmp, "MetadataDate");
  record->renditionClass = ReadRenditionClass(m);
}

std::vector<uint8_t> SerializeXmpPacket(const CXmpMetadata& record,
                                        const std::vector<uint8_t>& current) {
  ToolkitSession session;
  if (!session.started()) return {};
  MetaPtr meta = ParseMeta(current);
  // With no usable current packet, the result holds the record's properties alone.
  if (!meta) meta.reset(xmp_new_empty());
  if (!meta || !WriteRecord(meta.get(), record)) return {};
  XmpText text(xmp_string_new());
  // Zero options ask for the toolkit's default form, and a zero padding for its default amount.
  if (!text || !xmp_serialize_and_format(meta.get(), text.get(), 0, 0, "\n", "   ", 0)) {
    return {};
  }
  // `bytes` belongs to `text`, so the packet is copied out by its length, without a terminating
  // zero, before the locals are destroyed.
  const char* bytes = xmp_string_cstr(text.get());
  return std::vector<uint8_t>(bytes, bytes + xmp_string_len(text.get()));
}

// Converts from left to right and returns what it has at the first part that is missing or out of
// range. "2024-05-01T10:20:30.5+08:00" gives the date, 10:20:30, nanoSecond 500000000, tzSign 1
// and tzHour 8.
CXmpDateTime ParseXmpDateString(std::string_view text) {
  CXmpDateTime date;
  size_t pos = 0;
  int32_t value = 0;
  if (!ReadDigits(text, &pos, 4, &value)) return date;
  date.year = value;
  date.hasDate = 1;
  if (pos == text.size()) return date;
  // `value` is stored only after the range check: "2024-13" keeps year 2024 and hasDate, with
  // month still 0.
  if (!Expect(text, &pos, '-') || !ReadDigits(text, &pos, 2, &value) || value < 1 || value > 12) {
    return date;
  }
  date.month = value;
  if (pos == text.size()) return date;
  if (!Expect(text, &pos, '-') || !ReadDigits(text, &pos, 2, &value) || value < 1 || value > 31) {
    return date;
  }
  date.day = value;
  if (pos == text.size() || !Expect(text, &pos, 'T')) return date;
  // Held in locals so that hour and minute are taken together or not at all: "T10" without minutes
  // leaves the time at zero and hasTime unset.
  int32_t hour = 0;
  int32_t minute = 0;
  if (!ReadDigits(text, &pos, 2, &hour) || hour > 23 || !Expect(text, &pos, ':') ||
      !ReadDigits(text, &pos, 2, &minute) || minute > 59) {
    return date;
  }
  date.hour = hour;
  date.minute = minute;
  date.hasTime = 1;
  // Seconds are optional; "T10:20Z" goes straight on to the time zone.
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!ReadDigits(text, &pos, 2, &value) || value > 59) return date;
    date.second = value;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      int64_t nanos = 0;
      int digits = 0;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits after the ninth are stepped over without rounding, so that `pos` still reaches
        // the time zone.
        if (digits < 9) {
          nanos = nanos * 10 + (text[pos] - '0');
          ++digits;
        }
        ++pos;
      }
      // A point without digits ends the conversion here, with the seconds kept and no time zone
      // read.
      if (digits == 0) return date;
      // Scales a short fraction to nanoseconds: ".25" is read as 25 with two digits, and seven
      // more factors of ten give 250000000.
      for (; digits < 9; ++digits) nanos *= 10;
      date.nanoSecond = static_cast<int32_t>(nanos);
    }
  }
  if (pos == text.size()) return date;
  // UTC needs only the flag, as tzSign is already 0.
  if (text[pos] == 'Z') {
    date.hasTimeZone = 1;
    return date;
  }
  const char sign = text[pos];
  if (sign != '+' && sign != '-') return date;
  ++pos;
  // As with the time, the offset is stored only when both its hour and its minute are valid.
  int32_t tzHour = 0;
  int32_t tzMinute = 0;
  if (!ReadDigits(text, &pos, 2, &tzHour) || tzHour > 23 || !Expect(text, &pos, ':') ||
      !ReadDigits(text, &pos, 2, &tzMinute) || tzMinute > 59) {
    return date;
  }
  date.hasTimeZone = 1;
  date.tzSign = sign == '+' ? 1 : -1;
  date.tzHour = tzHour;
  date.tzMinute = tzMinute;
  // "+00:00" is the same as UTC, so it gets sign 0 and FormatXmpDateString writes it back as "Z".
  if (tzHour == 0 && tzMinute == 0) date.tzSign = 0;
  return date;
}

// Writes the shortest form that holds the record's nonzero parts, so a text need not come back
// letter for letter: "2024-05-01T10:20:00+00:00" becomes "2024-05-01T10:20Z".
std::string FormatXmpDateString(const CXmpDateTime& date) {
  if (date.IsZero()) return {};
  char buffer[96];
  std::string out;
  // Padded to four digits because ParseXmpDateString reads exactly four: year 476 becomes "0476".
  std::snprintf(buffer, sizeof buffer, "%04d", static_cast<int>(date.year));
  out = buffer;
  // The day is nested in the month, since a day cannot be written without one.
  if (date.month != 0) {
    std::snprintf(buffer, sizeof buffer, "-%02d", static_cast<int>(date.month));
    out += buffer;
    if (date.day != 0) {
      std::snprintf(buffer, sizeof buffer, "-%02d", static_cast<int>(date.day));
      out += buffer;
    }
  }
  // A nonzero field counts even if hasTime is unset, and a time zone alone is enough, so midnight
  // UTC is written as "T00:00Z".
  const bool hasTime = date.hasTime || date.hour || date.minute || date.second ||
                       date.nanoSecond || date.hasTimeZone;
  // A time can only follow a full date; without a day, the text ends after the year or month.
  if (!hasTime || date.day == 0) return out;
  std::snprintf(buffer, sizeof buffer, "T%02d:%02d", static_cast<int>(date.hour),
                static_cast<int>(date.minute));
  out += buffer;
  // Zero seconds are left out unless a fraction needs them, as in "T10:20:00.5".
  if (date.second != 0 || date.nanoSecond != 0) {
    std::snprintf(buffer, sizeof buffer, ":%02d", static_cast<int>(date.second));
    out += buffer;
    if (date.nanoSecond != 0) {
      std::snprintf(buffer, sizeof buffer, ".%09d", static_cast<int>(date.nanoSecond));
      // The nine-digit padding keeps the leading zeros: 5000000 gives ".005000000", trimmed to
      // ".005". Trimming stops at a nonzero digit, which exists because nanoSecond is not 0 here.
      std::string fraction = buffer;
      while (fraction.back() == '0') fraction.pop_back();
      out += fraction;
    }
  }
  // Sign 0 means UTC; otherwise the offset follows its sign, so -1 with 5 hours and 30 minutes
  // gives "-05:30".
  if (date.hasTimeZone || date.tzSign != 0) {
    if (date.tzSign == 0) {
      out += 'Z';
    } else {
      std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", date.tzSign < 0 ? '-' : '+',
                    static_cast<int>(date.tzHour), static_cast<int>(date.tzMinute));
      out += buffer;
    }
  }
  return out;
}
