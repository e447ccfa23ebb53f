#pragma once
// Who makes the updater and where it is described: settings of the build.

#include <string_view>

#ifndef QUILLON_UPSTRIDE_PAGE
#define QUILLON_UPSTRIDE_PAGE L"https://www.norvane.fr/upstride"
#endif
#ifndef QUILLON_UPSTRIDE_MAKER
#define QUILLON_UPSTRIDE_MAKER "Norvane"
#endif
#ifndef QUILLON_UPSTRIDE_MAKER_SITE
#define QUILLON_UPSTRIDE_MAKER_SITE "https://www.norvane.fr"
#endif

namespace quillon::updater {

inline constexpr const wchar_t* kProductPage = QUILLON_UPSTRIDE_PAGE;

// The "/info" box: the updater, its maker and the maker's address, then its version after an empty line.
inline constexpr std::string_view kInfoText =
    "Upstride, programme de recherche de mises à jour sur Internet.\r\n"
    "Réalisé par " QUILLON_UPSTRIDE_MAKER " (" QUILLON_UPSTRIDE_MAKER_SITE
    ").\r\n\r\n"
    "Version 2.01";

}  // namespace quillon::updater
