/*
 * Gathers the address macros set by the build into one shared, read-only record.
 */
#include "help/web_addresses.h"

#if !defined(QUILLON_PRODUCT_PAGE_ADDRESS) || !defined(QUILLON_HELP_SUPPORT_ADDRESS)
#error "the web addresses come from the build (help/CMakeLists.txt)"
#endif

namespace quillon::help {

const WebAddresses& BuiltWebAddresses() {
    // Built at the first call and kept until the program exits, so the returned reference can be
    // held. The macros must follow the field order of WebAddresses: all the fields are strings, so
    // a swap would still compile.
    static const WebAddresses addresses{
        QUILLON_PRODUCT_PAGE_ADDRESS, QUILLON_TOOLKIT_ADDRESS, QUILLON_DOS_ADDRESS,        QUILLON_MAKER_SITE_ADDRESS,
        QUILLON_HELP_SUPPORT_ADDRESS, QUILLON_PDF_READER_SITE, QUILLON_PDF_READER_DOWNLOAD};
    return addresses;
}

}  // namespace quillon::help
