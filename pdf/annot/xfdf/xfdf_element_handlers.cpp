/*
 * Converts the entries particular to each supported annotation subtype between the annotation's
 * dictionary and its XFDF element. A subtype code selects a handler class through one table that
 * serves both directions, and the handler's Write and Read run the shared base form first and stop
 * when it fails. Subtypes that carry data (file attachments, sounds, redaction overlays) also
 * create streams in the document's object list while reading, so they need a document. The free
 * functions ahead of the classes hold the conversions that several handlers share.
 */
#include "pdf/annot/xfdf/xfdf_element_handlers.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/format/color_text.h"
#include "pdf/annot/format/geometry_text.h"
#include "pdf/annot/format/hex_text.h"
#include "pdf/annot/richtext/rich_free_text_appearance.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/embedded_file_params.h"
#include "pdf/actions/file_dictionary.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// Name from an "icon" attribute; an empty or missing one leaves no Name
// (the viewer's default icon) rather than an empty name.
void SetIconName(CAnnotHandle* annot, const std::string& icon) {
  if (icon.empty()) {
    annot->GetDict()->RemoveFor("Name");
  } else {
    annot->GetDict()->SetNewFor<CPdfiumName>("Name", CPdfiumByteString(icon));
  }
}

CPdfiumObjectList* ObjectsOf(const CXfdfAnnotHandler* handler) {
  return handler->GetDocument() == nullptr ? nullptr : handler->GetDocument()->GetPdfDocument();
}

// The markup attributes read, then the object list of the document the
// element's streams go to; null when either fails.
CPdfiumObjectList* ReadMarkupForObjects(CXfdfMarkupHandler* handler, const XfdfXmlNode* element) {
  // The qualified name calls the markup form directly. A plain handler->Read would reach the
  // derived override, which calls this function again without end.
  if (!handler->CXfdfMarkupHandler::Read(element)) return nullptr;
  return ObjectsOf(handler);
}

// The accessors use AnnotPoint and the text formatting uses CPdfiumPoint. This function and
// FromPoints copy between the two and keep the order, which carries meaning in strokes, vertices
// and quads.
std::vector<CPdfiumPoint> ToPoints(const AnnotPointList& points) {
  std::vector<CPdfiumPoint> out;
  out.reserve(points.size());
  for (const AnnotPoint& p : points) out.emplace_back(p.x, p.y);
  return out;
}

AnnotPointList FromPoints(const std::vector<CPdfiumPoint>& points) {
  AnnotPointList out;
  out.reserve(points.size());
  for (const CPdfiumPoint& p : points) out.push_back(AnnotPoint{p.x, p.y});
  return out;
}

AnnotPointList PointsOfAttribute(const XfdfXmlNode* element, const char* name) {
  return FromPoints(ParseXfdfPointList(CPdfiumByteString(XmlAttribute(element, name))));
}

std::string ColorText(const std::vector<float>& components) {
  CPdfiumValueArray<float> array;
  for (float c : components) array.Add(c);
  return FormatColorHex(array);
}

void WriteInteriorColor(CXfdfAnnotHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml) {
  std::vector<float> color;
  // Without an interior colour the attribute is left out, so that a reader can tell "no fill" from
  // a black fill.
  if (GetInteriorColor(handler->GetAnnot(), &color)) {
    AddXmlAttribute(element, xml, "interior-color", AllocXmlText(ColorText(color), xml));
  }
}

void ReadInteriorColor(CXfdfAnnotHandler* handler, const XfdfXmlNode* element) {
  bool present = false;
  uint32_t packed = ParseXfdfColorAttribute(element, "interior-color", &present);
  // The packed value is 0 without the attribute, so presence decides and not the value. A missing
  // attribute leaves the annotation's interior colour untouched.
  if (!present) return;
  std::vector<float> components;
  // Gives three components in the order red, green, blue: pure red becomes {1, 0, 0}.
  AppendRgbComponents(packed, &components);
  SetInteriorColor(handler->GetAnnot(), components);
}

