/*
 * Builds CDictKey objects from a dictionary handle, a fixed key text and a kind, so callers pick
 * an entry by function instead of spelling its key. An accessor does not check that the handle is
 * the right sort of dictionary; the lookup or store happens when the caller uses the returned key.
 * Entries of nested dictionaries are reached in steps, by passing the handle from one key's Get to
 * an accessor of another namespace. CDictKey does not compare values with the kind, so the caller
 * must store the right form. An accessor throws when the name object cannot be made.
 */
#pragma once

// The typed keys: one accessor per dictionary entry the writer knows,
// grouped by dictionary. Each takes the dictionary handle and answers a
// new CDictKey of the entry's declared kind; the same key text can be
// declared differently in different dictionaries (M is a text string in
// annotations and a date in signatures).

#include "pdf/writer/dict_key.h"

// Annotation dictionaries, entries of every subtype and the markup entries.
namespace annot_keys {
// Names are written with SetName; Set(const char*) would store a string object under the same key,
// and CDictKey would not object. Key texts leave out the slash that PDF syntax puts before a name.
inline CDictKey Type(const CWriterObject& d) { return CDictKey(d, "Type", DictKeyKind::kName); }
// The annotation namespaces below repeat this key with the same kind, so link_keys::Subtype(d) and
// annot_keys::Subtype(d) address one entry. Importing two of these namespaces with
// using-directives makes a plain Subtype(d) call ambiguous.
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey Rect(const CWriterObject& d) { return CDictKey(d, "Rect", DictKeyKind::kRectangle); }
// CDictKey adds no encoding step to Set(const char*), so the caller supplies bytes that are
// already in a PDF text encoding. signature_keys declares the same key text as a byte string.
inline CDictKey Contents(const CWriterObject& d) { return CDictKey(d, "Contents", DictKeyKind::kTextString); }
inline CDictKey P(const CWriterObject& d) { return CDictKey(d, "P", DictKeyKind::kDictionary); }
inline CDictKey NM(const CWriterObject& d) { return CDictKey(d, "NM", DictKeyKind::kTextString); }
inline CDictKey M(const CWriterObject& d) { return CDictKey(d, "M", DictKeyKind::kTextString); }
// The integer is a set of bit flags and SetInteger replaces it whole. Adding Hidden (2) to an
// entry that holds Print (4) takes a read first and then a store of 6; storing 2 alone would drop
// Print.
inline CDictKey F(const CWriterObject& d) { return CDictKey(d, "F", DictKeyKind::kInteger); }
// The appearance_keys accessors expect the dictionary held here.
// appearance_keys::N(annot_keys::AP(d).Get()) also works when AP is stored as a reference, because
// CDictKey::Get resolves its dictionary handle before the lookup.
inline CDictKey AP(const CWriterObject& d) { return CDictKey(d, "AP", DictKeyKind::kDictionary); }
inline CDictKey AS(const CWriterObject& d) { return CDictKey(d, "AS", DictKeyKind::kName); }
inline CDictKey Border(const CWriterObject& d) { return CDictKey(d, "Border", DictKeyKind::kArray); }
inline CDictKey C(const CWriterObject& d) { return CDictKey(d, "C", DictKeyKind::kArray); }
inline CDictKey StructParent(const CWriterObject& d) { return CDictKey(d, "StructParent", DictKeyKind::kInteger); }
inline CDictKey OC(const CWriterObject& d) { return CDictKey(d, "OC", DictKeyKind::kDictionary); }
inline CDictKey Rotate(const CWriterObject& d) { return CDictKey(d, "Rotate", DictKeyKind::kNumber); }
inline CDictKey T(const CWriterObject& d) { return CDictKey(d, "T", DictKeyKind::kTextString); }
// kDictionary also covers a reference to a dictionary, and Get hands such a reference back
// unresolved. Setting this entry does not touch Parent in the popup's own dictionary (see
// popup_keys), so the caller must keep the two links in step.
inline CDictKey Popup(const CWriterObject& d) { return CDictKey(d, "Popup", DictKeyKind::kDictionary); }
// CDictKey's one numeric setter takes an integer, so a fractional number has to be built by the
// caller and stored with Set. SetInteger(0.5) would compile, convert the value to 0 and store
// that.
inline CDictKey CA(const CWriterObject& d) { return CDictKey(d, "CA", DictKeyKind::kNumber); }
inline CDictKey RC(const CWriterObject& d) { return CDictKey(d, "RC", DictKeyKind::kObject); }
// CDictKey formats no dates: Set(const char*) needs finished text in the PDF date form that starts
// with D:.
inline CDictKey CreationDate(const CWriterObject& d) { return CDictKey(d, "CreationDate", DictKeyKind::kDate); }
inline CDictKey IRT(const CWriterObject& d) { return CDictKey(d, "IRT", DictKeyKind::kDictionary); }
inline CDictKey Subj(const CWriterObject& d) { return CDictKey(d, "Subj", DictKeyKind::kTextString); }
inline CDictKey RT(const CWriterObject& d) { return CDictKey(d, "RT", DictKeyKind::kName); }
inline CDictKey IT(const CWriterObject& d) { return CDictKey(d, "IT", DictKeyKind::kName); }
inline CDictKey ExData(const CWriterObject& d) { return CDictKey(d, "ExData", DictKeyKind::kDictionary); }
}  // namespace annot_keys

