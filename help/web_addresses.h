#pragma once
// The web addresses the Help menu and the About box open, settings of the build (CMake cache variables).

#include <string>

namespace quillon::help {

struct WebAddresses {
    std::string productPage;     // "Site Internet..."
    std::string toolkit;         // the toolkit page
    std::string dosVersion;      // "Quillon pour DOS..."
    std::string makerSite;       // the About box's site link, also its text
    std::string support;         // the About box's "ici"
    std::string readerSite;      // named in the offer to fetch a PDF reader
    std::string readerDownload;  // opened when the offer is accepted
};

const WebAddresses& BuiltWebAddresses();

}  // namespace quillon::help
