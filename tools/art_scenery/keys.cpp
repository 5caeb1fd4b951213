// Keyboard guide icons: key/icon110.png (A) to key/icon135.png (Z), washi keycaps with a finger-colour band.
#include "art.h"

#include <cmath>
#include <string>

// Touch-typing finger of each letter A..Z, as its band colour. The steps of the palette are chosen so that
// neighbouring fingers stay apart in lightness as well as hue: they still differ for players who cannot tell
// red from green (checked by simulation in the scenery test).
static Rgb finger_colour(char ch) {
  switch (ch) {
    case 'Q': case 'A': case 'Z': case 'P': return shade(VIOLET, 1.15);            // pinkies
    case 'W': case 'S': case 'X': case 'O': case 'L': return ICE;                   // ring fingers
    case 'E': case 'D': case 'C': case 'I': case 'K': return shade(PINE, 1.3);      // middle fingers
    case 'R': case 'F': case 'V': case 'T': case 'G': case 'B': return shade(VERMILION, 0.7);  // left index
    default: return GOLD;                                                            // right index: Y H N U J M
  }
}

static void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

static void draw_key(cairo_t* cr, char ch) {
  Rgb band = finger_colour(ch);
  // Body: ink outline around the whole cap, the finger colour as its lower skirt.
  rounded_rect(cr, 0.5, 0.5, 23, 23, 3.5);
  set_rgb(cr, INK);
  cairo_fill(cr);
  rounded_rect(cr, 1.5, 1.5, 21, 21, 2.6);
  set_rgb(cr, band);
  cairo_fill(cr);
  // Top face: washi, lighter at the top, leaving a 5-pixel band below.
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 2, 0, 18);
  Rgb hi = mix(WASHI, {1, 1, 1}, 0.3), lo = shade(WASHI, 0.86);
  add_stop(face, 0, hi);
  add_stop(face, 1, lo);
  rounded_rect(cr, 2, 2, 20, 16, 2.2);
  fill_pattern(cr, face);
  // A highlight on the band, so it reads as the cap's lit edge rather than a flat stripe.
  cairo_rectangle(cr, 3, 19, 18, 1);
  set_rgb(cr, WASHI, 0.35);
  cairo_fill(cr);

  char text[2] = {ch, 0};
  select_font(cr, "DejaVu Sans", true, 13.0, true);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  double squeeze = ext.width > 13 ? 13 / ext.width : 1.0;
  cairo_save(cr);
  cairo_translate(cr, std::round(12 - ext.width * squeeze / 2 - ext.x_bearing * squeeze), 15);
  cairo_scale(cr, squeeze, 1);
  cairo_move_to(cr, 0, 0);
  set_rgb(cr, INK);
  cairo_show_text(cr, text);
  cairo_restore(cr);
}

void make_key_icons() {
  cairo_surface_t* s = new_surface(24, 24);
  for (int i = 0; i < 26; i++) {
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    draw_key(cr, 'A' + i);
    cairo_destroy(cr);
    save_png(s, out_root + "/key/icon" + std::to_string(110 + i) + ".png");
  }
  cairo_surface_destroy(s);
}