// Text annotations.
namespace text_annot_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
// CDictKey has no boolean setter. SetInteger(true) would compile and store the integer 1, so a
// boolean object must be built and given to Set.
inline CDictKey Open(const CWriterObject& d) { return CDictKey(d, "Open", DictKeyKind::kBoolean); }
inline CDictKey Name(const CWriterObject& d) { return CDictKey(d, "Name", DictKeyKind::kName); }
inline CDictKey State(const CWriterObject& d) { return CDictKey(d, "State", DictKeyKind::kTextString); }
inline CDictKey StateModel(const CWriterObject& d) { return CDictKey(d, "StateModel", DictKeyKind::kTextString); }
}  // namespace text_annot_keys

// Link annotations.
namespace link_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey A(const CWriterObject& d) { return CDictKey(d, "A", DictKeyKind::kDictionary); }
// kObject because a destination can be a name, a string or an array; a reader has to test the
// resolved type first. A link uses either Dest or A, and storing one does not remove the other.
inline CDictKey Dest(const CWriterObject& d) { return CDictKey(d, "Dest", DictKeyKind::kObject); }
inline CDictKey H(const CWriterObject& d) { return CDictKey(d, "H", DictKeyKind::kName); }
inline CDictKey PA(const CWriterObject& d) { return CDictKey(d, "PA", DictKeyKind::kDictionary); }
// Eight numbers describe one quadrilateral, so the length is a multiple of eight: a link over two
// lines of text takes 16 numbers. CDictKey does not count them.
inline CDictKey QuadPoints(const CWriterObject& d) { return CDictKey(d, "QuadPoints", DictKeyKind::kArray); }
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
}  // namespace link_keys

// FreeText annotations.
namespace free_text_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey DA(const CWriterObject& d) { return CDictKey(d, "DA", DictKeyKind::kString); }
// Use SetInteger even for zero. Set(0) also compiles, but the literal converts to a null pointer
// and picks the text overload.
inline CDictKey Q(const CWriterObject& d) { return CDictKey(d, "Q", DictKeyKind::kInteger); }
inline CDictKey RC(const CWriterObject& d) { return CDictKey(d, "RC", DictKeyKind::kObject); }
inline CDictKey DS(const CWriterObject& d) { return CDictKey(d, "DS", DictKeyKind::kTextString); }
inline CDictKey CL(const CWriterObject& d) { return CDictKey(d, "CL", DictKeyKind::kArray); }
inline CDictKey IT(const CWriterObject& d) { return CDictKey(d, "IT", DictKeyKind::kName); }
inline CDictKey BE(const CWriterObject& d) { return CDictKey(d, "BE", DictKeyKind::kDictionary); }
// Declared as a rectangle, yet the four numbers are distances inward from the edges of Rect, not
// coordinates. With a Rect 100 wide and left and right values of 5, the inner area is 90 wide.
inline CDictKey RD(const CWriterObject& d) { return CDictKey(d, "RD", DictKeyKind::kRectangle); }
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
// One name here, while line_keys and polygon_keys declare the same key text as an array. Code
// shared between these annotations cannot write the entry in one way: SetName suits this one, the
// others need an array passed to Set.
inline CDictKey LE(const CWriterObject& d) { return CDictKey(d, "LE", DictKeyKind::kName); }
}  // namespace free_text_keys

