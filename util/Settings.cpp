/*
 * Turns company, program and setting name into a path through settingsPath, which makes missing
 * folders on the way, so even a read can create them. Writes hand the value to TextFile as one
 * line. readSettingValue takes the raw bytes and accepts them only with a final line feed. Nothing
 * here takes the lock; settingsLockPath only names its file.
 */
#include "Settings.h"

#include "FileTroubleLog.h"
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
    // Each step builds on the folder before it: Settings, then Settings/A, then Settings/A/B.
    std::string root = existingFolder("Settings");
    std::string companyFolder = existingFolder(withTrailingSlash(root) + company);
    std::string programFolder = existingFolder(withTrailingSlash(companyFolder) + program);
    return withTrailingSlash(programFolder) + name;
}

std::string settingsLockPath(const std::string& company, const std::string& program)
{
    // The lock file lies among the settings, so no setting may be named ".lock".
    return settingsPath(company, program, ".lock");
}

bool writeSetting(const std::string& company, const std::string& program, const std::string& name,
    const std::string& value)
{
    FileProblem problem;
    return writeSetting(company, program, name, value, problem);
}

bool writeSetting(const std::string& company, const std::string& program, const std::string& name,
    const std::string& value, FileProblem& problem)
{
    TextFile file(settingsPath(company, program, name));
    // Cleared first, so that a problem from an earlier call does not outlast a success.
    problem = FileProblem();
    if (file.writeLines({ value }))
        return true;
    problem = { file.getPath(), "not written (" + file.getProblem() + ")" };
    return false;
}

std::string readSetting(
    const std::string& company, const std::string& program, const std::string& name)
{
    TextFile file(settingsPath(company, program, name));
    file.setSizeLimit(settingSizeLimit);
    return file.readText();
}

SettingRead readSettingValue(const std::string& company, const std::string& program,
    const std::string& name, std::string& value)
{
    value.clear();
    const std::string path = settingsPath(company, program, name);
    std::string content;
    const FileRead outcome = readFileBounded(path, settingSizeLimit, content);
    if (outcome == FileRead::Missing)
        return SettingRead::Missing;
    if (outcome != FileRead::Read) {
        logFileTroubleOnce(path, describeFileRead(outcome, settingSizeLimit) + "; left as it is");
        return SettingRead::Damaged;
    }
    // The empty test comes first because back() needs a character. "7" with its line feed gives
    // "7", a lone line feed gives a found but empty value, and "7" alone is Damaged.
    if (content.empty() || content.back() != '\n') {
        logFileTroubleOnce(path,
            (content.empty() ? std::string("is empty") : "is cut (no final line feed) "
                    + fileExcerpt(content))
                + "; left as it is");
        return SettingRead::Damaged;
    }
    content.pop_back();
    value.swap(content);
    return SettingRead::Found;
}
