#pragma once
// The user's own batch files that the new items gallery remembers: full paths kept one per line in
// "persolist.dat", and the file name each entry is shown under.

#include <string>
#include <string_view>
#include <vector>

namespace quillon::wizards {

inline constexpr char kUserResourcesFileName[] = "persolist.dat";

// The paths of the file's lines, in order (CP1252, as the file holds them). Lines end with CR LF, LF or CR; a final
// break ends the last line and empty lines name nothing.
std::vector<std::string> ReadUserResources(std::string_view fileBytes);
// Every path followed by CR LF; an empty list gives an empty file.
std::string WriteUserResources(const std::vector<std::string>& paths);
// What the gallery shows for a path: the part after its last folder separator or drive colon.
std::string_view UserResourceCaption(std::string_view path);

}  // namespace quillon::wizards
