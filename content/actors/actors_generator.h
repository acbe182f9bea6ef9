#pragma once
// Writes every picture of the characters and weapons under a resources root, in parallel over
// the items, and the two family contact sheets.
#include <filesystem>
#include <string>

namespace content::actors {

// Frame names as the game looks them up: avatar frame n → "0" + n ("00" … "015"), weapon frame
// k → three digits for k ≤ 9 ("001" … "009"), "0" + k above ("010" … "016").
std::string avatarFrameName(int n);
std::string weaponFrameName(int k);

void generateActors(const std::filesystem::path& root);

}  // namespace content::actors