// "head" and "tail" of LE (lines and polylines).
void WriteLineEndings(CXfdfAnnotHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml) {
  std::vector<int32_t> codes;
  GetLineEndings(handler->GetAnnot(), &codes);
  // The first code is the start of the line and the second its end. Codes {2, 9} give
  // head="ClosedArrow" and tail="None"; a single code gives "head" alone.
  if (!codes.empty()) AddXmlAttribute(element, xml, "head", AllocXmlText(FormatLineEnding(codes[0]), xml));
  if (codes.size() >= 2) AddXmlAttribute(element, xml, "tail", AllocXmlText(FormatLineEnding(codes[1]), xml));
}

void ReadLineEndings(CXfdfAnnotHandler* handler, const XfdfXmlNode* element) {
  bool head = false;
  bool tail = false;
  std::string headText = XmlAttribute(element, "head", &head);
  std::string tailText = XmlAttribute(element, "tail", &tail);
  // With neither attribute LE stays as it is. With one of them both ends are set, and the missing
  // one reads as 9: head="ClosedArrow" alone gives {2, 9}.
  if (!head && !tail) return;
  SetLineEndings(handler->GetAnnot(), {ParseLineEnding(headText), ParseLineEnding(tailText)});
}

void WriteDefaultAppearance(CXfdfAnnotHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml) {
  // The DA string obtained here is freed below, after its text has been copied into the XML pool.
  // The child element is added even when that text is empty.
  CDAString* da = GetFieldDefaultAppearance(handler->GetAnnot());
  AddXmlTextChild(element, xml, "defaultappearance", AllocXmlBytes(GetDAText(da), xml));
  FreeDAString(da);
}

void ReadDefaultAppearance(CXfdfAnnotHandler* handler, const XfdfXmlNode* element) {
  // The parsed string belongs to this function: it is handed to the setter and freed right after.
  CDAString* da = NewDAString(CPdfiumByteString(XmlText(XmlChild(element, "defaultappearance"))));
  SetFieldDefaultAppearance(handler->GetAnnot(), da);
  FreeDAString(da);
}

// A new stream with an empty dictionary, added as an indirect object.
CPdfiumStream* NewIndirectStream(CPdfiumObjectList* objects) {
  // PDF requires streams to be indirect objects, so the object list creates and owns the stream
  // and callers hold a plain pointer to it.
  return objects->NewIndirect<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
}

// Adds RD, the inset between the annotation's rectangle and the drawn caret, as "fringe". The
// inherited constructors supply the export and import forms that the Export and Import templates
// call.
class CXfdfCaretHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    AddXmlAttribute(element, xml, "fringe", AllocXmlText(FormatXfdfRect(GetAnnotRD(GetAnnot())), xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    std::string fringe = XmlAttribute(element, "fringe");
    // Runs without the attribute too, with the rectangle that ParseXfdfRect makes of an empty
    // text.
    SetAnnotRD(GetAnnot(), ParseXfdfRect(fringe.c_str(), fringe.size()));
    return true;
  }
};

// A pop-up is not a markup annotation in PDF, so this handler sits directly on the common base,
// unlike the others here. Its own state is whether the window is open, written as "yes" or "no".
class CXfdfPopupHandler final : public CXfdfAnnotHandler {
 public:
  using CXfdfAnnotHandler::CXfdfAnnotHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfAnnotHandler::Write(element, xml)) return false;
    AddXmlAttribute(element, xml, "open", AllocXmlText(GetPopupOpen(GetAnnot()) ? "yes" : "no", xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfAnnotHandler::Read(element)) return false;
    SetPopupOpen(GetAnnot(), ParseXfdfBool(XmlAttribute(element, "open").c_str()));
    return true;
  }
};

