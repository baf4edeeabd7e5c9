// The language follows the environment as in every gettext program, and the
// catalogue of the build tree gives the Italian texts in ISO 8859-1. Each case
// runs in a child process of its own, so that no language chosen by one case
// stays cached for the next. A locale that is not installed is one whose name
// cannot exist; the installed Italian locale is probed and its cases run
// wherever the machine has it (./test.sh generates it).
#include <gtest/gtest.h>

#include "rules/StatusMessage.h"
#include "util/ProgramInfo.h"
#include "util/Translation.h"

#include <locale.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The texts under test: captions, a dialog text, the status messages (through
// statusText, as the table shows them) and a program text stored with N_().
std::vector<std::string> shownTexts()
{
    std::vector<std::string> texts = { _("START"), _("CANCEL"), _("YES"), _("Player"),
        _("Do you really want to go exit?"), _(noticeLine), _(freewareText) };
    const StatusMessage messages[] = { { StatusKind::SticksNotAllowed, 0 },
        { StatusKind::CardNotAllowed, 0 }, { StatusKind::YouPlay, 0 }, { StatusKind::PlayPc, 2 },
        { StatusKind::EndHand, 0 }, { StatusKind::YouWon, 0 }, { StatusKind::YouLost, 0 } };
    for (const StatusMessage& message : messages)
        texts.push_back(statusText(message));
    return texts;
}

const std::vector<std::string> english = { "START", "CANCEL", "YES",
    "Player", "Do you really want to go exit?", "(C) 2026 The Velmarino developers",
    "Velmarino is freeware: play it, copy it, give it to friends.\nThere is no warranty.",
    "Playing at sticks is not allowed!", "Card is not allowed!", "You play", "Play pc 2",
    "End hand", "You won!!", "You lost.." };

// ISO 8859-1: \xCC is I with grave, \xF2 o with grave, \xE8 e with grave.
const std::vector<std::string> italian = { "INIZIA", "ANNULLA", "S\xCC",
    "Giocatore", "Vuoi davvero uscire?", "(C) 2026 Gli sviluppatori di Velmarino",
    "Velmarino \xE8 freeware: giocalo, copialo, regalalo agli amici.\nNon c'\xE8 alcuna garanzia.",
    "Non si pu\xF2 aprire a bastoni!", "Carta non consentita!", "Tocca a te", "Tocca al PC 2",
    "Fine della mano", "Hai vinto!!", "Hai perso.." };

using Environment = std::vector<std::pair<const char*, const char*>>;

// An Italian locale name that no machine can have: the character set does not
// exist.
const char* const absentItalian = "it_IT.NO-SUCH-CHARSET";

bool localeInstalled(const char* name)
{
    locale_t probe = newlocale(LC_MESSAGES_MASK, name, static_cast<locale_t>(nullptr));
    if (!probe)
        return false;
    freelocale(probe);
    return true;
}

struct Case {
    const char* what;
    Environment environment;
    const std::vector<std::string>& expected;
};

// The texts as a program started with exactly these locale variables shows
// them (nullptr: without set-up, as a test that never calls it).
std::vector<std::string> textsUnder(const Environment* environment)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (environment) {
            for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
                unsetenv(name);
            for (const auto& [name, value] : *environment)
                setenv(name, value, 1);
            setUpTranslation();
        }
        for (const std::string& text : shownTexts()) {
            if (write(fds[1], text.c_str(), text.size() + 1) < 0)
                _exit(1);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string all;
    char buffer[512];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        all.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::string> texts;
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        texts.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

} // namespace

TEST(Translation, LanguageFollowsTheEnvironment)
{
    ASSERT_FALSE(localeInstalled(absentItalian));
    const Case cases[] = {
        { "LANGUAGE=it over C.UTF-8", { { "LANG", "C.UTF-8" }, { "LANGUAGE", "it" } }, italian },
        { "LANGUAGE=it_IT:en", { { "LC_ALL", "C.UTF-8" }, { "LANGUAGE", "it_IT:en" } }, italian },
        { "LANGUAGE=it without any locale variable", { { "LANGUAGE", "it" } }, italian },
        { "LANGUAGE=it over an Italian locale that is not installed",
            { { "LANG", absentItalian }, { "LANGUAGE", "it" } }, italian },
        { "LANG=C", { { "LANG", "C" } }, english },
        { "LANG=C wins over LANGUAGE", { { "LANG", "C" }, { "LANGUAGE", "it" } }, english },
        { "LC_ALL=C wins over LANG",
            { { "LC_ALL", "C" }, { "LANG", "C.UTF-8" }, { "LANGUAGE", "it" } }, english },
        { "LC_ALL=POSIX", { { "LC_ALL", "POSIX" }, { "LANGUAGE", "it" } }, english },
        { "an English locale", { { "LANG", "en_US.UTF-8" } }, english },
        { "LANGUAGE=en", { { "LANG", "C.UTF-8" }, { "LANGUAGE", "en" } }, english },
        { "a language without a catalogue", { { "LANG", "C.UTF-8" }, { "LANGUAGE", "fr" } },
            english },
        { "an Italian locale that is not installed", { { "LANG", absentItalian } }, english },
        { "no locale variable", {}, english },
    };
    for (const Case& c : cases)
        EXPECT_EQ(textsUnder(&c.environment), c.expected) << c.what;
}

// The Italian desktop: the locale alone chooses the language, as on a machine
// set up in Italian.
TEST(Translation, InstalledItalianLocaleChoosesItalian)
{
    if (!localeInstalled("it_IT.UTF-8"))
        GTEST_SKIP() << "the locale it_IT.UTF-8 is not installed on this machine "
                        "(./test.sh generates it where it can)";
    const Case cases[] = {
        { "LANG=it_IT.UTF-8", { { "LANG", "it_IT.UTF-8" } }, italian },
        { "LC_ALL=it_IT.UTF-8 over LANG=C", { { "LC_ALL", "it_IT.UTF-8" }, { "LANG", "C" } },
            italian },
        { "LC_MESSAGES=it_IT.UTF-8 over LANG=C.UTF-8",
            { { "LC_MESSAGES", "it_IT.UTF-8" }, { "LANG", "C.UTF-8" } }, italian },
        { "LC_ALL=C over LANG=it_IT.UTF-8", { { "LC_ALL", "C" }, { "LANG", "it_IT.UTF-8" } },
            english },
    };
    for (const Case& c : cases)
        EXPECT_EQ(textsUnder(&c.environment), c.expected) << c.what;
}

TEST(Translation, TextsStayAsWrittenUntilSetUp)
{
    EXPECT_EQ(textsUnder(nullptr), english);
    EXPECT_STREQ(translate(""), "");
}

TEST(Translation, BuildTreeProgramsUseTheBuildTreeCatalogue)
{
    EXPECT_EQ(catalogueFolder(), std::string(VELMARINO_TEST_BUILD_DIR) + "/locale");
}
