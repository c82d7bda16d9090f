// The page's files (web/), embedded into the program when it is built;
// the server serves these and nothing else.
#pragma once

#include <span>
#include <string_view>

namespace host::server {

struct WebAsset {
  std::string_view name;          // "cockpit.js"
  std::string_view content_type;  // "text/javascript; charset=utf-8"
  std::string_view body;
};

std::span<const WebAsset> WebAssets();
const WebAsset* FindWebAsset(std::string_view name);

}  // namespace host::server
