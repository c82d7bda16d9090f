// Where the bench finds the gauge module when --module does not say.
#pragma once

#include <string>

// The module next to this program's build tree, else the one it was built with.
std::string DefaultModulePath();