// Stores the strokes as an "inklist" child with one "gesture" per stroke, in drawing order. An
// annotation without strokes still gets an empty "inklist".
class CXfdfInkHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    XfdfXmlNode* inklist = xml->allocate_node(rapidxml::node_element, "inklist");
    for (const AnnotPointList& stroke : GetInkList(GetAnnot())) {
      AddXmlTextChild(inklist, xml, "gesture", AllocXmlText(FormatXfdfPointList(ToPoints(stroke)), xml));
    }
    // The list is filled while detached and joins the element here; without this call its gestures
    // would not be printed.
    element->append_node(inklist);
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    std::vector<AnnotPointList> strokes;
    if (const XfdfXmlNode* inklist = XmlChild(element, "inklist")) {
      for (const XfdfXmlNode* g = inklist->first_node(); g != nullptr; g = g->next_sibling()) {
        // Comments, whitespace and elements of other names between the gestures are skipped, so
        // they do not become empty strokes.
        if (g->type() != rapidxml::node_element || std::string_view(g->name(), g->name_size()) != "gesture") continue;
        strokes.push_back(FromPoints(ParseXfdfPointList(CPdfiumByteString(XmlText(g)))));
      }
    }
    // Also runs when there is no "inklist", and then passes an empty list.
    SetInkList(GetAnnot(), strokes);
    return true;
  }
};

// Stores a line's two end points as "start" and "end", together with line endings, interior colour
// and the arrow intent.
class CXfdfLineHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    AnnotPointList points = GetLinePoints(GetAnnot());
    // The point list may be shorter than two. One point gives "start" without "end", and an empty
    // list gives neither.
    if (!points.empty()) {
      AddXmlAttribute(element, xml, "start", AllocXmlText(FormatXfdfPoint({points[0].x, points[0].y}), xml));
    }
    if (points.size() >= 2) {
      AddXmlAttribute(element, xml, "end", AllocXmlText(FormatXfdfPoint({points[1].x, points[1].y}), xml));
    }
    WriteLineEndings(this, element, xml);
    WriteInteriorColor(this, element, xml);
    // Intent code 0 is the one named in the file, and Read maps that same name back to 0. Without
    // "IT" it leaves the intent alone.
    if (GetLineIntent(GetAnnot()) == 0) AddXmlAttribute(element, xml, "IT", AllocXmlText("LineArrow", xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    CPdfiumPoint start = ParseXfdfPoint(CPdfiumByteString(XmlAttribute(element, "start")));
    CPdfiumPoint end = ParseXfdfPoint(CPdfiumByteString(XmlAttribute(element, "end")));
    // Both points are set together, so a missing attribute still contributes the point parsed from
    // an empty text.
    SetLinePoints(GetAnnot(), {AnnotPoint{start.x, start.y}, AnnotPoint{end.x, end.y}});
    ReadLineEndings(this, element);
    ReadInteriorColor(this, element);
    if (XmlAttribute(element, "IT") == "LineArrow") SetLineIntent(GetAnnot(), 0);
    return true;
  }
};

// Serves polygons and polylines alike. The corner points travel as the text of a "vertices" child,
// not as an attribute like the "coords" of text markup.
class CXfdfPolygonHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    int32_t intent = GetPolygonIntent(GetAnnot());
    if (intent == 1) AddXmlAttribute(element, xml, "IT", AllocXmlText("PolygonCloud", xml));
    if (intent == 2) WriteLineEndings(this, element, xml);
    WriteInteriorColor(this, element, xml);
    AddXmlTextChild(element, xml, "vertices",
                    AllocXmlText(FormatXfdfPointList(ToPoints(GetVertices(GetAnnot()))), xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    if (XmlAttribute(element, "IT") == "PolygonCloud") SetPolygonIntent(GetAnnot(), 1);
    // The subtype is asked because LE belongs to polylines; a polygon is closed and has no ends.
    if (GetAnnotSubtypeCodeOfHandle(GetAnnot()) == kAnnotPolyLine) ReadLineEndings(this, element);
    ReadInteriorColor(this, element);
    SetVertices(GetAnnot(), FromPoints(ParseXfdfPointList(CPdfiumByteString(XmlText(XmlChild(element, "vertices"))))));
    return true;
  }
};