// Line annotations.
namespace line_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey L(const CWriterObject& d) { return CDictKey(d, "L", DictKeyKind::kArray); }
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
inline CDictKey LE(const CWriterObject& d) { return CDictKey(d, "LE", DictKeyKind::kArray); }
inline CDictKey IC(const CWriterObject& d) { return CDictKey(d, "IC", DictKeyKind::kArray); }
inline CDictKey LL(const CWriterObject& d) { return CDictKey(d, "LL", DictKeyKind::kNumber); }
inline CDictKey LLE(const CWriterObject& d) { return CDictKey(d, "LLE", DictKeyKind::kNumber); }
inline CDictKey Cap(const CWriterObject& d) { return CDictKey(d, "Cap", DictKeyKind::kBoolean); }
inline CDictKey IT(const CWriterObject& d) { return CDictKey(d, "IT", DictKeyKind::kName); }
inline CDictKey LLO(const CWriterObject& d) { return CDictKey(d, "LLO", DictKeyKind::kNumber); }
inline CDictKey CP(const CWriterObject& d) { return CDictKey(d, "CP", DictKeyKind::kName); }
inline CDictKey Measure(const CWriterObject& d) { return CDictKey(d, "Measure", DictKeyKind::kDictionary); }
inline CDictKey CO(const CWriterObject& d) { return CDictKey(d, "CO", DictKeyKind::kArray); }
}  // namespace line_keys

// Square and Circle annotations.
namespace square_circle_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
// Get yields the dictionary that border_style_keys works on, and BE yields the one for
// border_effect_keys. Passing the annotation itself to those accessors would address entries of
// the wrong dictionary.
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
inline CDictKey IC(const CWriterObject& d) { return CDictKey(d, "IC", DictKeyKind::kArray); }
inline CDictKey BE(const CWriterObject& d) { return CDictKey(d, "BE", DictKeyKind::kDictionary); }
inline CDictKey RD(const CWriterObject& d) { return CDictKey(d, "RD", DictKeyKind::kRectangle); }
}  // namespace square_circle_keys

// Polygon and PolyLine annotations.
namespace polygon_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
// The numbers come in x y pairs, so a triangle takes six.
inline CDictKey Vertices(const CWriterObject& d) { return CDictKey(d, "Vertices", DictKeyKind::kArray); }
inline CDictKey LE(const CWriterObject& d) { return CDictKey(d, "LE", DictKeyKind::kArray); }
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
inline CDictKey IC(const CWriterObject& d) { return CDictKey(d, "IC", DictKeyKind::kArray); }
inline CDictKey BE(const CWriterObject& d) { return CDictKey(d, "BE", DictKeyKind::kDictionary); }
inline CDictKey IT(const CWriterObject& d) { return CDictKey(d, "IT", DictKeyKind::kName); }
inline CDictKey Measure(const CWriterObject& d) { return CDictKey(d, "Measure", DictKeyKind::kDictionary); }
}  // namespace polygon_keys

// Highlight, Underline, Squiggly and StrikeOut annotations.
namespace text_markup_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey QuadPoints(const CWriterObject& d) { return CDictKey(d, "QuadPoints", DictKeyKind::kArray); }
}  // namespace text_markup_keys

// Stamp annotations.
namespace stamp_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
// Written with SetName, whereas signature_keys::Name uses the same key text for a text string. The
// setter therefore cannot be chosen from the key text alone.
inline CDictKey Name(const CWriterObject& d) { return CDictKey(d, "Name", DictKeyKind::kName); }
}  // namespace stamp_keys

// Caret annotations.
namespace caret_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey RD(const CWriterObject& d) { return CDictKey(d, "RD", DictKeyKind::kRectangle); }
inline CDictKey Sy(const CWriterObject& d) { return CDictKey(d, "Sy", DictKeyKind::kName); }
}  // namespace caret_keys

