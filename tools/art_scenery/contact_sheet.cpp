// Contact sheet: every picture under material/graphic/ laid out with its file name, for checking the art at a glance.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// Loads a picture into a premultiplied cairo surface; nullptr if unreadable.
static cairo_surface_t* load_picture(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  // ARGB8888 and cairo's ARGB32 are both native-endian 32-bit words with alpha in the top byte, so
  // the loop below only has to premultiply, not reorder channels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rgba->w, rgba->h);
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < rgba->h; y++) {
    // Each side steps by its own row length in bytes, since either surface may pad its rows.
    const uint32_t* in = (const uint32_t*)((const uint8_t*)rgba->pixels + y * rgba->pitch);
    uint32_t* out = (uint32_t*)(dst + y * stride);
    for (int x = 0; x < rgba->w; x++) {
      uint32_t p = in[x], a = p >> 24;
      // Integer division rounds down, so no channel can exceed alpha, as premultiplied data
      // requires: red 200 at alpha 128 becomes 100.
      uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255, b = (p & 255) * a / 255;
      out[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  SDL_FreeSurface(rgba);
  return s;
}

// One tile of the sheet. It holds the surface as a plain pointer, which main's drawing loop
// destroys once the tile is painted.
struct Entry {
  std::string name;  // label: file name and size
  cairo_surface_t* pic;
  double scale;
  int w, h;  // tile size
};

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contact_sheet <material/graphic folder> <output.png>\n");
    return 2;
  }
  fs::path root = argv[1];
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code overloads a missing folder ends the loop instead of throwing, and the
  // sheet comes out empty.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string ext = it->path().extension().string();
    if (ext == ".png" || ext == ".jpg") files.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting keeps the layout the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<Entry> entries;
  // Caption widths are needed before the sheet's size is known, so a 1x1 surface serves for
  // measuring. Font and size must match those set for drawing below.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  cairo_select_font_face(measure, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(measure, 11);
  for (auto& f : files) {
    cairo_surface_t* pic = load_picture(f.string());
    if (!pic) {
      std::fprintf(stderr, "contact_sheet: cannot read %s\n", f.c_str());
      continue;
    }
    int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    // Big pictures shrink to half, small ones and thin strips grow so their pixels can be judged.
    double scale = w >= 500 ? 0.5 : (std::max(w, h) <= 64 ? 3.0 : (h <= 48 ? 2.0 : 1.0));
    std::string name = fs::relative(f, root).string();
    char label[512];
    std::snprintf(label, sizeof label, "%s %dx%d", name.c_str(), w, h);
    cairo_text_extents_t ext;
    cairo_text_extents(measure, label, &ext);
    // A 600x400 picture at half scale gives a 314x230 tile, unless its caption is wider than 300.
    // The extra 30 rows hold the top margin and the caption.
    int tw = (int)std::max(w * scale, ext.x_advance) + 14, th = (int)(h * scale) + 30;
    entries.push_back({label, pic, scale, tw, th});
  }

  cairo_destroy(measure);
  cairo_surface_destroy(scratch);
  const int sheet_w = 1300;
  int x = 0, y = 0, row_h = 0;
  std::vector<std::pair<int, int>> pos;
  for (auto& e : entries) {
    // Tiles fill rows from left to right: widths 500, 500 and 400 would reach 1400, so the third
    // starts a new row below the tallest tile so far.
    if (x + e.w > sheet_w) {
      x = 0;
      y += row_h;
      row_h = 0;
    }
    pos.push_back({x, y});
    x += e.w;
    row_h = std::max(row_h, e.h);
  }
  // Without entries the sum is 0; one row still leaves an image to write.
  int sheet_h = std::max(1, y + row_h);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet_w, sheet_h);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (size_t i = 0; i < entries.size(); i++) {
    Entry& e = entries[i];
    double px = pos[i].first + 6, py = pos[i].second + 6;
    // The scaling is undone before the caption, which is placed and sized in sheet pixels.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, e.scale, e.scale);
    cairo_set_source_surface(cr, e.pic, 0, 0);
    // The filter belongs to the current source pattern, so it must follow
    // cairo_set_source_surface. Nearest keeps enlarged pixels as hard squares.
    cairo_pattern_set_filter(cairo_get_source(cr), e.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_move_to(cr, px, py + cairo_image_surface_get_height(e.pic) * e.scale + 14);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_show_text(cr, e.name.c_str());
    cairo_surface_destroy(e.pic);
  }
  cairo_destroy(cr);
  // A failure here is not checked; the PNG write below decides the exit code.
  fs::create_directories(fs::path(argv[2]).parent_path(), ec);
  int rc = cairo_surface_write_to_png(sheet, argv[2]) == CAIRO_STATUS_SUCCESS ? 0 : 1;
  cairo_surface_destroy(sheet);
  IMG_Quit();
  std::printf("contact_sheet: %zu pictures -> %s\n", entries.size(), argv[2]);
  return rc;
}
