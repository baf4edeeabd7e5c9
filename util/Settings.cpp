#include "Settings.h"

#include "Paths.h"
#include "TextFile.h"

static std::string existingFolder(const std::string& folder)
{
    if (!fileExists(folder))
        makeDirectory(folder);
    return folder;
}

std::string settingsPath(
    const std::string& company, const std::string& program, const std::string& name)
{
    std::string root = existingFolder("Settings");
    std::string companyFolder = existingFolder(withTrailingSlash(root) + company);
    std::string programFolder = existingFolder(withTrailingSlash(companyFolder) + program);
    return withTrailingSlash(programFolder) + name;
}

bool writeSetting(const std::string& company, const std::string& program, const std::string& name,
    const std::string& value)
{
    TextFile file(settingsPath(company, program, name));
    return file.writeLines({ value });
}

std::string readSetting(
    const std::string& company, const std::string& program, const std::string& name)
{
    TextFile file(settingsPath(company, program, name));
    return file.readText();
}
