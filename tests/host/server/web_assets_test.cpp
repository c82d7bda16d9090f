// The page's files as the server serves them: each with the content type a
// browser acts on, and an installable app's manifest whose icons are there.
#include "host/server/web_assets.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using host::server::FindWebAsset;
using host::server::WebAsset;

TEST(WebAssets, ContentTypesByExtension) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"cockpit.css", "text/css; charset=utf-8"},
      {"cockpit.js", "text/javascript; charset=utf-8"},
      {"icon.svg", "image/svg+xml"},
      {"icon-512.png", "image/png"},
      {"manifest.webmanifest", "application/manifest+json"},
  };
  for (const auto& [name, type] : cases) {
    const WebAsset* asset = FindWebAsset(name);
    ASSERT_NE(asset, nullptr) << name;
    EXPECT_EQ(asset->content_type, type) << name;
    EXPECT_FALSE(asset->body.empty()) << name;
  }
  // A picture comes through byte for byte, zero bytes and all.
  const WebAsset* png = FindWebAsset("icon-512.png");
  EXPECT_EQ(png->body.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  EXPECT_NE(png->body.find('\0'), std::string_view::npos);
}

TEST(WebAssets, ManifestMakesTheCockpitInstallable) {
  const WebAsset* asset = FindWebAsset("manifest.webmanifest");
  ASSERT_NE(asset, nullptr);
  const nlohmann::json manifest = nlohmann::json::parse(asset->body);
  EXPECT_EQ(manifest["display"], "standalone");
  EXPECT_FALSE(manifest["name"].get<std::string>().empty());
  EXPECT_TRUE(manifest.contains("start_url"));
  EXPECT_TRUE(manifest.contains("theme_color"));
  // A browser installs an app whose manifest names a raster icon of at
  // least 144 pixels a side; each icon named must be served, as its type.
  bool large_png = false;
  for (const nlohmann::json& icon : manifest["icons"]) {
    const std::string src = icon["src"];
    const WebAsset* file = FindWebAsset(src);
    ASSERT_NE(file, nullptr) << src;
    EXPECT_EQ(file->content_type, icon["type"].get<std::string>()) << src;
    if (icon["type"] == "image/png" && icon["sizes"] == "512x512") large_png = true;
  }
  EXPECT_TRUE(large_png);
  const std::string_view page = FindWebAsset("index.html")->body;
  EXPECT_NE(page.find("rel=\"manifest\" href=\"manifest.webmanifest\""), std::string_view::npos);
}

}  // namespace
