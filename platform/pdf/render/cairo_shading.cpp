#include "platform/pdf/render/cairo_shading.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/render/cairo_path.h"
#include "platform/pdf/render/render_limits.h"

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The colour of shading components (or of the function at t when the
// shading has functions).
bool ComponentsToRgb(const CPdfiumShadingPattern& shading, const float* values, int count, Rgb* out) {
  const CPdfiumColorSpace* cs = shading.GetColorSpace();
  if (!cs) return false;
  float r = 0, g = 0, b = 0;
  std::vector<float> comps(values, values + count);
  comps.resize(cs->CountComponents(), 0.0f);
  if (!cs->GetRGB(comps, &r, &g, &b)) return false;
  out->r = std::clamp(r, 0.0f, 1.0f);
  out->g = std::clamp(g, 0.0f, 1.0f);
  out->b = std::clamp(b, 0.0f, 1.0f);
  return true;
}

bool ColorAt(const CPdfiumShadingPattern& shading, const float* t, int inputs, Rgb* out) {
  float values[pdfium_limits::kMaxColorComponents] = {};
  if (!shading.EvaluateFunctions(t, inputs, values)) return false;
  return ComponentsToRgb(shading, values, pdfium_limits::kMaxColorComponents, out);
}

void SetPatternMatrix(cairo_pattern_t* pattern, const PdfiumDeviceMatrix& toDevice) {
  const PdfiumDeviceMatrix inverse = toDevice.Inverse();
  cairo_matrix_t m;
  cairo_matrix_init(&m, inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f);
  cairo_pattern_set_matrix(pattern, &m);
}

// The gradient's stops, four numbers each (offset, red, green, blue),
// sampled from its functions over its domain; stops whose functions fail
// are left out.
std::vector<double> SampleGradientStops(const CPdfiumShadingPattern& shading) {
  const std::vector<float>& domain = shading.GetDomain();
  const float t0 = domain.size() >= 2 ? domain[0] : 0.0f;
  const float t1 = domain.size() >= 2 ? domain[1] : 1.0f;
  const int stops = pdfium_render_limits::kShadingStops;
  std::vector<double> sampled;
  sampled.reserve(static_cast<size_t>(stops) * 4);
  for (int i = 0; i < stops; ++i) {
    const double offset = static_cast<double>(i) / (stops - 1);
    const float t = static_cast<float>(t0 + (t1 - t0) * offset);
    Rgb rgb;
    if (!ColorAt(shading, &t, 1, &rgb)) continue;
    sampled.insert(sampled.end(), {offset, rgb.r, rgb.g, rgb.b});
  }
  return sampled;
}

// The stops of `shading`, from `known` when it has them (and then kept
// there); without a shading dictionary to know them by they are sampled
// afresh.
const std::vector<double>& GradientStops(const CPdfiumShadingPattern& shading, PdfiumGradientStops* known,
                                         std::vector<double>* scratch) {
  const CPdfiumObject* key = shading.GetShadingObject();
  if (!known || !key) return *scratch = SampleGradientStops(shading);
  auto found = known->find(key);
  if (found != known->end()) return found->second;
  // A page naming ever more shadings keeps the stops of a bounded number.
  if (known->size() >= pdfium_render_limits::kKeptGradientShadings) known->clear();
  return known->emplace(key, SampleGradientStops(shading)).first->second;
}

cairo_pattern_t* CreateGradient(const CPdfiumShadingPattern& shading, const PdfiumDeviceMatrix& toDevice,
                                PdfiumGradientStops* known) {
  const std::vector<float>& c = shading.GetCoords();
  const bool axial = shading.GetShadingType() == PdfiumShadingType::kAxial;
  if (c.size() < (axial ? 4u : 6u)) return nullptr;
  for (float v : c)
    if (!std::isfinite(v)) return nullptr;
  cairo_pattern_t* pattern = axial ? cairo_pattern_create_linear(c[0], c[1], c[2], c[3])
                                   : cairo_pattern_create_radial(c[0], c[1], std::max(c[2], 0.0f), c[3], c[4],
                                                                 std::max(c[5], 0.0f));
  std::vector<double> scratch;
  const std::vector<double>& stops = GradientStops(shading, known, &scratch);
  for (size_t i = 0; i + 3 < stops.size(); i += 4) {
    cairo_pattern_add_color_stop_rgb(pattern, stops[i], stops[i + 1], stops[i + 2], stops[i + 3]);
  }
  // cairo extends both ends or neither; one extended end extends both.
  const bool extend = shading.GetExtendStart() || shading.GetExtendEnd();
  cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
  SetPatternMatrix(pattern, toDevice);
  return pattern;
}

// Function-based shadings: the function is sampled at each device pixel
// (at most a few million samples; larger areas are sampled more coarsely
// and scaled up).
cairo_pattern_t* CreateFunctionShading(const CPdfiumShadingPattern& shading, const PdfiumDeviceMatrix& toDevice,
                                       const CPdfiumIntRect& clip) {
  const int64_t w = clip.Width(), h = clip.Height();
  if (w <= 0 || h <= 0 || w > pdfium_render_limits::kMaxSurfaceSide || h > pdfium_render_limits::kMaxSurfaceSide) {
    return nullptr;
  }
  constexpr double kMaxSamples = 4.0e6;
  const double step = std::max(1.0, std::sqrt(static_cast<double>(w) * static_cast<double>(h) / kMaxSamples));
  const int sw = std::max(1, static_cast<int>(std::ceil(w / step)));
  const int sh = std::max(1, static_cast<int>(std::ceil(h / step)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Device pixel -> shading space -> function domain (through the
  // shading's own Matrix, which maps the domain to shading space).
  const PdfiumDeviceMatrix domainToDevice = PdfiumDeviceMatrix(shading.GetFunctionMatrix()).Then(toDevice);
  const PdfiumDeviceMatrix deviceToDomain = domainToDevice.Inverse();
  const std::vector<float>& domain = shading.GetDomain();
  const float x0 = domain.size() >= 4 ? domain[0] : 0.0f, x1 = domain.size() >= 4 ? domain[1] : 1.0f;
  const float y0 = domain.size() >= 4 ? domain[2] : 0.0f, y1 = domain.size() >= 4 ? domain[3] : 1.0f;
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < sh; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < sw; ++x) {
      double dx, dy;
      deviceToDomain.Map(clip.left + (x + 0.5) * step, clip.bottom + (y + 0.5) * step, &dx, &dy);
      row[x] = 0;
      if (!(dx >= std::min(x0, x1) && dx <= std::max(x0, x1) && dy >= std::min(y0, y1) && dy <= std::max(y0, y1))) {
        continue;
      }
      const float t[2] = {static_cast<float>(dx), static_cast<float>(dy)};
      Rgb rgb;
      if (!ColorAt(shading, t, 2, &rgb)) continue;
      row[x] = 0xFF000000u | (static_cast<uint32_t>(rgb.r * 255 + 0.5) << 16) |
               (static_cast<uint32_t>(rgb.g * 255 + 0.5) << 8) | static_cast<uint32_t>(rgb.b * 255 + 0.5);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_surface_destroy(surface);
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, -clip.left, -clip.bottom);
  cairo_matrix_t scale;
  cairo_matrix_init_scale(&scale, 1.0 / step, 1.0 / step);
  cairo_matrix_multiply(&m, &m, &scale);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, step > 1.0 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  return pattern;
}

// Reads the packed values of a mesh shading's stream.
class MeshReader {
 public:
  MeshReader(const CPdfiumShadingPattern& shading, const std::vector<uint8_t>& data)
      : shading_(shading), data_(data) {
    const CPdfiumColorSpace* cs = shading.GetColorSpace();
    colorCount_ = shading.GetFunctions().empty() ? (cs ? static_cast<int>(cs->CountComponents()) : 0) : 1;
  }

  bool AtEnd() const { return bitPos_ >= data_.size() * 8; }
  // True when `points` coordinate pairs and `colors` colours (and a flag)
  // are left in the data.
  bool CanRead(int points, int colors, bool flag) const {
    const uint64_t bits = (flag ? shading_.GetBitsPerFlag() : 0) +
                          static_cast<uint64_t>(points) * 2ull * shading_.GetBitsPerCoordinate() +
                          static_cast<uint64_t>(colors) * colorCount_ * shading_.GetBitsPerComponent();
    return bitPos_ + bits <= data_.size() * 8;
  }
  uint32_t ReadFlag() { return static_cast<uint32_t>(ReadBits(shading_.GetBitsPerFlag())); }
  void ReadPoint(double* x, double* y) {
    *x = Decode(0, ReadBits(shading_.GetBitsPerCoordinate()), shading_.GetBitsPerCoordinate());
    *y = Decode(1, ReadBits(shading_.GetBitsPerCoordinate()), shading_.GetBitsPerCoordinate());
  }
  Rgb ReadColor() {
    float values[pdfium_limits::kMaxColorComponents] = {};
    const int n = std::min(colorCount_, pdfium_limits::kMaxColorComponents);
    for (int i = 0; i < colorCount_; ++i) {
      const double v = Decode(2 + i, ReadBits(shading_.GetBitsPerComponent()), shading_.GetBitsPerComponent());
      if (i < n) values[i] = static_cast<float>(v);
    }
    Rgb rgb;
    if (shading_.GetFunctions().empty())
      ComponentsToRgb(shading_, values, n, &rgb);
    else
      ColorAt(shading_, values, 1, &rgb);
    return rgb;
  }
  // Moves to the next byte boundary.
  void Align() { bitPos_ = (bitPos_ + 7) / 8 * 8; }

 private:
  uint64_t ReadBits(int bits) {
    uint64_t value = 0;
    for (int i = 0; i < bits; ++i) {
      if (bitPos_ >= data_.size() * 8) return value << (bits - i);
      const uint8_t byte = data_[bitPos_ / 8];
      value = (value << 1) | ((byte >> (7 - bitPos_ % 8)) & 1);
      ++bitPos_;
    }
    return value;
  }
  double Decode(int index, uint64_t raw, int bits) const {
    const std::vector<float>& d = shading_.GetDecode();
    const double maxRaw = bits >= 64 ? 18446744073709551615.0 : std::ldexp(1.0, bits) - 1.0;
    const size_t i = static_cast<size_t>(index) * 2;
    if (i + 1 >= d.size()) return static_cast<double>(raw) / maxRaw;
    return d[i] + static_cast<double>(raw) * (d[i + 1] - d[i]) / maxRaw;
  }

  const CPdfiumShadingPattern& shading_;
  const std::vector<uint8_t>& data_;
  size_t bitPos_ = 0;
  int colorCount_ = 0;
};

struct Vertex {
  double x = 0, y = 0;
  Rgb color;
};

void AddTriangle(cairo_pattern_t* mesh, const Vertex& a, const Vertex& b, const Vertex& c) {
  cairo_mesh_pattern_begin_patch(mesh);
  cairo_mesh_pattern_move_to(mesh, a.x, a.y);
  cairo_mesh_pattern_line_to(mesh, b.x, b.y);
  cairo_mesh_pattern_line_to(mesh, c.x, c.y);
  cairo_mesh_pattern_set_corner_color_rgb(mesh, 0, a.color.r, a.color.g, a.color.b);
  cairo_mesh_pattern_set_corner_color_rgb(mesh, 1, b.color.r, b.color.g, b.color.b);
  cairo_mesh_pattern_set_corner_color_rgb(mesh, 2, c.color.r, c.color.g, c.color.b);
  cairo_mesh_pattern_set_corner_color_rgb(mesh, 3, a.color.r, a.color.g, a.color.b);
  cairo_mesh_pattern_end_patch(mesh);
}

bool Finite(const Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

size_t ReadTriangles(const CPdfiumShadingPattern& shading, MeshReader* reader, cairo_pattern_t* mesh) {
  size_t patches = 0;
  if (shading.GetShadingType() == PdfiumShadingType::kFreeFormTriangleMesh) {
    Vertex va, vb, vc;
    bool started = false;
    auto readVertex = [&](Vertex* v) {
      reader->ReadPoint(&v->x, &v->y);
      v->color = reader->ReadColor();
      reader->Align();
    };
    while (!reader->AtEnd() && reader->CanRead(1, 1, true) && patches < pdfium_render_limits::kMaxMeshPatches) {
      const uint32_t flag = reader->ReadFlag();
      Vertex v;
      readVertex(&v);
      if (flag == 0 || !started) {
        // A new triangle: this vertex and the next two (whose flags are
        // read and ignored).
        if (!reader->CanRead(2, 2, true)) break;
        va = v;
        reader->ReadFlag();
        readVertex(&vb);
        reader->ReadFlag();
        readVertex(&vc);
        started = true;
      } else if (flag == 1) {
        va = vb;
        vb = vc;
        vc = v;
      } else {
        vb = vc;
        vc = v;
      }
      if (Finite(va) && Finite(vb) && Finite(vc)) {
        AddTriangle(mesh, va, vb, vc);
        ++patches;
      }
    }
    return patches;
  }
  const int perRow = shading.GetVerticesPerRow();
  if (perRow < 2) return 0;
  std::vector<Vertex> previous, current;
  while (!reader->AtEnd() && patches < pdfium_render_limits::kMaxMeshPatches) {
    current.clear();
    for (int i = 0; i < perRow && reader->CanRead(1, 1, false); ++i) {
      Vertex v;
      reader->ReadPoint(&v.x, &v.y);
      v.color = reader->ReadColor();
      current.push_back(v);
    }
    reader->Align();
    if (static_cast<int>(current.size()) < perRow) break;
    if (!previous.empty()) {
      for (int i = 0; i + 1 < perRow; ++i) {
        if (Finite(previous[i]) && Finite(previous[i + 1]) && Finite(current[i]) && Finite(current[i + 1])) {
          AddTriangle(mesh, previous[i], previous[i + 1], current[i]);
          AddTriangle(mesh, previous[i + 1], current[i + 1], current[i]);
          patches += 2;
        }
      }
    }
    previous.swap(current);
  }
  return patches;
}

size_t ReadPatches(const CPdfiumShadingPattern& shading, MeshReader* reader, cairo_pattern_t* mesh) {
  const bool tensor = shading.GetShadingType() == PdfiumShadingType::kTensorProductPatchMesh;
  const int pointCount = tensor ? 16 : 12;
  double px[16] = {}, py[16] = {};
  Rgb colors[4];
  bool havePrevious = false;
  size_t patches = 0;
  while (!reader->AtEnd() && patches < pdfium_render_limits::kMaxMeshPatches) {
    if (!reader->CanRead(0, 0, true)) break;
    const uint32_t flag = reader->ReadFlag();
    double nx[16] = {}, ny[16] = {};
    Rgb nc[4];
    int firstPoint = 0, firstColor = 0;
    if (flag != 0 && havePrevious) {
      // The new patch starts on an edge of the previous one.
      const int edge = static_cast<int>(std::min<uint32_t>(flag, 3));
      const int start = edge * 3;
      for (int i = 0; i < 4; ++i) {
        nx[i] = px[(start + i) % 12];
        ny[i] = py[(start + i) % 12];
      }
      nc[0] = colors[edge % 4];
      nc[1] = colors[(edge + 1) % 4];
      firstPoint = 4;
      firstColor = 2;
    }
    if (!reader->CanRead(pointCount - firstPoint, 4 - firstColor, false)) break;
    for (int i = firstPoint; i < pointCount; ++i) reader->ReadPoint(&nx[i], &ny[i]);
    for (int i = firstColor; i < 4; ++i) nc[i] = reader->ReadColor();
    reader->Align();
    bool finite = true;
    for (int i = 0; i < pointCount; ++i) finite = finite && std::isfinite(nx[i]) && std::isfinite(ny[i]);
    std::copy(nx, nx + 16, px);
    std::copy(ny, ny + 16, py);
    std::copy(nc, nc + 4, colors);
    havePrevious = true;
    if (!finite) continue;
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, px[0], py[0]);
    cairo_mesh_pattern_curve_to(mesh, px[1], py[1], px[2], py[2], px[3], py[3]);
    cairo_mesh_pattern_curve_to(mesh, px[4], py[4], px[5], py[5], px[6], py[6]);
    cairo_mesh_pattern_curve_to(mesh, px[7], py[7], px[8], py[8], px[9], py[9]);
    cairo_mesh_pattern_curve_to(mesh, px[10], py[10], px[11], py[11], px[0], py[0]);
    if (tensor) {
      for (int i = 0; i < 4; ++i) cairo_mesh_pattern_set_control_point(mesh, i, px[12 + i], py[12 + i]);
    }
    for (int i = 0; i < 4; ++i) cairo_mesh_pattern_set_corner_color_rgb(mesh, i, colors[i].r, colors[i].g, colors[i].b);
    cairo_mesh_pattern_end_patch(mesh);
    ++patches;
  }
  return patches;
}

cairo_pattern_t* CreateMesh(const CPdfiumShadingPattern& shading, const PdfiumDeviceMatrix& toDevice) {
  const CPdfiumObject* object = shading.GetShadingObject();
  const CPdfiumStream* stream = object ? object->AsStream() : nullptr;
  std::vector<uint8_t> data;
  if (!stream || !stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) return nullptr;
  MeshReader reader(shading, data);
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  const bool triangles = shading.GetShadingType() == PdfiumShadingType::kFreeFormTriangleMesh ||
                         shading.GetShadingType() == PdfiumShadingType::kLatticeFormTriangleMesh;
  const size_t patches = triangles ? ReadTriangles(shading, &reader, mesh) : ReadPatches(shading, &reader, mesh);
  if (patches == 0) {
    cairo_pattern_destroy(mesh);
    return nullptr;
  }
  SetPatternMatrix(mesh, toDevice);
  return mesh;
}

}  // namespace

cairo_pattern_t* PdfiumCreateShadingPattern(const CPdfiumShadingPattern& shading, const CPdfiumMatrix& shadingToDevice,
                                            const CPdfiumIntRect& clip, PdfiumGradientStops* stops) {
  const PdfiumDeviceMatrix toDevice(shadingToDevice);
  if (!toDevice.IsInvertible()) return nullptr;
  cairo_pattern_t* pattern = nullptr;
  switch (shading.GetShadingType()) {
    case PdfiumShadingType::kFunctionBased:
      pattern = CreateFunctionShading(shading, toDevice, clip);
      break;
    case PdfiumShadingType::kAxial:
    case PdfiumShadingType::kRadial:
      pattern = CreateGradient(shading, toDevice, stops);
      break;
    case PdfiumShadingType::kFreeFormTriangleMesh:
    case PdfiumShadingType::kLatticeFormTriangleMesh:
    case PdfiumShadingType::kCoonsPatchMesh:
    case PdfiumShadingType::kTensorProductPatchMesh:
      pattern = CreateMesh(shading, toDevice);
      break;
    default:
      break;
  }
  if (pattern && cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
    cairo_pattern_destroy(pattern);
    return nullptr;
  }
  return pattern;
}
