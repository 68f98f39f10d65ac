#include "platform/raster/host_context.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

using raster::HostContext;

TEST(HostContextTest, AttachesAGoodContextAndKeepsItAlive) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(surface);
  cairo_surface_destroy(surface);
  std::unique_ptr<HostContext> host;
  ASSERT_EQ(HostContext::Attach(cr, &host), raster::kAttachOk);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Cairo(), cr);
  EXPECT_EQ(cairo_get_reference_count(cr), 2u);
  cairo_destroy(cr);  // the host's own reference keeps it usable
  auto* held = static_cast<cairo_t*>(host->Cairo());
  cairo_set_source_rgb(held, 1, 0, 0);
  cairo_paint(held);
  EXPECT_EQ(cairo_status(held), CAIRO_STATUS_SUCCESS);
  host.reset();
}

TEST(HostContextTest, ErroneousContextsAnswerAttachFailed) {
  std::unique_ptr<HostContext> host;
  EXPECT_EQ(HostContext::Attach(nullptr, &host), 0x80131501u);
  EXPECT_EQ(host, nullptr);

  // A context on a surface that could not be made is born in error.
  cairo_surface_t* bad_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -5, 10);
  cairo_t* on_bad_surface = cairo_create(bad_surface);
  EXPECT_EQ(HostContext::Attach(on_bad_surface, &host), raster::kAttachFailed);
  cairo_destroy(on_bad_surface);
  cairo_surface_destroy(bad_surface);

  // A context that went into error by misuse.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* misused = cairo_create(surface);
  cairo_restore(misused);  // no matching save
  ASSERT_NE(cairo_status(misused), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(HostContext::Attach(misused, &host), raster::kAttachFailed);
  EXPECT_EQ(host, nullptr);
  EXPECT_EQ(cairo_get_reference_count(misused), 1u);
  cairo_destroy(misused);
  cairo_surface_destroy(surface);

  cairo_surface_t* ok_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* ok = cairo_create(ok_surface);
  EXPECT_EQ(HostContext::Attach(ok, nullptr), raster::kAttachFailed);
  cairo_destroy(ok);
  cairo_surface_destroy(ok_surface);
}

}  // namespace
