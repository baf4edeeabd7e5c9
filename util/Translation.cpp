#include "util/Translation.h"

#include <libintl.h>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

const char* const textDomain = "velmarino";

namespace {

bool translating = false;

bool isSet(const char* name)
{
    const char* value = getenv(name);
    return value && value[0] != '\0';
}

// Only the messages category follows the environment: numbers, sorting and
// character classes stay those of the "C" locale, as before. A locale that is
// not installed, or no locale variable at all, gives C.UTF-8 (still English):
// unlike plain "C" it lets LANGUAGE choose the language, so LANGUAGE=it works
// on a machine that has no Italian locale.
void chooseMessagesLocale()
{
    const bool requested = isSet("LC_ALL") || isSet("LC_MESSAGES") || isSet("LANG");
    if (requested && setlocale(LC_MESSAGES, ""))
        return;
    for (const char* fallback : { "C.UTF-8", "C.utf8", "en_US.UTF-8" })
        if (setlocale(LC_MESSAGES, fallback))
            return;
    setlocale(LC_MESSAGES, "C");
}

std::string programFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string program(path, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

} // namespace

std::string catalogueFolder()
{
    const std::string folder = programFolder();
    const std::string buildTree = VELMARINO_BUILD_DIR;
    if (folder == buildTree || folder.compare(0, buildTree.size() + 1, buildTree + "/") == 0)
        return VELMARINO_BUILD_LOCALEDIR;
    return folder + "/" + VELMARINO_PROGRAM_TO_LOCALEDIR;
}

void setUpTranslation()
{
    chooseMessagesLocale();
    bindtextdomain(textDomain, catalogueFolder().c_str());
    bind_textdomain_codeset(textDomain, "ISO-8859-1");
    textdomain(textDomain);
    translating = true;
}

const char* translate(const char* text)
{
    // An empty text would give the catalogue's header.
    if (!translating || !text || text[0] == '\0')
        return text;
    return dgettext(textDomain, text);
}

const char* translateInContext(const char* context, const char* text)
{
    if (!translating || !text || text[0] == '\0')
        return text;
    // gettext keeps a text with a context under "context\004text"; a missing
    // translation comes back as that key, never as the text itself.
    std::string key = std::string(context) + '\004' + text;
    const char* found = dgettext(textDomain, key.c_str());
    return found == key.c_str() ? text : found;
}