// Ink annotations.
namespace ink_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
// An array of arrays, with one inner array of x y pairs per stroke: two strokes of three points
// each make two inner arrays of six numbers.
inline CDictKey InkList(const CWriterObject& d) { return CDictKey(d, "InkList", DictKeyKind::kArray); }
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
}  // namespace ink_keys

// Popup annotations.
namespace popup_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey Parent(const CWriterObject& d) { return CDictKey(d, "Parent", DictKeyKind::kDictionary); }
inline CDictKey Open(const CWriterObject& d) { return CDictKey(d, "Open", DictKeyKind::kBoolean); }
}  // namespace popup_keys

// FileAttachment annotations.
namespace file_attachment_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey FS(const CWriterObject& d) { return CDictKey(d, "FS", DictKeyKind::kFileSpecification); }
inline CDictKey Name(const CWriterObject& d) { return CDictKey(d, "Name", DictKeyKind::kName); }
}  // namespace file_attachment_keys

// Sound annotations.
namespace sound_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey Sound(const CWriterObject& d) { return CDictKey(d, "Sound", DictKeyKind::kStream); }
inline CDictKey Name(const CWriterObject& d) { return CDictKey(d, "Name", DictKeyKind::kName); }
}  // namespace sound_keys

// Movie annotations.
namespace movie_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey T(const CWriterObject& d) { return CDictKey(d, "T", DictKeyKind::kTextString); }
inline CDictKey Movie(const CWriterObject& d) { return CDictKey(d, "Movie", DictKeyKind::kDictionary); }
// kObject, where link_keys, widget_keys and screen_keys declare a dictionary: for a movie the
// value may also be a boolean, so a reader must test the type first.
inline CDictKey A(const CWriterObject& d) { return CDictKey(d, "A", DictKeyKind::kObject); }
}  // namespace movie_keys

// Widget annotations.
namespace widget_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey H(const CWriterObject& d) { return CDictKey(d, "H", DictKeyKind::kName); }
inline CDictKey MK(const CWriterObject& d) { return CDictKey(d, "MK", DictKeyKind::kDictionary); }
inline CDictKey A(const CWriterObject& d) { return CDictKey(d, "A", DictKeyKind::kDictionary); }
inline CDictKey AA(const CWriterObject& d) { return CDictKey(d, "AA", DictKeyKind::kDictionary); }
inline CDictKey BS(const CWriterObject& d) { return CDictKey(d, "BS", DictKeyKind::kDictionary); }
// A field with a single widget can be merged with it into one dictionary. Then Parent and AA here
// are the same entries as Parent and AA in field_keys, and a store through annot_keys::T would
// overwrite the field's own T.
inline CDictKey Parent(const CWriterObject& d) { return CDictKey(d, "Parent", DictKeyKind::kDictionary); }
}  // namespace widget_keys

// Screen annotations.
namespace screen_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey T(const CWriterObject& d) { return CDictKey(d, "T", DictKeyKind::kTextString); }
inline CDictKey MK(const CWriterObject& d) { return CDictKey(d, "MK", DictKeyKind::kDictionary); }
inline CDictKey A(const CWriterObject& d) { return CDictKey(d, "A", DictKeyKind::kDictionary); }
inline CDictKey AA(const CWriterObject& d) { return CDictKey(d, "AA", DictKeyKind::kDictionary); }
}  // namespace screen_keys

// PrinterMark annotations.
namespace printer_mark_keys {
// Entries common to all annotations are reached through annot_keys with the same dictionary
// handle.
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
}  // namespace printer_mark_keys

// TrapNet annotations.
namespace trap_net_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
}  // namespace trap_net_keys

// 3D annotations.
namespace three_d_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
}  // namespace three_d_keys

// Watermark annotations.
namespace watermark_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey FixedPrint(const CWriterObject& d) { return CDictKey(d, "FixedPrint", DictKeyKind::kDictionary); }
}  // namespace watermark_keys

