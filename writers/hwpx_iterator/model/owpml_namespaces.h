#pragma once

// Namespace names of the OWPML 2011 word-processor package (the prefixes
// ha, hp, hs, hc, hh, hhs, hm, hpf, dc, opf, hv and the container), shared
// by both HWPX writers.

namespace hwpx_iterator {

inline constexpr const char kOwpmlAppNs[] = "http://www.hancom.co.kr/hwpml/2011/app";
inline constexpr const char kOwpmlParagraphNs[] = "http://www.hancom.co.kr/hwpml/2011/paragraph";
inline constexpr const char kOwpmlSectionNs[] = "http://www.hancom.co.kr/hwpml/2011/section";
inline constexpr const char kOwpmlCoreNs[] = "http://www.hancom.co.kr/hwpml/2011/core";
inline constexpr const char kOwpmlHeadNs[] = "http://www.hancom.co.kr/hwpml/2011/head";
inline constexpr const char kOwpmlHistoryNs[] = "http://www.hancom.co.kr/hwpml/2011/history";
inline constexpr const char kOwpmlMasterPageNs[] = "http://www.hancom.co.kr/hwpml/2011/master-page";
inline constexpr const char kOwpmlPackageNs[] = "http://www.hancom.co.kr/schema/2011/hpf";
inline constexpr const char kOwpmlVersionNs[] = "http://www.hancom.co.kr/hwpml/2011/version";
inline constexpr const char kDublinCoreNs[] = "http://purl.org/dc/elements/1.1/";
inline constexpr const char kOpf2007Ns[] = "http://www.idpf.org/2007/opf/";
inline constexpr const char kOdfContainerNs[] = "urn:oasis:names:tc:opendocument:xmlns:container";

// The ten declarations every root element of the package carries, in the
// order they are set.
struct OwpmlNamespace {
  const char* attribute;
  const char* uri;
};
inline constexpr OwpmlNamespace kOwpmlRootNamespaces[10] = {
    {"xmlns:ha", kOwpmlAppNs},        {"xmlns:hp", kOwpmlParagraphNs},  {"xmlns:hs", kOwpmlSectionNs},
    {"xmlns:hc", kOwpmlCoreNs},       {"xmlns:hh", kOwpmlHeadNs},       {"xmlns:hhs", kOwpmlHistoryNs},
    {"xmlns:hm", kOwpmlMasterPageNs}, {"xmlns:hpf", kOwpmlPackageNs},   {"xmlns:dc", kDublinCoreNs},
    {"xmlns:opf", kOpf2007Ns},
};

}  // namespace hwpx_iterator
