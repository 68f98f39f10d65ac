// Writes the three ICC profiles that PDF/A output carries (sRGB display,
// gray input, CMYK output) as byte arrays of a C++ source. The profiles are
// built with lcms2 from fixed parameters and a fixed header date, so every
// build gives the same bytes.
//
//   gen_pdfa_profiles OUT.cpp

#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// 2024-01-01 00:00:00, big-endian year, month, day, hours, minutes, seconds.
const unsigned char kHeaderDate[12] = {0x07, 0xE8, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};

bool SetText(cmsHPROFILE profile, cmsTagSignature tag, const char* text) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  bool ok = mlu && cmsMLUsetASCII(mlu, "en", "US", text) && cmsWriteTag(profile, tag, mlu);
  cmsMLUfree(mlu);
  return ok;
}

std::vector<unsigned char> Save(cmsHPROFILE profile) {
  std::vector<unsigned char> bytes;
  cmsUInt32Number size = 0;
  if (!cmsSaveProfileToMem(profile, nullptr, &size) || size < 128) return bytes;
  bytes.resize(size);
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
  std::memcpy(bytes.data() + 24, kHeaderDate, sizeof kHeaderDate);
  return bytes;
}

// The project's CMYK model: inks darken an sRGB white multiplicatively,
// black darkens all three channels.
void CmykToRgb(const double cmyk[4], double rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = (1.0 - cmyk[i]) * (1.0 - cmyk[3]);
}

// The inverse with full grey replacement: black takes the common part.
void RgbToCmyk(const double rgb[3], double cmyk[4]) {
  double r = std::clamp(rgb[0], 0.0, 1.0), g = std::clamp(rgb[1], 0.0, 1.0), b = std::clamp(rgb[2], 0.0, 1.0);
  double k = 1.0 - std::max({r, g, b});
  cmyk[3] = k;
  double rest = 1.0 - k;
  cmyk[0] = rest > 1e-6 ? (rest - r) / rest : 0.0;
  cmyk[1] = rest > 1e-6 ? (rest - g) / rest : 0.0;
  cmyk[2] = rest > 1e-6 ? (rest - b) / rest : 0.0;
}

struct Transforms {
  cmsHTRANSFORM rgbToLab;
  cmsHTRANSFORM labToRgb;
};

int SampleAToB(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  auto* t = static_cast<Transforms*>(cargo);
  double cmyk[4], rgb[3];
  for (int i = 0; i < 4; ++i) cmyk[i] = in[i] / 65535.0;
  CmykToRgb(cmyk, rgb);
  cmsCIELab lab;
  cmsDoTransform(t->rgbToLab, rgb, &lab, 1);
  cmsFloat2LabEncodedV2(out, &lab);
  return 1;
}

int SampleBToA(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  auto* t = static_cast<Transforms*>(cargo);
  cmsCIELab lab;
  cmsLabEncoded2FloatV2(&lab, in);
  double rgb[3], cmyk[4];
  cmsDoTransform(t->labToRgb, &lab, rgb, 1);
  RgbToCmyk(rgb, cmyk);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<cmsUInt16Number>(std::clamp(cmyk[i], 0.0, 1.0) * 65535.0 + 0.5);
  return 1;
}

bool AddLut(cmsHPROFILE profile, cmsTagSignature tag, int grid, int in, int out, cmsSAMPLER16 sampler,
            Transforms* t) {
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, in, out);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, grid, in, out, nullptr);
  bool ok = lut && clut && cmsStageSampleCLut16bit(clut, sampler, t, 0) &&
            cmsPipelineInsertStage(lut, cmsAT_BEGIN, clut);
  if (!ok && clut) cmsStageFree(clut);
  ok = ok && cmsWriteTag(profile, tag, lut);
  if (lut) cmsPipelineFree(lut);
  return ok;
}