// Redact annotations.
namespace redact_keys {
inline CDictKey Subtype(const CWriterObject& d) { return CDictKey(d, "Subtype", DictKeyKind::kName); }
inline CDictKey QuadPoints(const CWriterObject& d) { return CDictKey(d, "QuadPoints", DictKeyKind::kArray); }
inline CDictKey IC(const CWriterObject& d) { return CDictKey(d, "IC", DictKeyKind::kArray); }
inline CDictKey RO(const CWriterObject& d) { return CDictKey(d, "RO", DictKeyKind::kStream); }
inline CDictKey OverlayText(const CWriterObject& d) { return CDictKey(d, "OverlayText", DictKeyKind::kTextString); }
inline CDictKey Repeat(const CWriterObject& d) { return CDictKey(d, "Repeat", DictKeyKind::kBoolean); }
// A byte string here, while free_text_keys and acroform_keys declare a string for the same key
// text. The kind only records the difference; Set(const char*) takes the same path for all three.
inline CDictKey DA(const CWriterObject& d) { return CDictKey(d, "DA", DictKeyKind::kByteString); }
inline CDictKey Q(const CWriterObject& d) { return CDictKey(d, "Q", DictKeyKind::kInteger); }
}  // namespace redact_keys

// Border style dictionaries.
namespace border_style_keys {
inline CDictKey Type(const CWriterObject& d) { return CDictKey(d, "Type", DictKeyKind::kName); }
inline CDictKey W(const CWriterObject& d) { return CDictKey(d, "W", DictKeyKind::kNumber); }
inline CDictKey S(const CWriterObject& d) { return CDictKey(d, "S", DictKeyKind::kName); }
inline CDictKey D(const CWriterObject& d) { return CDictKey(d, "D", DictKeyKind::kArray); }
}  // namespace border_style_keys

// Border effect dictionaries.
namespace border_effect_keys {
inline CDictKey S(const CWriterObject& d) { return CDictKey(d, "S", DictKeyKind::kName); }
inline CDictKey I(const CWriterObject& d) { return CDictKey(d, "I", DictKeyKind::kNumber); }
}  // namespace border_effect_keys

// Appearance dictionaries (N, R and D as any object, as stream and as dictionary) and the Off state of an appearance-state dictionary.
namespace appearance_keys {
// N, NStream and NDict address one and the same entry, as do the groups for R and D. Get through
// NStream can hand back a dictionary, and Set through NDict replaces a stream stored before. Test
// the resolved object before treating it as either.
inline CDictKey N(const CWriterObject& d) { return CDictKey(d, "N", DictKeyKind::kObject); }
inline CDictKey NStream(const CWriterObject& d) { return CDictKey(d, "N", DictKeyKind::kStream); }
inline CDictKey NDict(const CWriterObject& d) { return CDictKey(d, "N", DictKeyKind::kDictionary); }
inline CDictKey R(const CWriterObject& d) { return CDictKey(d, "R", DictKeyKind::kObject); }
inline CDictKey RStream(const CWriterObject& d) { return CDictKey(d, "R", DictKeyKind::kStream); }
inline CDictKey RDict(const CWriterObject& d) { return CDictKey(d, "R", DictKeyKind::kDictionary); }
inline CDictKey D(const CWriterObject& d) { return CDictKey(d, "D", DictKeyKind::kObject); }
inline CDictKey DStream(const CWriterObject& d) { return CDictKey(d, "D", DictKeyKind::kStream); }
inline CDictKey DDict(const CWriterObject& d) { return CDictKey(d, "D", DictKeyKind::kDictionary); }
// Meant for a dictionary held under N, R or D, not for the appearance dictionary itself: the path
// is annotation, AP, NDict, then Off. Other states have names that vary between documents, so
// reaching one takes a CDictKey built with that name as its key text.
inline CDictKey Off(const CWriterObject& d) { return CDictKey(d, "Off", DictKeyKind::kStream); }
}  // namespace appearance_keys

