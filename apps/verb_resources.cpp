/*
 * Hands the verbs' clean-up call straight to the font libraries' release function.
 */
#include "apps/commands.h"
#include "host/render/fonts.h"

void ReleaseVerbResources() { host::render::ReleaseFontLibraries(); }
