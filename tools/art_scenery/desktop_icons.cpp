// The desktop's icon set (hicolor/NxN/apps/kentouki.png): the window icon's design drawn at each size.
#include "art.h"

#include <string>

void make_desktop_icons() {
  // Drawn afresh at each size rather than scaled from icon.png, so large icons stay sharp.
  for (int n : {16, 32, 48, 64, 128, 256}) {
    cairo_surface_t* s = new_surface(n, n);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, n / 64.0, n / 64.0);
    draw_window_icon(cr);
    cairo_destroy(cr);
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    save_png(s, out_root + "/hicolor/" + size + "/apps/kentouki.png");
    cairo_surface_destroy(s);
  }
}