// Stores the intent, the default appearance and the default style; callouts add their line, its
// ending and the inset. Intent 1 is a callout and 2 a typewriter text, while other codes are
// written without "IT".
class CXfdfFreeTextHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    int32_t intent = GetFreeTextIntent(GetAnnot());
    if (intent == 1) AddXmlAttribute(element, xml, "IT", AllocXmlText("FreeTextCallout", xml));
    if (intent == 2) AddXmlAttribute(element, xml, "IT", AllocXmlText("FreeTextTypewriter", xml));
    if (intent == 1) {
      AddXmlAttribute(element, xml, "head", AllocXmlText(FormatLineEnding(GetFreeTextLineEnding(GetAnnot())), xml));
      AddXmlAttribute(element, xml, "fringe", AllocXmlText(FormatXfdfRect(GetAnnotRD(GetAnnot())), xml));
      AddXmlAttribute(element, xml, "callout",
                      AllocXmlText(FormatXfdfPointList(ToPoints(GetCalloutLine(GetAnnot()))), xml));
    }
    WriteDefaultAppearance(this, element, xml);
    AddXmlTextChild(element, xml, "defaultstyle", AllocXmlWideText(GetAnnotDefaultStyle(GetAnnot()), xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    std::string it = XmlAttribute(element, "IT");
    // A missing or unknown "IT" gives 0, and the setter runs in that case too.
    int32_t intent = it == "FreeTextCallout" ? 1 : it == "FreeTextTypewriter" ? 2 : 0;
    SetFreeTextIntent(GetAnnot(), intent);
    // The same condition as in Write: other free texts get no line ending, inset or callout line
    // from the file, even if the attributes are there.
    if (intent == 1) {
      SetFreeTextLineEnding(GetAnnot(), ParseLineEnding(XmlAttribute(element, "head")));
      std::string fringe = XmlAttribute(element, "fringe");
      SetAnnotRD(GetAnnot(), ParseXfdfRect(fringe.c_str(), fringe.size()));
      SetCalloutLine(GetAnnot(), PointsOfAttribute(element, "callout"));
    }
    ReadDefaultAppearance(this, element);
    SetAnnotDefaultStyle(GetAnnot(), CPdfiumWideString::FromUTF8(XmlText(XmlChild(element, "defaultstyle"))));
    // Rich text without an appearance of its own gets one drawn from RC
    // and DS, so that readers and printers that draw only appearances
    // show it.
    CPdfiumDictionary* dict = GetAnnot()->GetDict();
    // Must stay the last step, because the drawing uses the DS set just above. An AP that is
    // already present is kept. The drawing's result does not affect the return value, so the
    // annotation is imported either way.
    if (dict != nullptr && !dict->KeyExist("AP") && GetDocument() != nullptr) {
      GenerateRichFreeTextAppearance(GetDocument()->GetPdfDocument(), dict);
    }
    return true;
  }
};

