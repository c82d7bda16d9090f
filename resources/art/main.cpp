// kestrovan_art: draws every picture of the module at build time.
//
//   kestrovan_art --out DIR --rc FILE      bitmaps into DIR, resource script FILE
//   kestrovan_art --contact-sheet PNG [--night] [--zoom N] [--only ID,ID...]
//                                          every gauge background on one sheet
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "resources/art/generator.h"
#include "resources/art/toolkit/canvas.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: kestrovan_art --out DIR --rc FILE\n"
               "       kestrovan_art --contact-sheet PNG [--night] [--zoom N] [--only ID,ID...]\n");
  // Exit status 2 marks a bad command line; main returns 1 when drawing or writing throws.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, rc_path, sheet_path;
  art::SheetOptions sheet;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the option's value, so the loop does not read it again as an option; false
    // when the option is the last argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--out") {
      if (!value(out_dir)) return Usage();
    } else if (arg == "--rc") {
      if (!value(rc_path)) return Usage();
    } else if (arg == "--contact-sheet") {
      if (!value(sheet_path)) return Usage();
    } else if (arg == "--night") {
      sheet.night = true;
    } else if (arg == "--zoom") {
      std::string zoom;
      if (!value(zoom)) return Usage();
      // atoi gives 0 for text that is not a number, so "abc" ends up as 1, and "12" as 8.
      sheet.zoom = std::max(1, std::min(8, std::atoi(zoom.c_str())));
    } else if (arg == "--only") {
      std::string ids;
      if (!value(ids)) return Usage();
      // "4130,4140" yields 4130, then resumes after the comma for 4140. An empty string adds
      // nothing, which leaves the sheet unfiltered.
      for (const char* p = ids.c_str(); *p != '\0';) {
        char* end = nullptr;
        const long id = std::strtol(p, &end, 10);
        // No digits were consumed: without this exit, `p` would stay put on text such as "x" and
        // the loop would never end.
        if (end == p) return Usage();
        sheet.only.push_back(static_cast<int>(id));
        p = *end == ',' ? end + 1 : end;
      }
    } else {
      std::fprintf(stderr, "kestrovan_art: unknown argument %s\n", arg.c_str());
      return Usage();
    }
  }
  // The two paths go together: one without the other is refused.
  if (out_dir.empty() != rc_path.empty()) return Usage();
  // At least one job is needed; both may run in one call, sharing one picture list.
  if (out_dir.empty() && sheet_path.empty()) return Usage();
  try {
    const art::PictureList pictures = art::AllPictures();
    if (!out_dir.empty()) {
      const int written = art::WriteAll(pictures, out_dir, rc_path);
      std::printf("kestrovan_art: %d pictures in %s, script %s\n", written, out_dir.c_str(),
                  rc_path.c_str());
    }
    if (!sheet_path.empty()) {
      art::WriteContactSheet(pictures, sheet_path, sheet);
      std::printf("kestrovan_art: contact sheet %s\n", sheet_path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrovan_art: %s\n", e.what());
    art::ReleaseDrawingCaches();
    return 1;
  }
  // Reached once `pictures` has gone out of scope; the failure path makes the same call before
  // returning.
  art::ReleaseDrawingCaches();
  return 0;
}
