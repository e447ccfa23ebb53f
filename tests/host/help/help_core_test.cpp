/*
 * Checks how the updater's start is decided and how the help messages are worded. UpdaterStartOf
 * compares the program associated with the updater file to that file and yields a program with its
 * arguments, which CommandLineOf joins into one line. Both work on strings alone, so nothing is
 * launched.
 */
#include <gtest/gtest.h>

#include <string>

#include "help/core/help_texts.h"
#include "help/core/updater_command.h"

namespace quillon::help {
namespace {

TEST(UpdaterStart, AnExecutableStartsItselfAndAnyOtherProgramGetsTheQuotedFile) {
    const std::u16string updater = u"C:\\Program Files\\Quillon\\Upstride.exe";
    // Only the file name is compared, without case or folder, and on a match the updater's own
    // path is started rather than the associated one. The name must match whole: MonUpstride.exe
    // counts as another program.
    const struct {
        const char* label;
        std::u16string associated;
        std::u16string program;
        std::u16string arguments;
    } cases[] = {
        {"the shell names the file itself", updater, updater, u""},
        {"same name in another case and folder", u"D:\\COPIE\\UPSTRIDE.EXE", updater, u""},
        {"nothing associated", u"", updater, u""},
        {"another program", u"C:\\Outils\\lanceur.exe", u"C:\\Outils\\lanceur.exe",
         u" \"C:\\Program Files\\Quillon\\Upstride.exe\""},
        {"a name that only ends the same way", u"C:\\Outils\\MonUpstride.exe", u"C:\\Outils\\MonUpstride.exe",
         u" \"C:\\Program Files\\Quillon\\Upstride.exe\""},
    };
    for (const auto& c : cases) {
        const UpdaterStart start = UpdaterStartOf(c.associated, updater);
        EXPECT_EQ(start.program, c.program) << c.label;
        EXPECT_EQ(start.arguments, c.arguments) << c.label;
    }
}

TEST(UpdaterStart, AccentedFileNamesCompareWithoutCase) {
    // The match has to fold À and à too, not just ASCII letters.
    const UpdaterStart start = UpdaterStartOf(u"C:\\MISE\u00C0JOUR.EXE", u"D:\\mise\u00E0jour.exe");
    EXPECT_EQ(start.program, u"D:\\mise\u00E0jour.exe");
    EXPECT_TRUE(start.arguments.empty());
}

TEST(UpdaterStart, TheCommandLineQuotesTheProgramAndKeepsTheArguments) {
    EXPECT_EQ(CommandLineOf({u"C:\\Mes outils\\Upstride.exe", u""}), u"\"C:\\Mes outils\\Upstride.exe\"");
    // The arguments bring their own leading space, so they are appended as they are; adding
    // another would double it.
    EXPECT_EQ(CommandLineOf({u"C:\\lanceur.exe", u" \"C:\\Q\\Upstride.exe\""}),
              u"\"C:\\lanceur.exe\" \"C:\\Q\\Upstride.exe\"");
}

TEST(HelpTexts, MessagesBuiltAroundTheirValues) {
    // The folder is expected with its trailing backslash, as the file name follows it directly.
    EXPECT_EQ(MissingUpdaterMessage("C:\\Program Files\\Quillon\\"),
              "Impossible de trouver \"C:\\Program Files\\Quillon\\Upstride.exe.\" Impossible de continuer la mise "
              "\xC3\xA0 jour.");
    // The literals break before "der" and "charger" because d and c would extend the hex escapes.
    EXPECT_EQ(ReaderMissingMessage("www.exemple.fr"),
              "Vous devez poss\xC3\xA8"
              "der AcrobatReader, disponible gratuitement sur www.exemple.fr pour pouvoir "
              "lire ce fichier.\r\n\r\nT\xC3\xA9l\xC3\xA9"
              "charger le logiciel maintenant ?");
    EXPECT_EQ(VersionLine("6.2.0.2"), "Version 6.2.0.2");
}

}  // namespace
}  // namespace quillon::help
