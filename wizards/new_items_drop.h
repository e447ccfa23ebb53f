#pragma once
// One file as the shell hands over dropped files, so that the gallery's "Ouvrir l'original" opens it exactly as a
// file dropped on the window is opened (read-only check, load, both recent lists).

#include <windows.h>

#include <shellapi.h>

#include <filesystem>

namespace quillon::wizards {

// A drop of `path` alone, released by whoever handles it (DragFinish); null when memory runs out.
HDROP MakeFileDrop(const std::filesystem::path& path);

}  // namespace quillon::wizards