// Document information dictionaries.
namespace info_keys {
inline CDictKey Title(const CWriterObject& d) { return CDictKey(d, "Title", DictKeyKind::kTextString); }
inline CDictKey Author(const CWriterObject& d) { return CDictKey(d, "Author", DictKeyKind::kTextString); }
inline CDictKey Subject(const CWriterObject& d) { return CDictKey(d, "Subject", DictKeyKind::kTextString); }
inline CDictKey Keywords(const CWriterObject& d) { return CDictKey(d, "Keywords", DictKeyKind::kTextString); }
inline CDictKey Creator(const CWriterObject& d) { return CDictKey(d, "Creator", DictKeyKind::kTextString); }
inline CDictKey Producer(const CWriterObject& d) { return CDictKey(d, "Producer", DictKeyKind::kTextString); }
inline CDictKey CreationDate(const CWriterObject& d) { return CDictKey(d, "CreationDate", DictKeyKind::kDate); }
inline CDictKey ModDate(const CWriterObject& d) { return CDictKey(d, "ModDate", DictKeyKind::kDate); }
// A name, not a boolean: the values True, False and Unknown go through SetName.
inline CDictKey Trapped(const CWriterObject& d) { return CDictKey(d, "Trapped", DictKeyKind::kName); }
}  // namespace info_keys

// Interactive form dictionaries.
namespace acroform_keys {
inline CDictKey Fields(const CWriterObject& d) { return CDictKey(d, "Fields", DictKeyKind::kArray); }
inline CDictKey NeedAppearances(const CWriterObject& d) { return CDictKey(d, "NeedAppearances", DictKeyKind::kBoolean); }
// Bit flags held in one integer: 1 and 2 together are stored as 3, and a lone SetInteger(1) would
// clear the other bit.
inline CDictKey SigFlags(const CWriterObject& d) { return CDictKey(d, "SigFlags", DictKeyKind::kInteger); }
inline CDictKey CO(const CWriterObject& d) { return CDictKey(d, "CO", DictKeyKind::kArray); }
inline CDictKey DR(const CWriterObject& d) { return CDictKey(d, "DR", DictKeyKind::kDictionary); }
inline CDictKey DA(const CWriterObject& d) { return CDictKey(d, "DA", DictKeyKind::kString); }
inline CDictKey Q(const CWriterObject& d) { return CDictKey(d, "Q", DictKeyKind::kInteger); }
inline CDictKey XFA(const CWriterObject& d) { return CDictKey(d, "XFA", DictKeyKind::kObject); }
}  // namespace acroform_keys

// Field dictionaries of every type.
namespace field_keys {
// A field can inherit FT, Ff, V and DV from an ancestor, but Get looks only in the dictionary it
// was given. An empty answer therefore does not settle the matter; the caller has to follow Parent
// upward until the key is found or no parent remains.
inline CDictKey FT(const CWriterObject& d) { return CDictKey(d, "FT", DictKeyKind::kName); }
inline CDictKey Parent(const CWriterObject& d) { return CDictKey(d, "Parent", DictKeyKind::kDictionary); }
inline CDictKey Kids(const CWriterObject& d) { return CDictKey(d, "Kids", DictKeyKind::kArray); }
inline CDictKey T(const CWriterObject& d) { return CDictKey(d, "T", DictKeyKind::kTextString); }
inline CDictKey TU(const CWriterObject& d) { return CDictKey(d, "TU", DictKeyKind::kTextString); }
inline CDictKey TM(const CWriterObject& d) { return CDictKey(d, "TM", DictKeyKind::kTextString); }
inline CDictKey Ff(const CWriterObject& d) { return CDictKey(d, "Ff", DictKeyKind::kInteger); }
// The form of the value depends on the field type: a name for a check box, text for a text field,
// a signature dictionary for a signature field. Find FT before reading or storing it.
inline CDictKey V(const CWriterObject& d) { return CDictKey(d, "V", DictKeyKind::kObject); }
inline CDictKey DV(const CWriterObject& d) { return CDictKey(d, "DV", DictKeyKind::kObject); }
inline CDictKey AA(const CWriterObject& d) { return CDictKey(d, "AA", DictKeyKind::kDictionary); }
}  // namespace field_keys

// Check-box and radio-button fields.
namespace button_field_keys {
inline CDictKey Opt(const CWriterObject& d) { return CDictKey(d, "Opt", DictKeyKind::kArray); }
}  // namespace button_field_keys

