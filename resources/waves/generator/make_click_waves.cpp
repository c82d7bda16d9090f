// make-click-waves: writes the two synthesised click waves into a folder.
//
//   make-click-waves FOLDER     -> FOLDER/switch_click.wav (wave 10)
//                                  FOLDER/rotary_click.wav (wave 30)
//
// The results are committed in resources/waves; run scripts/make-click-waves
// after changing the synthesis, and listen to them.
#include <fstream>
#include <iostream>

#include "resources/waves/generator/click_waves.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-click-waves FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  if (!Write(folder + "/switch_click.wav", waves::SwitchClickFile()) ||
      !Write(folder + "/rotary_click.wav", waves::RotaryClickFile())) {
    std::cerr << "make-click-waves: cannot write into " << folder << "\n";
    return 1;
  }
  return 0;
}
