/*
 * Fills the root of version.xml with fixed attributes; nothing is taken from the document being
 * written. The attributes are written in the order of these calls.
 */
#include "writers/hwpx/hwpx_version_part.h"

#include "writers/hwpx_iterator/model/owpml_namespaces.h"

namespace hwpx {

CHwpxVersionPart::CHwpxVersionPart() : CHwpxXmlPart(L"/", L"version.xml", "hv:HCFVersion", false) {
  const owpml::CElement& root = GetRoot();
  // The base constructor was told to add no namespaces, so the root's own hv prefix has to be
  // declared here.
  root.SetText("xmlns:hv", hwpx_iterator::kOwpmlVersionNs);
  // The attribute is spelt so by the readers of this part.
  root.SetText("tagetApplication", "WORDPROCESSOR");
  root.SetInt("major", 5);
  root.SetInt("minor", 0);
  root.SetInt("patch", 5);
  root.SetInt("revision", 0);
  root.SetInt("os", 1);
  root.SetText("xmlVersion", "1.1");
  root.SetText("application", "Hancom Office Hangul");
  root.SetText("appVersion", "9, 1, 0, 2174 WIN32LEWindows_Unknown_Version");
}

}  // namespace hwpx
