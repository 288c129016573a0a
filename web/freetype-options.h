/* FreeType's options for the web build (scripts/web-libs.sh): its own, less
   two that only fonts the game never ships need, each a large table in the
   download: the Adobe Glyph List (glyph names to Unicode, for fonts without a
   character map; the game's TrueType and OpenType fonts have one) and zlib
   (for WOFF and compressed PCF fonts; the game has its own zlib for share
   codes). */
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
#undef FT_CONFIG_OPTION_USE_ZLIB