// Carries the attached file inside the element: its data, its parameters (checksum, dates, size,
// type) and its name. Read builds the matching chain of file specification, EF dictionary and
// embedded stream.
class CXfdfFileAttachmentHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    AddXmlAttribute(element, xml, "icon", AllocXmlBytes(GetAnnot()->GetDict()->GetNameFor("Name"), xml));
    CPdfFileSpec spec(GetFileSpec(GetAnnot()));
    // Each link may be missing: the specification, its EF dictionary, or the stream under "F".
    // Then the parameters and data are left out, and the icon and file name are still written.
    CPdfiumDictionary* ef = spec.GetDict() != nullptr ? spec.GetEmbeddedFiles() : nullptr;
    CPdfiumStream* file = ef != nullptr ? ef->GetStreamFor("F") : nullptr;
    if (file != nullptr) {
      CEmbeddedFileParams params(file);
      AddXmlAttribute(element, xml, "checksum", AllocXmlBytes(HexEncodeBytes(params.GetCheckSum()), xml));
      AddXmlAttribute(element, xml, "creation", AllocXmlWideText(params.GetCreationDate(), xml));
      AddXmlAttribute(element, xml, "modification", AllocXmlWideText(params.GetModDate(), xml));
      // Printed as unsigned, so a size above the signed 32-bit range comes out right: a stored
      // -1294967296 is written as 3000000000.
      AddXmlAttribute(element, xml, "size",
                      AllocXmlText(std::to_string(static_cast<uint32_t>(params.GetSize())), xml));
      AddXmlAttribute(element, xml, "mimetype", AllocXmlBytes(params.GetSubtype(), xml));
      WriteXfdfStreamData(file, element, xml, true);
    }
    CPdfiumWideString name = spec.GetDict() != nullptr ? spec.GetFileName() : CPdfiumWideString();
    AddXmlAttribute(element, xml, "file", AllocXmlWideText(name, xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    CPdfiumObjectList* objects = ReadMarkupForObjects(this, element);
    if (objects == nullptr) return false;
    SetIconName(GetAnnot(), XmlAttribute(element, "icon"));
    // Owned here until the release at the end, so the early return below frees it. The
    // CPdfFileSpec works on this dictionary through a plain pointer and must not be used once it
    // is gone.
    auto specDict = std::make_unique<CPdfiumDictionary>();
    specDict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("Filespec"));
    CPdfFileSpec spec(specDict.get());
    CPdfiumWideString name = CPdfiumWideString::FromUTF8(XmlAttribute(element, "file"));
    spec.SetFileName(&name);
    spec.SetUnicodeFileName(&name);
    // The EF dictionary and the stream belong to the object list. The specification dictionary
    // does not, which is why its ownership is handed over separately.
    CPdfiumDictionary* ef = objects->NewIndirect<CPdfiumDictionary>();
    CPdfiumStream* file = NewIndirectStream(objects);
    if (ef == nullptr || file == nullptr) return false;
    specDict->SetFor("EF", ef, objects);
    ef->SetFor("F", file, objects);
    file->GetDict()->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("EmbeddedFile"));
    CEmbeddedFileParams params(file);
    CPdfiumByteString checksum = HexDecodeBytes(CPdfiumByteString(XmlAttribute(element, "checksum")));
    // Here and for the dates and type below, an empty text is passed as a null pointer rather than
    // as an empty value.
    params.SetCheckSum(checksum.IsEmpty() ? nullptr : &checksum);
    CPdfiumWideString creation = CPdfiumWideString::FromUTF8(XmlAttribute(element, "creation"));
    params.SetCreationDate(creation.IsEmpty() ? nullptr : &creation);
    CPdfiumWideString modification = CPdfiumWideString::FromUTF8(XmlAttribute(element, "modification"));
    params.SetModDate(modification.IsEmpty() ? nullptr : &modification);
    // A missing or non-numeric size reads as 0. The number is taken from the attribute and not
    // measured on the data.
    uint32_t size = static_cast<uint32_t>(std::strtoull(XmlAttribute(element, "size").c_str(), nullptr, 10));
    ReadXfdfStreamData(file, element);
    // Size and DL: after the data, since setting the data rewrites Length.
    params.SetSize(static_cast<int32_t>(size));
    params.SetDataLength(static_cast<int32_t>(size));
    CPdfiumByteString mimetype(XmlAttribute(element, "mimetype"));
    params.SetSubtype(mimetype.IsEmpty() ? nullptr : &mimetype);
    // Gives up ownership of the dictionary, so this comes after the last change made through it.
    SetAnnotFileSpec(GetAnnot(), specDict.release(), objects);
    return true;
  }
};

// Serves text notes and stamps, which add nothing to the markup attributes but the icon, kept
// under Name.
class CXfdfIconHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    AddXmlAttribute(element, xml, "icon", AllocXmlBytes(GetAnnot()->GetDict()->GetNameFor("Name"), xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    SetIconName(GetAnnot(), XmlAttribute(element, "icon"));
    return true;
  }
};

// Serves squares and circles. The interior colour is written when there is one, whereas the inset
// "fringe" is written without a condition.
class CXfdfSquareHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    WriteInteriorColor(this, element, xml);
    AddXmlAttribute(element, xml, "fringe", AllocXmlText(FormatXfdfRect(GetAnnotRD(GetAnnot())), xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    ReadInteriorColor(this, element);
    std::string fringe = XmlAttribute(element, "fringe");
    SetAnnotRD(GetAnnot(), ParseXfdfRect(fringe.c_str(), fringe.size()));
    return true;
  }
};

