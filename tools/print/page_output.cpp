/*
 * Renders printed sheets to files with cairo: each Page becomes an A8 alpha mask of its dots, and
 * black is painted through it over white paper, either onto an RGB image saved as PNG or onto a
 * PDF page scaled from 180 dots per inch to points. A mask is made and destroyed for each page,
 * and the PDF's status is read only after the surface is finished, so errors in writing out the
 * file are caught.
 */
#include "page_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace escp {
namespace {

// The sheet's ink as an alpha mask: painting through it puts black dots.
cairo_surface_t* InkMask(const Page& page) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pageWidth, pageHeight);
  // Flushed before the data is written directly, then marked dirty so cairo reads the new pixels.
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < pageHeight; ++y)
    for (int x = 0; x < pageWidth; ++x)
      data[y * stride + x] = page.dots[static_cast<size_t>(y) * pageWidth + static_cast<size_t>(x)] != 0 ? 255 : 0;
  cairo_surface_mark_dirty(mask);
  return mask;
}

// White paper, then black through the mask, dot for dot.
void PaintSheet(cairo_t* cr, cairo_surface_t* mask) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  // Nearest-neighbour sampling keeps each dot a sharp square when scaled, without blurring.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
}

}  // namespace

bool WritePagePng(const Page& page, const std::string& path) {
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidth, pageHeight);
  cairo_surface_t* mask = InkMask(page);
  cairo_t* cr = cairo_create(sheet);
  PaintSheet(cr, mask);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(mask);
  cairo_surface_destroy(sheet);
  return status == CAIRO_STATUS_SUCCESS;
}

bool WritePagesPdf(const std::vector<Page>& pages, const std::string& path) {
  constexpr double pointsPerInch = 72.0;
  // At 72 points per inch the sheet is 1488*72/180 = 595.2 by 2105*72/180 = 842 points.
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), pageWidth * pointsPerInch / dotsPerInch,
                                                  pageHeight * pointsPerInch / dotsPerInch);
  cairo_t* cr = cairo_create(pdf);
  for (const Page& page : pages) {
    cairo_surface_t* mask = InkMask(page);
    cairo_save(cr);
    cairo_scale(cr, pointsPerInch / dotsPerInch, pointsPerInch / dotsPerInch);
    PaintSheet(cr, mask);
    cairo_restore(cr);
    cairo_show_page(cr);
    cairo_surface_destroy(mask);
  }
  cairo_destroy(cr);
  // Finishing writes out the PDF, so its status covers the file itself.
  cairo_surface_finish(pdf);
  cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace escp