std::vector<unsigned char> MakeRgb() {
  cmsHPROFILE p = cmsCreate_sRGBProfile();
  if (!p) return {};
  cmsSetProfileVersion(p, 2.1);
  std::vector<unsigned char> bytes;
  if (SetText(p, cmsSigProfileDescriptionTag, "sRGB IEC61966-2.1") &&
      SetText(p, cmsSigCopyrightTag, "No copyright, use freely")) {
    bytes = Save(p);
  }
  cmsCloseProfile(p);
  return bytes;
}

std::vector<unsigned char> MakeGray() {
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE p = gamma ? cmsCreateGrayProfile(cmsD50_xyY(), gamma) : nullptr;
  cmsFreeToneCurve(gamma);
  if (!p) return {};
  cmsSetProfileVersion(p, 2.2);
  cmsSetDeviceClass(p, cmsSigInputClass);
  std::vector<unsigned char> bytes;
  if (SetText(p, cmsSigProfileDescriptionTag, "Vantrel Gray D50 2.2") &&
      SetText(p, cmsSigCopyrightTag, "No copyright, use freely")) {
    bytes = Save(p);
  }
  cmsCloseProfile(p);
  return bytes;
}

std::vector<unsigned char> MakeCmyk() {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab2Profile(cmsD50_xyY());
  Transforms t{cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0),
               cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)};
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  std::vector<unsigned char> bytes;
  if (p && t.rgbToLab && t.labToRgb) {
    cmsSetProfileVersion(p, 2.4);
    cmsSetDeviceClass(p, cmsSigOutputClass);
    cmsSetColorSpace(p, cmsSigCmykData);
    cmsSetPCS(p, cmsSigLabData);
    cmsSetHeaderRenderingIntent(p, INTENT_RELATIVE_COLORIMETRIC);
    if (SetText(p, cmsSigProfileDescriptionTag, "Vantrel CMYK") &&
        SetText(p, cmsSigCopyrightTag, "No copyright, use freely") &&
        cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ()) &&
        AddLut(p, cmsSigAToB0Tag, 9, 4, 3, SampleAToB, &t) && AddLut(p, cmsSigBToA0Tag, 17, 3, 4, SampleBToA, &t) &&
        cmsLinkTag(p, cmsSigAToB1Tag, cmsSigAToB0Tag) && cmsLinkTag(p, cmsSigBToA1Tag, cmsSigBToA0Tag) &&
        cmsLinkTag(p, cmsSigAToB2Tag, cmsSigAToB0Tag) && cmsLinkTag(p, cmsSigBToA2Tag, cmsSigBToA0Tag)) {
      bytes = Save(p);
    }
  }
  if (p) cmsCloseProfile(p);
  if (t.rgbToLab) cmsDeleteTransform(t.rgbToLab);
  if (t.labToRgb) cmsDeleteTransform(t.labToRgb);
  cmsCloseProfile(srgb);
  cmsCloseProfile(lab);
  return bytes;
}

void WriteArray(FILE* out, const char* name, const std::vector<unsigned char>& bytes) {
  std::fprintf(out, "extern const unsigned char %s[] = {", name);
  for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s%u,", i % 24 ? "" : "\n", bytes[i]);
  std::fprintf(out, "\n};\nextern const size_t %sSize = %zu;\n\n", name, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_pdfa_profiles OUT.cpp\n");
    return 2;
  }
  std::vector<unsigned char> rgb = MakeRgb(), gray = MakeGray(), cmyk = MakeCmyk();
  if (rgb.empty() || gray.empty() || cmyk.empty()) {
    std::fprintf(stderr, "gen_pdfa_profiles: lcms2 could not build the profiles\n");
    return 1;
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "gen_pdfa_profiles: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Generated by gen_pdfa_profiles; do not edit.\n#include \"pdf/security/pdfa/pdfa_profiles.h\"\n\n");
  WriteArray(out, "kPdfARgbProfile", rgb);
  WriteArray(out, "kPdfACmykProfile", cmyk);
  WriteArray(out, "kPdfAGrayProfile", gray);
  return std::fclose(out) == 0 ? 0 : 1;
}