// Serves highlight, underline, squiggly and strike-out. QuadPoints becomes one flat list of
// points, four to a quad: text marked on two lines gives eight points in "coords".
class CXfdfTextMarkupHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    AddXmlAttribute(element, xml, "coords",
                    AllocXmlText(FormatXfdfPointList(ToPoints(GetQuadPoints(GetAnnot()))), xml));
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    if (!CXfdfMarkupHandler::Read(element)) return false;
    SetQuadPoints(GetAnnot(), PointsOfAttribute(element, "coords"));
    return true;
  }
};

// Carries the samples inside the element along with B, E and R, which in PDF give the bits per
// sample, the encoding and the sampling rate. Without a sound stream the icon is the one attribute
// added.
class CXfdfSoundHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    AddXmlAttribute(element, xml, "icon", AllocXmlBytes(GetSoundIcon(GetAnnot()), xml));
    CPdfiumStream* sound = GetSoundStream(GetAnnot());
    if (sound != nullptr && sound->GetDict() != nullptr) {
      const CPdfiumDictionary* dict = sound->GetDict();
      AddXmlAttribute(element, xml, "bits", AllocXmlInt(static_cast<int32_t>(dict->GetNumberFor("B")), xml));
      AddXmlAttribute(element, xml, "encoding", AllocXmlBytes(dict->GetNameFor("E"), xml));
      // The attribute holds whole numbers, so a fraction is cut off: a rate of 11025.5 is written
      // as 11025.
      AddXmlAttribute(element, xml, "rate", AllocXmlInt(static_cast<int32_t>(dict->GetNumberFor("R")), xml));
      WriteXfdfStreamData(sound, element, xml, true);
    }
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    CPdfiumObjectList* objects = ReadMarkupForObjects(this, element);
    if (objects == nullptr) return false;
    SetIconName(GetAnnot(), XmlAttribute(element, "icon"));
    CPdfiumStream* sound = NewIndirectStream(objects);
    if (sound == nullptr) return false;
    // The stream can be attached before it is filled: the object list owns it, so the pointer used
    // below reaches the same object.
    SetSoundStream(GetAnnot(), sound, objects);
    CPdfiumDictionary* dict = sound->GetDict();
    dict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("Sound"));
    ReadXfdfStreamData(sound, element);
    dict->SetNewFor<CPdfiumNumber>("B", static_cast<int32_t>(std::atoi(XmlAttribute(element, "bits").c_str())));
    dict->SetNewFor<CPdfiumName>("E", CPdfiumByteString(XmlAttribute(element, "encoding")));
    dict->SetNewFor<CPdfiumNumber>("R", static_cast<int32_t>(std::atoi(XmlAttribute(element, "rate").c_str())));
    return true;
  }
};

// Carries the marked areas as "coords", the look of the replacement text, the interior colour and,
// when there is one, the overlay that is drawn over the removed content.
class CXfdfRedactHandler final : public CXfdfMarkupHandler {
 public:
  using CXfdfMarkupHandler::CXfdfMarkupHandler;
  bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml) override {
    if (!CXfdfMarkupHandler::Write(element, xml)) return false;
    WriteDefaultAppearance(this, element, xml);
    WriteInteriorColor(this, element, xml);
    AddXmlAttribute(element, xml, "coords",
                    AllocXmlText(FormatXfdfPointList(ToPoints(GetQuadPoints(GetAnnot()))), xml));
    CPdfiumStream* overlay = GetRedactOverlay(GetAnnot());
    if (overlay != nullptr && overlay->GetDict() != nullptr) {
      // The attribute holds the overlay stream's Subtype, and Read puts it back under the same
      // key.
      AddXmlAttribute(element, xml, "mimetype", AllocXmlBytes(overlay->GetDict()->GetNameFor("Subtype"), xml));
      WriteXfdfStreamData(overlay, element, xml, false);
    }
    return true;
  }
  bool Read(const XfdfXmlNode* element) override {
    CPdfiumObjectList* objects = ReadMarkupForObjects(this, element);
    if (objects == nullptr) return false;
    ReadDefaultAppearance(this, element);
    ReadInteriorColor(this, element);
    SetQuadPoints(GetAnnot(), PointsOfAttribute(element, "coords"));
    CPdfiumStream* overlay = NewIndirectStream(objects);
    if (overlay == nullptr) return false;
    // The overlay is created and filled even when the element carries no data, so an imported
    // redaction gets an overlay stream in either case.
    ReadXfdfStreamData(overlay, element);
    SetRedactOverlay(GetAnnot(), overlay, objects);
    CPdfiumDictionary* dict = overlay->GetDict();
    dict->SetNewFor<CPdfiumName>("Subtype", CPdfiumByteString(XmlAttribute(element, "mimetype")));
    dict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("XObject"));
    CPdfiumRect rect = GetAnnotRect(GetAnnot());
    dict->SetRectFor("BBox", rect);
    // BBox is the annotation's rectangle in page coordinates, and the matrix moves its lower left
    // corner to the origin. A rectangle from (100, 200) to (300, 250) maps to (0, 0) to (200, 50).
    // The rectangle has to be set by then, which the shared read at the top does.
    dict->SetMatrixFor("Matrix", CPdfiumMatrix(1, 0, 0, 1, -rect.left, -rect.bottom));
    return true;
  }
};

