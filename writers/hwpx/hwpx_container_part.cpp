#include "writers/hwpx/hwpx_container_part.h"

#include "writers/hwpx_iterator/model/owpml_namespaces.h"

namespace hwpx {

CHwpxContainerPart::CHwpxContainerPart() : CHwpxXmlPart(L"/META-INF/", L"container.xml", "container", false) {
  GetRoot().SetText("version", "1.0");
  GetRoot().SetText("xmlns", hwpx_iterator::kOdfContainerNs);
}

void CHwpxContainerPart::AddRootFiles() {
  owpml::CElement files(GetRoot().AddElement("rootfiles"));
  const char* const entries[2][2] = {{"Contents/content.hpf", "application/hwpml-package+xml"},
                                     {"Preview/PrvText.txt", "text/plain"}};
  for (const auto& entry : entries) {
    owpml::CElement file(files.AddElement("rootfile"));
    file.SetText("full-path", entry[0]);
    file.SetText("media-type", entry[1]);
  }
}

}  // namespace hwpx
