/*
 * Creates a working folder when it is first asked for and returns its relative name, which leads
 * to that folder only while the working directory stays the same.
 */
#include "WorkingFolders.h"

#include "Paths.h"

static std::string workingFolder(const std::string& name)
{
    if (!fileExists(name))
        makeDirectory(name);
    return name;
}

std::string documentsFolder()
{
    return workingFolder("Documenti");
}

std::string desktopFolder()
{
    return workingFolder("Desktop");
}

std::string downloadsFolder()
{
    return workingFolder("Download");
}

std::string musicFolder()
{
    return workingFolder("Musica");
}

std::string picturesFolder()
{
    return workingFolder("Immagini");
}

std::string programDataFolder()
{
    return workingFolder("ProgramData");
}
