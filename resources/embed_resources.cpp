// Puts the compiled resource file into the module file's resource section.
// The section is not loaded into memory and defines no symbol, so the
// module still exports only Linkage and ImportTable; the platform's module
// loader reads the section from the file.
#include "platform/resource_file.h"

#ifndef KESTROVAN_RESOURCE_FILE
#error "KESTROVAN_RESOURCE_FILE names the compiled resource file"
#endif

__asm__(".pushsection " KESTROVAN_RESOURCE_SECTION
        ",\"\",@progbits\n"
        ".incbin \"" KESTROVAN_RESOURCE_FILE
        "\"\n"
        ".popsection\n");