// Makes a handler of the given class for writing, or null when the annotation or its list is
// missing.
template <typename Handler>
std::shared_ptr<CXfdfAnnotHandler> Export(CAnnotHandle* annot, CPageAnnotList* list, uint32_t pageIndex) {
  if (annot == nullptr || list == nullptr) return nullptr;
  return std::make_shared<Handler>(annot, list, pageIndex);
}

// On null no handler has been made, so nothing has taken over the annotation and it remains the
// caller's.
template <typename Handler>
std::shared_ptr<CXfdfAnnotHandler> Import(CAnnotHandle* annot, CEngineDocument* document) {
  if (annot == nullptr || document == nullptr) return nullptr;
  return std::make_shared<Handler>(annot, document);
}

// The single table from subtype code to handler class. Export and import both go through it, so a
// subtype added here becomes writable and readable together. The class is passed as an explicit
// template argument of the call operator, since no function argument exists to deduce it from.
template <typename MakeFor>
std::shared_ptr<CXfdfAnnotHandler> Dispatch(uint32_t code, MakeFor&& make) {
  switch (code) {
    case kAnnotText:
    case kAnnotStamp: return make.template operator()<CXfdfIconHandler>();
    case kAnnotFreeText: return make.template operator()<CXfdfFreeTextHandler>();
    case kAnnotLine: return make.template operator()<CXfdfLineHandler>();
    case kAnnotSquare:
    case kAnnotCircle: return make.template operator()<CXfdfSquareHandler>();
    case kAnnotPolygon:
    case kAnnotPolyLine: return make.template operator()<CXfdfPolygonHandler>();
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut: return make.template operator()<CXfdfTextMarkupHandler>();
    case kAnnotCaret: return make.template operator()<CXfdfCaretHandler>();
    case kAnnotInk: return make.template operator()<CXfdfInkHandler>();
    case kAnnotPopup: return make.template operator()<CXfdfPopupHandler>();
    case kAnnotFileAttachment: return make.template operator()<CXfdfFileAttachmentHandler>();
    case kAnnotSound: return make.template operator()<CXfdfSoundHandler>();
    case kAnnotRedact: return make.template operator()<CXfdfRedactHandler>();
    // Other codes, links among them, have no handler. The callable is not run, so on import the
    // annotation stays with the caller.
    default: return nullptr;
  }
}

}  // namespace

// The code alone picks the class and is not compared with the annotation, so the caller must pass
// the code that belongs to it.
std::shared_ptr<CXfdfAnnotHandler> MakeXfdfElementWriteHandler(uint32_t code, CAnnotHandle* annot,
                                                               CPageAnnotList* list, uint32_t pageIndex) {
  return Dispatch(code, [&]<typename H>() { return Export<H>(annot, list, pageIndex); });
}

// The counterpart for reading. The handler starts out without values from the file; they arrive
// when its Read is called.
std::shared_ptr<CXfdfAnnotHandler> MakeXfdfElementReadHandler(uint32_t code, CAnnotHandle* annot,
                                                              CEngineDocument* document) {
  return Dispatch(code, [&]<typename H>() { return Import<H>(annot, document); });
}
