// Checks the generated scenery pictures in the run folder: sizes, letter and key cells that are drawn and
// tell apart, finger colours on the keys that colour-blind players can tell apart too, calm areas where the
// game draws rings and icons, and a title menu whose highlighted item reads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string GRAPHIC = std::string(KT_RUN_DIR) + "/material/graphic/";

// A picture decoded to straight (not premultiplied) RGBA, freed on scope exit.
struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const std::string& rel) {
    SDL_Surface* raw = IMG_Load((GRAPHIC + rel).c_str());
    if (raw) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() { SDL_FreeSurface(s); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return s != nullptr; }
  const uint8_t* at(int x, int y) const { return (const uint8_t*)s->pixels + y * s->pitch + 4 * x; }
  double lum(int x, int y) const {
    const uint8_t* p = at(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
  }
};

std::string icon_name(int letter) { return "key/icon" + std::to_string(110 + letter) + ".png"; }

TEST(SceneryArt, EveryFileExistsWithItsSize) {
  struct Expect {
    std::string path;
    int w, h;
  };
  std::vector<Expect> table = {{"title/rava-pic003.jpg", 640, 480}, {"title/title_bg_wide.jpg", 640, 480},
                               {"bg/rava-battlebg009.jpg", 640, 480},
                               {"c/c.png", 364, 40},                {"c/c0.png", 14, 20},
                               {"icon.png", 64, 64},                {"enemy/gauge.png", 8, 8},
                               {"enemy/gauge2.png", 8, 8}};
  for (int i = 0; i < 26; i++) table.push_back({icon_name(i), 24, 24});
  for (const Expect& e : table) {
    Picture p(e.path);
    ASSERT_TRUE(p.ok()) << e.path << ": " << IMG_GetError();
    EXPECT_EQ(p.s->w, e.w) << e.path;
    EXPECT_EQ(p.s->h, e.h) << e.path;
  }
  // The logos must fit their places on the title: logo0 from y 35 above the logo, the logo from y 120
  // above the menu at y 280, both centred on a 640-pixel screen.
  Picture logo("title/title_logo.png"), logo0("title/title_logo0.png"), timer("bg/timer.png");
  ASSERT_TRUE(logo.ok() && logo0.ok() && timer.ok());
  EXPECT_LE(logo.s->w, 640);
  EXPECT_LE(logo.s->h, 160);
  EXPECT_LE(logo0.s->w, 640);
  EXPECT_LE(logo0.s->h, 85);
  EXPECT_GE(timer.s->h, 3);  // stretched into 3-pixel bars
}

// Mean over the cell of the colour difference, weighted by alpha, between two 14x20 cells.
double cell_distance(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
  double sum = 0;
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 14; x++) {
      const uint8_t* p = a.at(ax + x, ay + y);
      const uint8_t* q = b.at(bx + x, by + y);
      for (int k = 0; k < 3; k++) sum += std::abs(p[k] * p[3] - q[k] * q[3]) / 255.0;
      sum += std::abs(p[3] - q[3]);
    }
  return sum / (14 * 20);
}

// Pixels whose brightness differs clearly between two cells: a letter's own strokes (the tail of Q).
int differing_pixels(const Picture& a, int ax, int ay, int bx, int by) {
  int n = 0;
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 14; x++)
      if (std::abs(a.lum(ax + x, ay + y) - a.lum(bx + x, by + y)) > 60) n++;
  return n;
}

TEST(SceneryArt, LetterCellsAreDrawnDistinctAndTargetsStandOut) {
  Picture c("c/c.png"), blank("c/c0.png");
  ASSERT_TRUE(c.ok() && blank.ok());
  ASSERT_EQ(c.s->w, 364);
  for (int row = 0; row < 2; row++)
    for (int i = 0; i < 26; i++) {
      int ox = 14 * i, oy = 20 * row;
      // Drawn, and holding a letter: the inner part has both light and dark pixels.
      int opaque = 0;
      double lo = 255, hi = 0;
      for (int y = 0; y < 20; y++)
        for (int x = 0; x < 14; x++) {
          if (c.at(ox + x, oy + y)[3] > 200) opaque++;
          if (x >= 3 && x < 11 && y >= 5 && y < 15) {
            lo = std::min(lo, c.lum(ox + x, oy + y));
            hi = std::max(hi, c.lum(ox + x, oy + y));
          }
        }
      EXPECT_GT(opaque, 100) << "row " << row << " letter " << char('A' + i);
      EXPECT_GT(hi - lo, 120) << "row " << row << " letter " << char('A' + i);
      // No two letters of a row look alike (a column drawn twice or shifted shows here); O and Q differ
      // by two tail pixels at this size.
      for (int j = 0; j < i; j++)
        EXPECT_GE(differing_pixels(c, ox, oy, 14 * j, oy), 2)
            << "row " << row << ": " << char('A' + i) << " vs " << char('A' + j);
    }
  for (int i = 0; i < 26; i++) {
    EXPECT_GT(cell_distance(c, 14 * i, 0, c, 14 * i, 20), 40.0) << "target and normal " << char('A' + i);
    EXPECT_GT(cell_distance(c, 14 * i, 20, blank, 0, 0), 10.0) << "normal " << char('A' + i) << " vs c0";
  }
}

