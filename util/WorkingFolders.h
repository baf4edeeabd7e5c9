// The program's working folders below the working directory. Each function
// creates its folder when it is missing and returns the folder's name; the
// data folder "Data" is in Paths.h.
#pragma once

#include <string>

std::string documentsFolder(); // "Documenti"
std::string desktopFolder(); // "Desktop"
std::string downloadsFolder(); // "Download"
std::string musicFolder(); // "Musica"
std::string picturesFolder(); // "Immagini"
std::string programDataFolder(); // "ProgramData"
