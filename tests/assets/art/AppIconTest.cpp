/*
 * Checks the painted icon by sampling a few relative positions at five sizes. The positions are
 * fractions of the width and height, so the same expectations hold at 48 pixels and at 512. The
 * SVG form is parsed instead, and its drawn elements are counted against the shape list.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "assets/art/AppIcon.h"
#include "support/GenerateInProcess.h"

namespace swish::testing {
namespace {

struct Pixel {
  int r, g, b, a;
};

// Truncates to a pixel, so u and v must be at least 0 and below 1: u = 0.62 at width 48 gives
// 29.76, column 29.
Pixel At(const Texture& t, float u, float v) {
  const int x = static_cast<int>(u * static_cast<float>(t.width));
  const int y = static_cast<int>(v * static_cast<float>(t.height));
  const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Every size is the same picture: a shape left unscaled would sit elsewhere
// at one size than at the others.
TEST(AppIcon, EverySizeIsTheSamePicture) {
  for (int size : {48, 64, 128, 256, 512}) {
    const auto icon = art::PaintAppIcon(size);
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    EXPECT_EQ(At(*icon, 0.005f, 0.005f).a, 0) << size << ": the tile's rounded corner";
    const Pixel sky = At(*icon, 0.5f, 0.06f);
    EXPECT_EQ(sky.a, 255) << size;
    EXPECT_LT(sky.r + sky.g, sky.b * 2) << size << ": the night sky is blue";
    const Pixel leather = At(*icon, 0.62f, 0.38f);
    EXPECT_GT(leather.r, 180) << size << ": the ball's orange leather";
    EXPECT_LT(leather.b, 80) << size;
  }
}

TEST(AppIcon, TheSvgHasOneElementPerShapeInTheIconsSquare) {
  pugi::xml_document doc;
  const std::string svg = art::AppIconSvg();
  ASSERT_TRUE(doc.load_string(svg.c_str())) << svg;
  const pugi::xml_node root = doc.child("svg");
  EXPECT_STREQ(root.attribute("viewBox").value(), "0 0 512 512");
  size_t drawn = 0;
  // A defs element draws nothing by itself, so it is left out of the count.
  for (const pugi::xml_node& n : root.children())
    if (std::string(n.name()) != "defs") ++drawn;
  EXPECT_EQ(drawn, art::AppIconShapes().size());
  EXPECT_TRUE(root.find_child_by_attribute("rect", "fill", "url(#sky0)"));
}

}  // namespace
}  // namespace swish::testing