// sRGB to linear light, and linear light to CIELAB (D65).
double linear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Lab {
  double l, a, b;
};

Lab to_lab(const double lin[3]) {
  double xyz[3] = {(0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047,
                   0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2],
                   (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883};
  double f[3];
  for (int k = 0; k < 3; k++) f[k] = xyz[k] > 0.008856 ? std::cbrt(xyz[k]) : 7.787 * xyz[k] + 16.0 / 116;
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// How a colour looks with full deuteranopia or protanopia (Machado, Oliveira and Fernandes 2009), or
// unchanged.
enum class Vision { normal, deuteranopia, protanopia };
Lab seen(const uint8_t* rgb, Vision v) {
  static const double deut[3][3] = {
      {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
  static const double prot[3][3] = {
      {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
  double lin[3] = {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])}, out[3];
  const double(*m)[3] = v == Vision::deuteranopia ? deut : prot;
  for (int i = 0; i < 3; i++)
    out[i] = v == Vision::normal
                 ? lin[i]
                 : std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
  return to_lab(out);
}

double delta_e(Lab p, Lab q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

TEST(SceneryArt, KeyIconsShowTheirFingerColour) {
  // The usual touch-typing fingers, left pinky to right pinky: the palette's violet, ice, pine, vermilion and
  // gold, in the lighter or darker steps that keep them apart.
  struct Finger {
    const char* letters;
    uint8_t r, g, b;
  } fingers[] = {{"QAZP", 130, 101, 157},
                 {"WSXOL", 158, 216, 230},
                 {"EDCIK", 118, 154, 126},
                 {"RFVTGB", 152, 46, 30},
                 {"YHNUJM", 224, 179, 74}};
  for (const Finger& f : fingers)
    for (const char* l = f.letters; *l; l++) {
      Picture icon(icon_name(*l - 'A'));
      ASSERT_TRUE(icon.ok()) << *l;
      // The band runs along the bottom of the cap; compare its middle with the finger colour.
      const uint8_t* p = icon.at(12, 20);
      double d = std::abs(p[0] - f.r) + std::abs(p[1] - f.g) + std::abs(p[2] - f.b);
      EXPECT_LT(d, 60) << "key " << *l;
      // And a legible letter on a light face above it.
      double lo = 255, hi = 0;
      for (int y = 3; y < 17; y++)
        for (int x = 4; x < 20; x++) {
          lo = std::min(lo, icon.lum(x, y));
          hi = std::max(hi, icon.lum(x, y));
        }
      EXPECT_GT(hi, 190) << "key " << *l;
      EXPECT_LT(lo, 80) << "key " << *l;
    }
}

TEST(SceneryArt, FingerColoursStayApartForColourBlindPlayers) {
  // One key per finger; every two fingers differ clearly (CIELAB delta E 1976 of 25 or more, where about 2 is
  // just noticeable) in normal vision and as seen with deuteranopia and protanopia.
  const char keys[5] = {'Q', 'W', 'E', 'R', 'Y'};
  std::vector<std::vector<uint8_t>> bands;
  for (char k : keys) {
    Picture icon(icon_name(k - 'A'));
    ASSERT_TRUE(icon.ok()) << k;
    bands.push_back({icon.at(12, 20)[0], icon.at(12, 20)[1], icon.at(12, 20)[2]});
  }
  for (Vision v : {Vision::normal, Vision::deuteranopia, Vision::protanopia})
    for (int i = 0; i < 5; i++)
      for (int j = i + 1; j < 5; j++)
        EXPECT_GE(delta_e(seen(bands[i].data(), v), seen(bands[j].data(), v)), 25.0)
            << keys[i] << " and " << keys[j] << " in vision " << (int)v;
}

// Largest luminance standard deviation of the 16x16 blocks in [x0, x1) x [y0, y1).
double busiest_block(const Picture& p, int x0, int y0, int x1, int y1) {
  double worst = 0;
  for (int by = y0; by + 16 <= y1; by += 8)
    for (int bx = x0; bx + 16 <= x1; bx += 8) {
      double sum = 0, sq = 0;
      for (int y = by; y < by + 16; y++)
        for (int x = bx; x < bx + 16; x++) {
          double v = p.lum(x, y);
          sum += v;
          sq += v * v;
        }
      double mean = sum / 256;
      worst = std::max(worst, std::sqrt(std::max(0.0, sq / 256 - mean * mean)));
    }
  return worst;
}

// Mean and brightest luminance in [x0, x1) x [y0, y1).
double mean_lum(const Picture& p, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) sum += p.lum(x, y);
  return sum / ((x1 - x0) * (y1 - y0));
}

double max_lum(const Picture& p, int x0, int y0, int x1, int y1) {
  double m = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) m = std::max(m, p.lum(x, y));
  return m;
}

TEST(SceneryArt, GroundBehindRingsAndKeyGuideIsCalm) {
  Picture bg("bg/rava-battlebg009.jpg");
  ASSERT_TRUE(bg.ok());
  // Rings stand on the field of the left half; the keyboard guide covers x 200-439, y 300-371.
  // Measured on the current art: about 5 and 5; a busy texture or a strong edge gives well over 12.
  EXPECT_LT(busiest_block(bg, 0, 144, 320, 440), 10.0);
  EXPECT_LT(busiest_block(bg, 200, 300, 440, 372), 10.0);
}

// WCAG contrast ratio of two sRGB colours.
double contrast(const double a[3], const double b[3]) {
  auto lum = [](const double c[3]) {
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
  };
  double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SceneryArt, TitleMenuItemsReadOnTheirBackground) {
  // The classic picture's seven menu lines are 20 pixels high from y 280, their text within x 276-375; the
  // wide one's two columns six lines from y 290, within the scroll's gold edge, x 179-461.
  struct Menu {
    const char* file;
    int top, lines, x0, x1;
  } menus[] = {{"title/rava-pic003.jpg", 280, 7, 276, 376}, {"title/title_bg_wide.jpg", 290, 6, 179, 461}};
  for (const Menu& m : menus) {
    SCOPED_TRACE(m.file);
    Picture title(m.file);
    ASSERT_TRUE(title.ok());
    // The highlighted item is the game's blue (55, 55, 255); the others are white with a black outline.
    // Behind every line (its median colour), the blue keeps a WCAG contrast of 3:1, and either the white
    // or its black outline one of 4.5:1.
    const double blue[3] = {55, 55, 255}, white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    for (int line = 0; line < m.lines; line++) {
      std::vector<int> channel[3];
      for (int y = m.top + 20 * line; y < m.top + 20 + 20 * line; y++)
        for (int x = m.x0; x < m.x1; x++)
          for (int k = 0; k < 3; k++) channel[k].push_back(title.at(x, y)[k]);
      double median[3];
      for (int k = 0; k < 3; k++) {
        std::nth_element(channel[k].begin(), channel[k].begin() + channel[k].size() / 2, channel[k].end());
        median[k] = channel[k][channel[k].size() / 2];
      }
      EXPECT_GE(contrast(blue, median), 3.0) << "menu line " << line;
      EXPECT_GE(std::max(contrast(white, median), contrast(black, median)), 4.5) << "menu line " << line;
    }
    // Nothing busy behind the letters (petals, stars, the moon), and dark behind the white help and footer
    // lines at y 440-476. Measured on the current art: about 2, 35 and 41.
    EXPECT_LT(busiest_block(title, m.x0 - 6, 280, m.x1 + 4, 420), 10.0);
    EXPECT_LT(mean_lum(title, 0, 440, 640, 476), 70.0);
    EXPECT_LT(max_lum(title, 0, 440, 400, 476), 130.0);
  }
}

// At 16 and 32 pixels a detailed mark blurs into blended greys. The small icons keep to plain palette
// colours, with the white of the blade standing out.
TEST(SceneryArt, SmallDesktopIconsAreDrawnInPlainColours) {
  const uint8_t palette[][3] = {{0x1B, 0x1B, 0x1F}, {0xF3, 0xEA, 0xD3}, {0x2B, 0x3A, 0x67},
                                {0xD9, 0x41, 0x2B}, {0xE0, 0xB3, 0x4A}};
  for (int n : {16, 32}) {
    const std::string name = "hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps/kentouki.png";
    Picture icon(name);
    ASSERT_TRUE(icon.ok()) << name;
    int opaque = 0, plain = 0, light = 0;
    for (int y = 0; y < n; y++)
      for (int x = 0; x < n; x++) {
        const uint8_t* p = icon.at(x, y);
        if (p[3] < 200) continue;
        opaque++;
        int nearest = 255;
        for (const uint8_t* c : palette)
          nearest = std::min(nearest, std::max({std::abs(p[0] - c[0]), std::abs(p[1] - c[1]), std::abs(p[2] - c[2])}));
        plain += nearest <= 40;
        light += std::min({p[0], p[1], p[2]}) >= 200;
      }
    EXPECT_GE(opaque, n * n * 3 / 4) << name;
    EXPECT_GE(plain, opaque * 7 / 10) << name << ": " << plain << " of " << opaque << " pixels in palette colours";
    EXPECT_GE(light, n / 2) << name;
  }
}

}  // namespace