// Combo-box and list-box fields.
namespace choice_field_keys {
inline CDictKey Opt(const CWriterObject& d) { return CDictKey(d, "Opt", DictKeyKind::kArray); }
inline CDictKey TI(const CWriterObject& d) { return CDictKey(d, "TI", DictKeyKind::kInteger); }
// Zero-based positions in Opt, in ascending order: choosing the first and third options gives 0
// and 2. V describes the same selection, so change both together. In border_effect_keys the same
// key text is a number.
inline CDictKey I(const CWriterObject& d) { return CDictKey(d, "I", DictKeyKind::kArray); }
}  // namespace choice_field_keys

// Signature fields.
namespace signature_field_keys {
inline CDictKey Lock(const CWriterObject& d) { return CDictKey(d, "Lock", DictKeyKind::kDictionary); }
inline CDictKey SV(const CWriterObject& d) { return CDictKey(d, "SV", DictKeyKind::kDictionary); }
}  // namespace signature_field_keys

// Text fields.
namespace text_field_keys {
inline CDictKey MaxLen(const CWriterObject& d) { return CDictKey(d, "MaxLen", DictKeyKind::kInteger); }
}  // namespace text_field_keys

// Signature dictionaries.
namespace signature_keys {
inline CDictKey Type(const CWriterObject& d) { return CDictKey(d, "Type", DictKeyKind::kName); }
inline CDictKey Filter(const CWriterObject& d) { return CDictKey(d, "Filter", DictKeyKind::kName); }
inline CDictKey SubFilter(const CWriterObject& d) { return CDictKey(d, "SubFilter", DictKeyKind::kName); }
// The binary data can contain zero bytes, and Set(const char*) receives no length with its
// pointer. Build a string object from data of known length and store it with Set(const
// CWriterObject&).
inline CDictKey Contents(const CWriterObject& d) { return CDictKey(d, "Contents", DictKeyKind::kByteString); }
inline CDictKey Cert(const CWriterObject& d) { return CDictKey(d, "Cert", DictKeyKind::kObject); }
// Pairs of offset and length: 0 100 300 50 covers 150 bytes and leaves out the 200 from offset 100
// to 299, where the Contents value sits. The numbers depend on the final file layout, so a later
// change that shifts bytes makes them wrong.
inline CDictKey ByteRange(const CWriterObject& d) { return CDictKey(d, "ByteRange", DictKeyKind::kArray); }
inline CDictKey Reference(const CWriterObject& d) { return CDictKey(d, "Reference", DictKeyKind::kArray); }
inline CDictKey Changes(const CWriterObject& d) { return CDictKey(d, "Changes", DictKeyKind::kArray); }
inline CDictKey Name(const CWriterObject& d) { return CDictKey(d, "Name", DictKeyKind::kTextString); }
inline CDictKey M(const CWriterObject& d) { return CDictKey(d, "M", DictKeyKind::kDate); }
inline CDictKey Location(const CWriterObject& d) { return CDictKey(d, "Location", DictKeyKind::kTextString); }
inline CDictKey Reason(const CWriterObject& d) { return CDictKey(d, "Reason", DictKeyKind::kTextString); }
inline CDictKey ContactInfo(const CWriterObject& d) { return CDictKey(d, "ContactInfo", DictKeyKind::kTextString); }
inline CDictKey R(const CWriterObject& d) { return CDictKey(d, "R", DictKeyKind::kInteger); }
// An integer here, unlike field_keys::V, whose value can be this whole signature dictionary.
inline CDictKey V(const CWriterObject& d) { return CDictKey(d, "V", DictKeyKind::kInteger); }
inline CDictKey Prop_Build(const CWriterObject& d) { return CDictKey(d, "Prop_Build", DictKeyKind::kDictionary); }
inline CDictKey Prop_AuthTime(const CWriterObject& d) { return CDictKey(d, "Prop_AuthTime", DictKeyKind::kInteger); }
inline CDictKey Prop_AuthType(const CWriterObject& d) { return CDictKey(d, "Prop_AuthType", DictKeyKind::kName); }
}  // namespace signature_keys
