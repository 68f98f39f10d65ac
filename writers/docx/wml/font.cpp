/*
 * Fills one font entry by two routes. The Add methods put in a fresh child that replaces an
 * earlier one of its name, so the last call wins, while the signature setters go through SetSig,
 * which reuses one w:sig and lets their attributes gather on it. Schema places are found by the
 * base class, so calls may come in any order.
 */
#include "writers/docx/wml/font.h"

#include "writers/docx/wml/enumerations.h"

namespace wml {

CFont::CFont(CXmlDocument* document, XmlNodeRecord* node, const std::wstring& name)
    : CElement(document, node) {
  // An empty name leaves a w:name already on the node as it is.
  if (!name.empty()) SetAttributeW("w:name", name);
}

void CFont::AddAltName(const std::wstring& name) { AddWideValue("w:altName", name); }
void CFont::AddPanose1(std::string_view panose) { AddTextValue("w:panose1", panose); }

void CFont::AddCharset(uint8_t charset) {
  // 204 is written as CC and 0 as 00.
  CXmlNode(GetDocument(), AddValueChild("w:charset")).SetAttributeUcharHex("w:val", charset);
}

void CFont::AddFamily(const std::wstring& family) { AddWideValue("w:family", family); }

void CFont::AddNotTrueType(bool notTrueType) {
  CXmlNode(GetDocument(), AddValueChild("w:notTrueType")).SetAttributeBool("w:val", notTrueType);
}

void CFont::AddPitch(uint32_t pitch) { AddTextValue("w:pitch", PitchName(pitch)); }

void CFont::SetSig(std::string_view attribute, uint32_t value) {
  // Usb0 followed by Csb0 gives one w:sig with both attributes; a repeated setter overwrites only
  // its own.
  GroupChild("w:sig").SetAttributeLongHex(attribute, value);
}

void CFont::SetSigUsb0(uint32_t value) { SetSig("w:usb0", value); }
void CFont::SetSigUsb1(uint32_t value) { SetSig("w:usb1", value); }
void CFont::SetSigUsb2(uint32_t value) { SetSig("w:usb2", value); }
void CFont::SetSigUsb3(uint32_t value) { SetSig("w:usb3", value); }
void CFont::SetSigCsb0(uint32_t value) { SetSig("w:csb0", value); }
void CFont::SetSigCsb1(uint32_t value) { SetSig("w:csb1", value); }

void CFont::AddEmbed(std::string_view name, std::string_view fontKey, int64_t relationship,
                     bool subsetted) {
  // Each of the four styles has an element name of its own, so regular and bold stand side by
  // side, while a second regular reference replaces the first together with its key and
  // relationship.
  CXmlNode embed(GetDocument(), AddChildInOrder(name, true));
  embed.SetAttributeString("w:fontKey", fontKey);
  embed.SetAttributeRelId("r:id", relationship);
  embed.SetAttributeBool("w:subsetted", subsetted);
}

void CFont::AddEmbedRegular(std::string_view fontKey, int64_t relationship, bool subsetted) {
  AddEmbed("w:embedRegular", fontKey, relationship, subsetted);
}
void CFont::AddEmbedBold(std::string_view fontKey, int64_t relationship, bool subsetted) {
  AddEmbed("w:embedBold", fontKey, relationship, subsetted);
}
void CFont::AddEmbedItalic(std::string_view fontKey, int64_t relationship, bool subsetted) {
  AddEmbed("w:embedItalic", fontKey, relationship, subsetted);
}
void CFont::AddEmbedBoldItalic(std::string_view fontKey, int64_t relationship, bool subsetted) {
  AddEmbed("w:embedBoldItalic", fontKey, relationship, subsetted);
}

}  // namespace wml
